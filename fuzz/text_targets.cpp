/*
 * Feeds the fuzzer's text to the whole masking pipeline, and its replies to the parsers of the
 * arbiter and of the review, and checks what comes out. A parsed reply goes on through the code
 * that acts on it, always against the one fixed contract, so that a find or a quote has a text to
 * be located in. Results of masking and of the arbiter's merge meet the same check_masking().
 */
#include <map>

#include "base/error.h"
#include "core/anonymization/arbiter/found_spans.h"
#include "core/anonymization/arbiter/reply.h"
#include "core/anonymization/labels/caption_values.h"
#include "core/anonymization/masking_hub.h"
#include "core/anonymization/substitution.h"
#include "doc/review/counsel_brief.h"
#include "doc/review/issue_anchors.h"
#include "doc/review/lead_in_mender.h"
#include "doc/review/quote_widening.h"
#include "fuzz/targets.h"

namespace velmora::fuzz {
namespace {

// What the replies are about.
constexpr TextView CONTRACT =
    U"甲方：张三，住址：北京市海淀区中关村大街1号，邮编：100080。\n"
    U"第二条 乙方华星公司应履行如下职责：\n（一）按期交付 30 吨货物；\n（二）提供 one year 的保修，\n并承担运费。";

FlatText with_tables(Text text) {
  FlatText flat{std::move(text)};
  // The first row after a line without tabs, or at the start, is the header. Two rows of two cells
  // each thus give two header cells and then two plain ones.
  bool header = true;
  for (const Range line : split_ranges(flat.text, U"\n")) {
    const Ranges cells = split_ranges(slice(flat.text, line), U"\t");
    for (const Range cell : cells) {
      // Cells are cut from their line, so their ranges are moved by its start to count in the
      // whole text. Empty cells are left out.
      if (cells.size() > 1 && !cell.empty()) flat.cells.push_back({cell.shifted(line.start), header});
    }
    header = cells.size() == 1;
  }
  return flat;
}

void check_masking(TextView source, const MaskedText& masked) {
  require(apply_edits(source, masked.edits) == masked.text, "the edits give the masked text");
  std::map<TextView, Text> keys;
  // value() throws for a placeholder that does not parse, and nothing here catches it, so that is
  // a fault as well.
  for (const auto& [placeholder, original] : masked.mapping) {
    // A person or a body may go by several names.
    const Tag tag = parse_numbered_placeholder(placeholder).value().tag;
    // An empty key lets any further original pass. For other tags the normalized values must
    // agree, so one value may come in several spellings.
    const Text key = tag == Tag::Name || tag == Tag::Org ? Text() : normalized_value_key(original);
    require(keys.try_emplace(placeholder, key).first->second == key, "a placeholder stands for one original");
  }
  // An edit whose text is no numbered placeholder masks digits and must keep the length. Any other
  // needs its exact original once in the mapping, save for a blank slot, which holds nothing to
  // restore.
  for (const Edit& edit : masked.edits) {
    const Text original(slice(source, edit));
    if (!parse_numbered_placeholder(edit.text)) {
      require(length(edit.text) == edit.length(), "digits are masked one for one");
    } else if (!labels::is_blank_slot(original)) {
      require(std::ranges::count(masked.mapping, MappingEntry{edit.text, original}) == 1,
              "every placeholder has its original");
    }
  }
}

void follow_arbiter(const arbiter::SegmentDecision& decision) {
  arbiter::FoundSpans found;
  for (const arbiter::MissedEntity& missed : decision.missed) {
    for (const Range range : arbiter::locate_missed(CONTRACT, 0, missed.text)) {
      // A type word without a tag becomes Product, so that the find still takes part in the merge.
      found.push_back({range, tag_from_word(missed.type).value_or(Tag::Product)});
    }
  }
  // In CONTRACT, 3 to 5 is 张三 and 9 to 15 is 北京市海淀区, as if masked before the arbiter was asked. A
  // change to the start of that text must move these offsets.
  const Replacements kept{{{3, 5}, U"[姓名1]"}, {{9, 15}, U"[地址1]"}};
  const Replacements merged = arbiter::merge_found_spans(CONTRACT, kept, found, Language::Zh);
  check_masking(CONTRACT, substitute({Text(CONTRACT)}, merged, Language::Zh));
}

void follow_review(const review::ReviewIssues& issues) {
  const std::vector<TextView> lines = split(CONTRACT, U"\n");
  const std::vector<Text> blocks(lines.begin(), lines.end());
  require(review::issues_from_json(review::issues_to_json(issues)) == issues, "opinions survive storing");
  // Both menders start from the opinions as parsed, not from each other's result.
  for (const review::ReviewIssues& mended : {review::refine_list_intro_issues(issues, blocks),
                                             review::expand_issue_quotes_with_blocks(issues, blocks)}) {
    for (const review::Anchor& anchor : review::anchor_issues(blocks, mended).anchors) {
      // at() throws for a block that does not exist, so a wrong block number is caught along with
      // a wrong range.
      require(!anchor.range.empty() && Range{0, length(blocks.at(anchor.block))}.covers(anchor.range),
              "an anchor lies in its block");
    }
  }
}

// Nothing in place of a reply that `parse` refuses.
template <class Parse>
auto parsed_or_empty(Parse parse, TextView reply) -> decltype(parse(reply)) {
  // Only an Error is a refusal. The empty result then takes the same path as a parsed one.
  try {
    return parse(reply);
  } catch (const Error&) {
    return {};
  }
}

}  // namespace

void mask_text(std::string_view input) {
  // Built with the first input and kept for those after it, so its loading is paid once.
  static const MaskingHub hub;
  const FlatText source = with_tables(whole_characters(input));
  // A leading # chooses English and stays in the text, so a mutation of one byte can switch the
  // language.
  const Language language = input.starts_with('#') ? Language::En : Language::Zh;
  // No text is to be refused, so an Error, as from a pattern that runs into its limits, is a fault too.
  check_masking(source.text, hub.mask(source, {.language = language, .use_arbiter = false}));
}

void read_reply(std::string_view input) {
  const Text reply = whole_characters(input);
  // Both parsers get the same reply, and a refusal by one does not keep the other from its turn.
  follow_arbiter(parsed_or_empty(arbiter::parse_segment, reply));
  follow_review(parsed_or_empty(review::parse_review_reply, reply));
}

}  // namespace velmora::fuzz
