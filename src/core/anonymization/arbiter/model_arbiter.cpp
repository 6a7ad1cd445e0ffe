/*
 * Puts the replacements of a text before a language model and folds its answers back in. arbitrate
 * makes a judge for filter_replacement_spans, which cuts the text into chunks, sets aside the
 * spans that need no answer and asks one question for each chunk that is left. The answers gather
 * in Rulings, as spans that stay and finds that still need a place. Two merges follow: the first
 * settles those finds, and the second masks the same entities elsewhere in the text.
 */
#include "core/anonymization/arbiter/model_arbiter.h"

#include <array>

#include "base/log.h"
#include "core/anonymization/arbiter/chunks.h"
#include "core/anonymization/arbiter/found_spans.h"
#include "core/anonymization/known_originals.h"

namespace velmora::arbiter {
namespace {

// clang-format off
constexpr auto LLM_BYPASS_TAG_KEYWORDS = std::to_array<TextView>({
    U"金额", U"电话", U"手机", U"传真", U"证件", U"身份证", U"护照", U"银行", U"卡号", U"账号", U"账户",
    U"邮箱", U"邮件", U"登记编号", U"编号", U"IP", U"网址", U"MONEY", U"PHONE", U"FAX", U"PASSPORT",
    U"CREDIT", U"CARD", U"BANK", U"IBAN", U"EMAIL", U"URL", U"LICENSE", U"REGISTRATION", U"SSN", U"比例",
    U"数量", U"产品", U"年份", U"证券代码", U"PERCENT", U"QUANTITY", U"PRODUCT", U"YEAR", U"STOCK_TICKER",
    U"社交账号", U"SOCIAL",
});
// clang-format on

constexpr Offset SHORTEST_FIND = 2;

struct TypeWord {
  TextView word;
  Tag tag;
};

// A verdict's type is read with the same table, but moves a span only among RETAGGABLE_TAGS.
constexpr auto MISSED_TYPE_TO_TAG = std::to_array<TypeWord>({
    {U"人名", Tag::Name},
    {U"机构", Tag::Org},
    {U"地名", Tag::Address},
    {U"地址", Tag::Address},
    {U"产品", Tag::Product},
    {U"游戏", Tag::Product},
    {U"App", Tag::Product},
    {U"app", Tag::Product},
    {U"平台", Tag::Product},
});

// A verdict can exchange only these tags for one another. A name judged to be 产品 keeps its tag,
// although a missed entity may well become a product.
constexpr std::array RETAGGABLE_TAGS{Tag::Name, Tag::Org, Tag::Address};

std::optional<Tag> tag_of_type(TextView type) {
  // Apart from outer blanks the match is exact, which is why App and app have an entry each. A
  // type outside the table, such as 金额 or 无, gives no tag.
  const auto* entry = std::ranges::find(MISSED_TYPE_TO_TAG, trim(type), &TypeWord::word);
  return entry == MISSED_TYPE_TO_TAG.end() ? std::nullopt : std::optional(entry->tag);
}

std::optional<Tag> placeholder_tag(TextView placeholder) {
  const auto parsed = parse_numbered_placeholder(placeholder);
  return parsed ? std::optional(parsed->tag) : std::nullopt;
}

bool is_retaggable(std::optional<Tag> tag) {
  return tag && std::ranges::count(RETAGGABLE_TAGS, *tag) > 0;
}

bool has_content(TextView text) {
  // Only Han characters and ASCII letters or digits count, so a chunk of mere punctuation is not
  // worth a request.
  return std::ranges::any_of(text, [](char32_t c) { return is_han(c) || is_ascii_alnum(c); });
}

// A chunk to ask about, and the spans that begin in it.
struct Question {
  Range chunk;
  Replacements group;
};

// What the answers come to.
struct Rulings {
  Replacements kept;
  FoundSpans found;
};

// The spans that need no answer go to `kept`.
std::vector<Question> gather_questions(TextView text, const Replacements& spans, bool scan_empty,
                                       Replacements& kept) {
  std::vector<Question> questions;
  // One iterator walks the spans while the loop walks the chunks, which works only because both
  // are in text order. A span belongs to the chunk in which it starts, even if it ends in the next
  // one.
  auto span = spans.begin();
  for (const Range chunk : chunk_spans(text)) {
    const TextView window = trim(slice(text, chunk));
    Replacements group;
    for (; span != spans.end() && span->start < chunk.end; ++span) {
      (window.empty() || bypasses_llm(span->placeholder) ? kept : group).push_back(*span);
    }
    // A chunk without spans is asked about only to look for missed entities, and only if the
    // caller wants that.
    if (!group.empty() || (scan_empty && has_content(window))) questions.push_back({chunk, std::move(group)});
  }
  // Spans that start at or past the end of the last chunk are kept, not lost.
  kept.insert(kept.end(), span, spans.end());
  return questions;
}

Candidates distinct_surfaces(TextView text, const Replacements& group) {
  // The set drops repeats and sorts, so each distinct text is asked about once, and its verdict
  // holds for all spans of the group with that text.
  std::set<Text> surfaces;
  for (const Replacement& span : group) surfaces.emplace(slice(text, span));
  return {surfaces.begin(), surfaces.end()};
}

// A text that the model did not judge stays sensitive.
Verdict verdict_on(TextView surface, const SegmentDecision& decision) {
  const auto verdict = decision.verdicts.find(surface);
  return verdict == decision.verdicts.end() ? Verdict{Text(surface)} : verdict->second;
}

// A released span goes to neither list, and that alone removes it. A changed tag turns it into a
// find that needs a new place and placeholder, and anything else stays as it was.
void apply_verdict(const Replacement& span, const Verdict& verdict, Rulings& rulings) {
  const std::optional<Tag> old_tag = placeholder_tag(span.placeholder);
  const std::optional<Tag> new_tag = tag_of_type(verdict.type);
  if (!verdict.sensitive) {
    qCDebug(log_arbiter, "LLM drops non-sensitive span %td+%td (%s)", span.start, span.length(),
            to_utf8(span.placeholder).c_str());
  } else if (is_retaggable(old_tag) && is_retaggable(new_tag) && old_tag != new_tag) {
    qCDebug(log_arbiter, "LLM retag %td+%td %s->%s", span.start, span.length(),
            to_utf8(span.placeholder).c_str(), to_utf8(tag_word(*new_tag, Language::En)).c_str());
    rulings.found.push_back({{span.start, span.end}, *new_tag, true});
  } else {
    rulings.kept.push_back(span);
  }
}

// A longer find is no piece of another word by chance.
bool is_piece_of_word(TextView text, Range find, const WordAt& word_at) {
  if (find.length() != SHORTEST_FIND) return false;
  if (std::ranges::all_of(slice(text, find), is_ascii_letter)) {
    // Latin letters are judged by their neighbours, without `word_at`: HP inside PHP is a piece,
    // while HP between Chinese characters is not.
    return is_ascii_letter(char_at(text, find.start - 1)) || is_ascii_letter(char_at(text, find.end));
  }
  // Without a lookup the find counts as its own word and so is no piece. 高峰 at 5-7 inside the word
  // 高峰期 at 5-8 is one.
  const Range word = word_at ? word_at(find.start) : find;
  return word.covers(find) && word != find;
}

// Where the model saw it, a find is doubted only if it is a person and also stands by itself: the longer word
// around a company or a place (北京市) is likely to be that very thing.
Ranges occurrences_in_chunk(TextView text, Range chunk, TextView surface, Tag tag, const WordAt& word_at) {
  Ranges occurrences = locate_missed(slice(text, chunk), chunk.start, surface);
  const auto is_piece = [&](Range find) { return is_piece_of_word(text, find, word_at); };
  // If every occurrence looks like a piece, all of them stay, because the model did report the
  // name in this chunk. If one of three stands alone, only the pieces go.
  if (tag == Tag::Name && !std::ranges::all_of(occurrences, is_piece)) std::erase_if(occurrences, is_piece);
  return occurrences;
}

void apply_decision(TextView text, const Question& question, const SegmentDecision& decision,
                    const WordAt& word_at, Rulings& rulings) {
  for (const Replacement& span : question.group) {
    apply_verdict(span, verdict_on(slice(text, span), decision), rulings);
  }
  for (const auto& [surface, type] : decision.missed) {
    const std::optional<Tag> tag = tag_of_type(type);
    // Skips a type without a tag, a single character, and a text that the same answer judged not
    // sensitive.
    if (!tag || length(surface) < SHORTEST_FIND || !verdict_on(surface, decision).sensitive) continue;
    // One placeholder cannot stand for text of two paragraphs or cells.
    if (contains_any_char(surface, U"\n\t")) continue;
    for (const Range range : occurrences_in_chunk(text, question.chunk, surface, *tag, word_at)) {
      rulings.found.push_back({range, *tag});
    }
  }
}

// The model reports an entity in the chunk where it noticed it; this finds it in all the others.
FoundSpans further_occurrences(TextView text, const FoundSpans& found, const Replacements& merged,
                               const WordAt& word_at) {
  // Retagged spans were masked before the model was asked, so only newly found entities are looked
  // for in the rest of the text.
  std::set<Range> missed;
  for (const Found& entry : found) {
    if (!entry.retagged) missed.insert(entry);
  }
  KnownOriginals originals;
  for (const Replacement& span : merged) {
    // The range leads to the placeholder that the merge gave out. A find that lost its place to a
    // longer one has no such range and is not searched for.
    if (missed.contains(span)) originals.add(slice(text, span), span.placeholder);
  }
  FoundSpans occurrences;
  for (const Edit& edit : originals.find(text)) {
    if (std::ranges::all_of(slice(text, edit), is_lower)) continue;  // "will" is not Will
    const auto tag = placeholder_tag(edit.text);
    // Stricter than occurrences_in_chunk: companies and products are doubted too, and a piece is
    // dropped even if no occurrence stands alone. Places are exempt.
    if (!tag || (tag != Tag::Address && is_piece_of_word(text, edit, word_at))) continue;
    occurrences.push_back({{edit.start, edit.end}, *tag});
  }
  return occurrences;
}

std::string progress_message(std::size_t index, std::size_t count, int attempt) {
  // The index counts from 0 but is shown from 1: index 2 of 5 on attempt 2 reads 第 3/5 段，第 2 次尝试.
  const std::string retry = attempt > 1 ? "，第 " + std::to_string(attempt) + " 次尝试" : "";
  return "大模型正在复核（第 " + std::to_string(index + 1) + "/" + std::to_string(count) + " 段" + retry +
         "）";
}

}  // namespace

bool bypasses_llm(TextView placeholder) {
  // A keyword may stand anywhere in the placeholder and in either case, so PHONE also catches
  // Telephone.
  return contains_any(to_upper(placeholder), LLM_BYPASS_TAG_KEYWORDS);
}

Replacements filter_replacement_spans(SegmentJudge& judge, TextView text, const Replacements& spans,
                                      Language language, const Progress& progress, const WordAt& word_at) {
  if (!judge.config().is_usable() || !has_content(text)) return spans;

  Rulings rulings;
  const std::vector<Question> questions =
      gather_questions(text, spans, judge.config().recover_in_empty_segments, rulings.kept);
  for (std::size_t i = 0; i < questions.size(); ++i) {
    const auto on_attempt = [&](int attempt) {
      // Each retry advances the bar by a fraction of one question. If four attempts were allowed,
      // the third attempt at question i = 1 would count as 1.5 questions done.
      const double done = static_cast<double>(i) + (attempt - 1.0) / SegmentJudge::MAX_ATTEMPTS;
      report(progress, done / static_cast<double>(questions.size()),
             progress_message(i, questions.size(), attempt));
    };
    const Question& question = questions[i];
    // The judge returns texts, not offsets, and apply_decision searches the untrimmed chunk, so
    // trimming here shifts no range.
    const SegmentDecision decision = judge.decide_segment(
        trim(slice(text, question.chunk)), distinct_surfaces(text, question.group), on_attempt);
    apply_decision(text, question, decision, word_at, rulings);
  }
  // This merge has to come first, because further_occurrences needs the placeholders that it gives
  // out. The second merge then takes its result as the kept spans, so that repeats can share those
  // placeholders.
  const Replacements merged = merge_found_spans(text, rulings.kept, rulings.found, language);
  return merge_found_spans(text, merged, further_occurrences(text, rulings.found, merged, word_at), language);
}

Arbitration arbitrate(const ModelArbiterConfig& config, TextView text, const Replacements& spans,
                      Language language, const Progress& progress, const WordAt& word_at) {
  SegmentJudge judge(config);
  judge.clear_verdict_cache();
  Arbitration result{filter_replacement_spans(judge, text, spans, language, progress, word_at)};

  // Read after the run, so the counts cover all questions. With 7 answered and 2 failed, the
  // warning speaks of 9 segments, 2 of them not completed.
  const auto [answered, failed] = judge.stats();
  if (config.enabled && !config.is_usable()) {
    result.warnings.emplace_back("大模型复核已启用，但缺少服务地址、模型名称或密钥，本次仅按规则脱敏。");
  } else if (failed > 0) {
    result.warnings.push_back("大模型复核共 " + std::to_string(answered + failed) + " 段，其中 " +
                              std::to_string(failed) +
                              " 段未能完成，这些内容仅按规则脱敏，请人工核对。原因：" + judge.last_failure());
  }
  return result;
}

}  // namespace velmora::arbiter
