/*
 * Runs a masker over the text of a .docx, writes its edits back into the trees, and checks the
 * saved bytes by reading them afresh. The stories come first in the text map and the side text is
 * appended behind them, so a single set of edits covers both. A draft carries the bytes, the
 * intended text and the originals from the writing to the check, and a mismatch there throws
 * before a result is handed out.
 */
#include "doc/wordml/wordml_keeper.h"

#include "base/error.h"
#include "doc/wordml/echoes.h"
#include "doc/wordml/metadata.h"
#include "doc/wordml/side_text.h"

namespace velmora::wordml {
namespace {

// word/media/image1.png matches, while a part named word/media.xml does not, as a slash must
// follow.
const Regex RE_PICTURE_PART{UR"((?i)(?:^|/)(?:media|ink)/)"};
const Regex RE_WORDLESS_PART{UR"((?i)(?:^|/)(?:fonts|printerSettings)/|^\[trash\]/|^mimetype$)"};

// Such a chunk is HTML, RTF or a whole document, which Word shows as body text when it opens the file.
void refuse_imported_chunks(Package& package) {
  for (const std::string& part : package.parts()) {
    for (const Relationship& relationship : package.relationships(part)) {
      // The comparison minds case, so both spellings are listed; a chunk is refused whichever part
      // it hangs on.
      if (relationship.kind == "aFChunk" || relationship.kind == "afChunk") {
        throw InputError(
            "文档中有尚未并入正文的外部内容（altChunk），无法脱敏。请先用 Word 或 WPS 打开并另存为 .docx 后再试。");
      }
    }
  }
}

std::vector<std::string> unexamined_content(Package& package) {
  int pictures = 0;
  int objects = 0;
  int charts = 0;
  for (const std::string& part : package.parts()) {
    const Text name = from_utf8(part);
    if (package.content_type(part).starts_with("image/") || RE_PICTURE_PART.found_in(name)) {
      ++pictures;
    } else if (package.is_xml(part)) {
      charts += package.root(part).is(Ns::Chart, "chartSpace") ? 1 : 0;
    } else if (!RE_WORDLESS_PART.found_in(name)) {
      ++objects;
    }
  }
  const std::pair<int, const char*> findings[] = {
      {pictures, " 张图片，其中的内容（如印章、签名、证件）未脱敏，请人工检查。"},
      {objects, " 个嵌入对象（如表格、附件、宏），其中的内容未脱敏，请人工检查。"},
      {charts, " 个图表，其中的数值未脱敏，请人工检查。"},
  };
  std::vector<std::string> warnings;
  for (const auto& [count, what] : findings) {
    if (count > 0) warnings.push_back("文档含有 " + std::to_string(count) + what);
  }
  return warnings;
}

struct Draft {
  MaskedDocument document;
  Text intended;  // what the stories' nodes are to say
  KnownOriginals originals;
};

void verify(const Draft& draft) {
  // Built from the saved bytes, so the check sees what was written and not the trees that it came
  // from.
  Package package(draft.document.bytes);
  const Stories stories = read_stories(package);
  if (stories.text.node_text({}, stories.text.size()) != draft.intended) {
    throw Error("脱敏结果校验未通过：写入的文字与预期不一致，未生成文件。");
  }
  if (side_text_leaks(package, stories, draft.originals)) {
    throw Error("脱敏结果校验未通过：正文之外仍有无法清除的敏感信息，未生成文件。");
  }
}

Draft write_draft(std::string_view bytes, const Masker& masker, const Progress& progress) {
  report(progress, 0, "正在读取文档");
  Package package(bytes);
  refuse_imported_chunks(package);
  clear_metadata(package);
  Stories stories = read_stories(package);
  unescape_field_links(package, stories);
  TextMap& map = stories.text;
  // Side text is appended behind this offset. verify compares just the stories, so the intended
  // text has to end here.
  const Offset stories_end = map.size();
  const SideText side_text = read_side_text(package);
  add_side_text(side_text, map);

  report(progress, 0.05, "正在识别敏感信息");
  MaskedText masked = masker(map.flat());
  // The edits are what gets written, so they must lead to the very text that the masker reports.
  if (apply_edits(map.flat().text, masked.edits) != masked.text) {
    throw std::logic_error("the masker's edits do not give its text");
  }

  report(progress, 0.9, "正在写入文档");
  remove_echoes(package, map.write(masked.edits));
  scrub_side_text(side_text, masked);
  // The scrubbing changes the trees and so has to come before save. The originals are needed here
  // and again in verify, so they are moved out last.
  scrub_references(package, stories, masked.originals);
  MaskedDocument result{package.save(), std::move(masked.mapping), std::move(masked.warnings)};
  for (std::string& warning : unexamined_content(package)) result.warnings.push_back(std::move(warning));
  return {std::move(result), map.node_text(masked.edits, stories_end), std::move(masked.originals)};
}

}  // namespace

MaskedDocument mask_docx(std::string_view bytes, const Masker& masker, const Progress& progress) {
  // The source's trees are freed before those of the result are built.
  Draft draft = write_draft(bytes, masker, progress);
  report(progress, 0.95, "正在校验结果");
  verify(draft);
  // A member of a local is not moved on return by itself; without std::move the bytes would be
  // copied.
  return std::move(draft.document);
}

}  // namespace velmora::wordml
