/*
 * Takes a contract through a review: reads it into blocks of text, sends them to the service
 * excerpt by excerpt, merges the replies and writes the opinions into a copy. open_word and
 * open_pdf put the format behind a Contract, whose annotate function keeps the source's bytes
 * until the opinions are there. The output is written only after the last reply and a final look
 * at the stop token, and the record follows the file because it names its path. Warnings gather in
 * the Contract and then move into the result.
 */
#include "jobs/review_job.h"

#include <QElapsedTimer>
#include <set>

#include "doc/liveness_ticker.h"
#include "doc/pdf/text_layer.h"
#include "doc/review/counsel_brief.h"
#include "doc/review/lead_in_mender.h"
#include "doc/review/pdf_highlights.h"
#include "doc/review/wordml_pagination.h"
#include "doc/review/zhipu_request_thread.h"
#include "doc/wordml/body_blocks.h"
#include "doc/wordml/wordml_annotations.h"
#include "jobs/intake.h"
#include "records/ledger_db.h"

namespace velmora::jobs {
namespace {

using review::Outcome;
using review::ReviewIssue;
using review::ReviewIssues;
using review::Severity;

constexpr std::string_view OUTPUT_TAG = "_审核";
// These two divide the whole bar: reading ends at 0.1, the requests end at 0.95, and the rest is
// for writing.
constexpr double READ_AT = 0.1;
constexpr double ANSWERED_AT = 0.95;
constexpr TickerPace REQUEST_PACE{.estimated_sec = 60};
constexpr double TEMPERATURE = 0.2;

// What differs between the formats.
struct Contract {
  // Of the output rather than the source: a .doc is converted before it gets here and comes out as
  // .docx.
  std::string extension;
  std::vector<Text> blocks;
  std::vector<Text> locations;  // of each block, where the format tells them
  std::function<review::CommentedDocument(const ReviewIssues&)> annotate;
  std::vector<std::string> warnings;
};

Contract open_word(std::string bytes, const Machine& machine, const Progress& progress) {
  Contract contract{".docx", wordml::extract_body_paragraph_texts(bytes)};
  contract.locations = run_with_liveness_ticker(progress, 0, 100, "正在确定各段落所在的页…", [&] {
    // The callback receives the paragraph texts and adds what the page search needs besides, the
    // bytes and the machine.
    return wordml::build_body_paragraph_page_labels(bytes, [&](const std::vector<Text>& texts) {
      return review::extract_paragraph_pages_from_bytes(bytes, texts, machine);
    });
  });
  if (wordml::has_text_outside_blocks(bytes)) {
    contract.warnings.emplace_back("文档中有位于内容控件（如纯文本填写区域）内的文字，这部分未经审核。");
  }
  // The move has to stay last, since every step above still reads the bytes. The function owns
  // them from here on and can run after open_word has returned.
  contract.annotate = [bytes = std::move(bytes)](const ReviewIssues& issues) {
    return wordml::apply_review_comments_to_docx(bytes, issues);
  };
  return contract;
}

Contract open_pdf(std::string bytes) {
  Contract contract{".pdf"};
  {
    // The inner scope releases the document and its content before the extractor works through the
    // same bytes.
    const pdf::Document document(bytes);
    const pdf::Content content = pdf::read_content(document);
    pdf::require_text_layer(content);
    // Pages without text don't end the review: they are named in a warning and the others are
    // reviewed.
    if (const std::string pages = pdf::list_scanned_pages(content); !pages.empty()) {
      contract.warnings.push_back(pages + "只有图片（可能是扫描页），其中的内容未经审核。");
    }
  }
  review::PortablePages pages = review::TextLayerExtractor().extract_blocks(bytes);
  contract.blocks = review::block_texts(pages);
  // The block texts are taken before this move, which leaves nothing dependable in pages. The
  // locations stay empty for a PDF.
  contract.annotate = [bytes = std::move(bytes), pages = std::move(pages)](const ReviewIssues& issues) {
    return review::apply_review_highlights_to_pdf(bytes, pages, issues);
  };
  return contract;
}

// Makes one request and waits for the reply. The path is appended with its own slash, so base_url
// should have none at its end. The response format asks for a JSON object, which the caller
// parses.
std::string ask(const ReviewRequest& request, const Json& messages, const std::stop_token& stop) {
  const Json payload = {{"model", request.service.model},
                        {"messages", messages},
                        {"temperature", TEMPERATURE},
                        {"response_format", {{"type", "json_object"}}}};
  return review::request_in_child(request.program,
                                  {request.service.base_url + "/chat/completions", request.api_key, payload,
                                   static_cast<double>(request.service.timeout_seconds)},
                                  stop);
}

// Asks about one excerpt after another. An exception from any of them passes straight up, and the
// opinions gathered so far go with it, so a caller never gets a partial review.
ReviewIssues gather_opinions(const ReviewRequest& request, const Contract& contract, const Progress& progress,
                             const std::stop_token& stop) {
  const std::vector<Text>& blocks = contract.blocks;
  const std::vector<Text> excerpts =
      review::split_into_excerpts(blocks, review::MAX_EXCERPT_CHARS, contract.locations);
  if (excerpts.empty()) throw InputError("文档正文中没有可审核的文字。");
  // The check above rules out a division by zero. With three excerpts, the second fills 1/3 to 2/3
  // of this stretch, which review_file has laid between 0.1 and 0.95: about 0.38 to 0.67 of the
  // whole bar.
  const double share = 1 / static_cast<double>(excerpts.size());
  ReviewIssues issues;
  for (std::size_t index = 0; index < excerpts.size(); ++index) {
    const std::string detail = excerpts.size() == 1 ? "大模型正在审阅合同…"
                                                    : "大模型正在审阅第 " + std::to_string(index + 1) +
                                                          " / " + std::to_string(excerpts.size()) + " 部分…";
    const double from = share * static_cast<double>(index);
    const std::string reply = run_with_liveness_ticker(
        progress_between(progress, from, from + share), 0, 100, detail,
        [&] { return ask(request, review::review_messages(request.options, excerpts, index), stop); },
        REQUEST_PACE);
    for (ReviewIssue& issue : review::parse_review_reply(from_utf8(reply))) {
      // An opinion equal to one already kept, from this excerpt or an earlier one, is dropped, and
      // the first keeps its place.
      if (std::ranges::find(issues, issue) == issues.end()) issues.push_back(std::move(issue));
    }
  }
  issues = review::refine_list_intro_issues(std::move(issues), blocks);
  // Puts the gravest first, which rests on the order of the enumerators in Severity. Being stable,
  // it leaves opinions of equal severity in the order they had. The limit on comments favours the
  // graver ones, so this order also bears on what gets written.
  std::ranges::stable_sort(issues, {}, &ReviewIssue::severity);
  return issues;
}

// A review has been paid for, so its file is worth having without a record.
bool record(ReviewResult& result) {
  // The answer decides whether later warnings may point the user to the record. Output path and
  // duration must already be set, as the review is stored as it stands here.
  try {
    records::append_review_record(records::ledger_path(), result.review);
    return true;
  } catch (const Error& error) {
    result.warnings.push_back(std::string("本次结果未能写入审核记录：") + error.what());
    return false;
  }
}

void warn_of_unwritten(const std::vector<Outcome>& outcomes, bool recorded,
                       std::vector<std::string>& warnings) {
  const auto warn = [&](std::ptrdiff_t count, const std::string& reason) {
    if (count == 0) return;
    warnings.push_back("有 " + std::to_string(count) + " 条意见" + reason + "，未写入文件" +
                       (recorded ? "，可在“审核记录”中查看。" : "。"));
  };
  warn(std::ranges::count(outcomes, Outcome::OverLimit),
       "超出 " + std::to_string(review::DEFAULT_MAX_ISSUES) + " 条的批注上限（风险较高的优先写入）");
  // Both outcomes mean the same to the user and share a warning: two NotFound and one Incomplete
  // are reported as three opinions.
  warn(std::ranges::count(outcomes, Outcome::NotFound) + std::ranges::count(outcomes, Outcome::Incomplete),
       "无法在原文中定位");
}

// Counts and keeps all opinions, including those that find no place in the file. review_file fills
// in the output path and the duration later.
records::FinishedReview summarize(const ReviewRequest& request, const ReviewIssues& issues) {
  const auto count = [&](Severity severity) {
    return std::ranges::count(issues, severity, &ReviewIssue::severity);
  };
  // Binds by position, so the names must follow the order of the members in ReviewOptions.
  const auto& [mode, style, party] = request.options;
  return {.source_name = path_to_utf8(request.source.filename()),
          .review_mode_id = std::string(mode.id),
          .review_mode_title = std::string(mode.title),
          .review_style_id = std::string(style.id),
          .review_style_title = std::string(style.title),
          .review_party_id = std::string(party.id),
          .review_party_title = std::string(party.title),
          .risk_high = count(Severity::High),
          .risk_mid = count(Severity::Mid),
          .risk_low = count(Severity::Low),
          .issues = issues};
}

}  // namespace

ReviewResult review_file(const ReviewRequest& request, const Progress& progress, const std::stop_token& stop,
                         const Machine& machine) {
  // Started before the vetting and read after the output is written, so the duration covers
  // everything but the recording.
  QElapsedTimer timer;
  timer.start();
  vet_source(request.source, review_upload_extensions(), machine);
  // Checked before the contract is read or converted, so that a missing key costs the user no
  // wait.
  if (request.api_key.empty()) {
    throw review::ApiKeyError(
        std::string("尚未设置审核服务的 API 密钥：请在“合同审核”页面填写，或设置环境变量 ") +
        review::API_KEY_VARIABLE + "。");
  }
  report(progress, 0, "正在读取合同…");
  Contract contract =
      lower_case_suffix(request.source) == ".pdf"
          ? open_pdf(read_file(request.source))
          : open_word(read_as_docx(request.source, machine, progress_between(progress, 0, READ_AT / 2)),
                      machine, progress_between(progress, READ_AT / 2, READ_AT));
  const ReviewIssues issues =
      gather_opinions(request, contract, progress_between(progress, READ_AT, ANSWERED_AT), stop);

  report(progress, ANSWERED_AT, "正在写入批注…");
  const review::CommentedDocument commented = contract.annotate(issues);
  // The last point at which a stop counts. Past it the file is written and the review runs to its
  // end.
  if (stop.stop_requested()) throw Error("审核已取消。");
  ReviewResult result{summarize(request, issues), std::move(contract.warnings)};
  const Path output = write_beside(request.source, OUTPUT_TAG, contract.extension, commented.bytes);
  result.review.output_path = output;
  result.review.duration = records::format_duration_label(static_cast<double>(timer.elapsed()) / 1000);
  const bool recorded = record(result);
  // Has to follow the recording, whose success decides the wording.
  warn_of_unwritten(commented.outcomes, recorded, result.warnings);
  return result;
}

}  // namespace velmora::jobs
