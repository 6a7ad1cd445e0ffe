/*
 * Turns the model's opinions into anchors on the blocks of a document and gives each issue an
 * outcome. An issue needs a reference, a quote and a comment before its quote is looked up, and
 * the block it names is only the first place to look. Placed issues pass through a sorted map, so
 * the anchors come out by position while the outcomes keep the order of the issues.
 */
#include "doc/review/issue_anchors.h"

#include <map>
#include <tuple>

#include "base/regex.h"

namespace velmora::review {
namespace {

const Regex RE_BLOCK_REF{UR"((?i)b(\d+))"};
// AIAI修改后文本: and 修改后文本：, in either width of the colon.
const Regex RE_REWRITE_LABEL{U"(?:AIAI修改后|(?:AI){0,2}修改后文本)[：:]"};
// 建议删除。该条款对乙方不利
const Regex RE_ACTION_LABEL{
    UR"(^(建议修改|强烈建议修改|建议删除|必须删除|要求补充|要求补偿|要求明确具体标准|)"
    UR"(建议明确具体标准|建议补充|明确具体标准|增加条款|重新谈判|建议增加保密条款|建议增加程序保障|)"
    UR"(建议增加补救措施|建议增加会议频率及决议机制|建议明确保险范围及责任划分|删除)\s*[。．.：:]\s*(?=\S))"};

}  // namespace

Text relabel_comment(TextView comment) {
  return RE_ACTION_LABEL.replace(RE_REWRITE_LABEL.replace(comment, U"AI修改后："), U"修改建议：");
}

AnchoredIssues anchor_issues(const std::vector<Text>& blocks, const ReviewIssues& issues,
                             std::size_t max_issues) {
  AnchoredIssues result{{}, std::vector(issues.size(), Outcome::OverLimit)};
  // Issues on one spot keep the order in which their named blocks first came up.
  std::map<std::int64_t, std::size_t> first_mention;
  // The negated start puts later passages of a block first, so text inserted at one anchor does
  // not shift those still to come. The index i keeps keys distinct, so two issues on one spot both
  // survive.
  std::map<std::tuple<std::size_t, Offset, std::size_t, std::size_t>, Anchor> ordered;
  for (std::size_t i = 0; i < std::min(issues.size(), max_issues); ++i) {
    const Match reference = RE_BLOCK_REF.full_match(trim(issues[i].block_ref));
    const TextView quote = trim(issues[i].quote);
    const TextView comment = trim(issues[i].comment);
    if (!reference || quote.empty() || comment.empty()) {
      result.outcomes[i] = Outcome::Incomplete;
      continue;
    }
    // A number that cannot be parsed becomes -1, which names no block, so find_issue_placement
    // searches them all.
    const std::int64_t named = parse_integer(reference.text(1)).value_or(-1);
    // Issues that name b5, b2 and b5 get the groups 0, 1 and 0, as emplace leaves an earlier entry
    // alone.
    const std::size_t group = first_mention.emplace(named, i).first->second;
    const auto placement = find_issue_placement(blocks, named, quote);
    result.outcomes[i] = placement ? Outcome::Placed : Outcome::NotFound;
    if (placement)
      ordered[{placement->block, -placement->range.start, group, i}] = {*placement, relabel_comment(comment)};
  }
  for (auto& [order, anchor] : ordered) result.anchors.push_back(std::move(anchor));
  return result;
}

}  // namespace velmora::review
