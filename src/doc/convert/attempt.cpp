/*
 * Small helpers around a conversion: clear the old output before it, check for the new one after
 * it, and put a failure into words.
 */
#include "doc/convert/attempt.h"

#include <iostream>

#include "base/error.h"
#include "base/text.h"

namespace velmora::convert {

void log_failure(const std::string& stage, const std::string& message) {
  std::cerr << "[word97_to_ooxml] " + stage + " 失败: " + message + '\n';
}

std::string failure_detail(const ProcessResult& result) {
  if (result.end == ProcessResult::End::NotStarted) return "无法启动程序";
  if (result.end == ProcessResult::End::TimedOut) return "程序运行超时";
  // Standard error is preferred; standard output counts only when that is empty.
  const std::string said =
      to_utf8(trim(from_utf8(result.error_output.empty() ? result.output : result.error_output)));
  return said.empty() ? "exit=" + std::to_string(result.exit_code) : said;
}

void remove_output(const Path& output) {
  std::error_code error;
  // A file that does not exist is no error here, so only a failed removal throws.
  std::filesystem::remove(output, error);
  if (error) throw Error("无法删除已有的文件：" + path_to_utf8(output));
}

void require_output(const std::string& converter, const Path& output) {
  if (!is_file(output)) throw Error(converter + " 未生成预期文件: " + path_to_utf8(output));
}

}  // namespace velmora::convert
