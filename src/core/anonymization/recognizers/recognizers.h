// The candidates that stand beside the model's, and the decision which of them all are worth the rules' time.
#pragma once

#include "core/anonymization/recognizers/english_lexicon.h"
#include "core/nlp/artifacts.h"
#include "core/nlp/vocabulary.h"

namespace velmora::recognizers {

// One for one: full-width ASCII as ASCII, any blank but a tab or line end as a space, any dash as a hyphen.
// The patterns of this folder are written for such text, and its offsets are those of the source.
Text fold_for_patterns(TextView text);

// By the word list's frequencies. Below the first a word is as likely to be part of a name.
inline constexpr int RARE_WORD = 100;
inline constexpr int EVERYDAY_WORD = 2000;

struct Passage {
  TextView text;  // folded
  const nlp::NlpArtifacts& artifacts;
  const nlp::Vocabulary& vocabulary;
  const EnglishLexicon& lexicon;

  // Whether the model or the word list begins a word there.
  bool is_boundary(Offset position) const;
  // Whether the model takes the word there for a name of any kind.
  bool is_named(Offset position) const;
  // Whether the word list knows no word that reaches into or lies within `range`.
  bool is_unknown(Range range) const;
};

// The model's entities, and all of the following but the table columns. The spans are unsorted, and may
// overlap.
Spans recognize(const Passage& passage);

Spans recognize_contacts(TextView text);
Spans recognize_identifiers(TextView text);
Spans recognize_codes(TextView text);
Spans recognize_amounts(TextView text);
Spans recognize_dates(TextView text);
Spans recognize_persons(const Passage& passage);
Spans recognize_organizations(const Passage& passage);
Spans recognize_addresses(const Passage& passage);
Spans recognize_english(const Passage& passage);

// Whether `word` is a title or an honorific: 董事, 先生.
bool is_title(TextView word);
// Whether `rest` begins with a title or an honorific that follows a name: 先生, 经理.
bool begins_with_title(TextView rest);
// The length of the title or form of address that follows the surname or whole name `name` in `text`: the
// 先生 of 司马先生, the 总 of 李总, the 总经理 of 王总经理; 0 where there is none (王经纬, 王磊总结).
Offset title_after(TextView text, Range name);
// The same for a title that ends `name`.
Offset title_after_name(TextView name);
// Whether a name may end where `rest` begins: before a title, a deed (表示, 负责), a function character (的,
// 与) or anything but an ideograph.
bool may_end_name_before(TextView rest);

// The cells under a heading such as 姓名 or 账号, in a whole folded document. Sorted.
Spans recognize_table_columns(TextView text);

// The semantic decision: without the candidates that name nobody and nothing, such as 甲方, 人民法院, 当日 or
// a place in the title of a law.
Spans decide(const Passage& passage, const Spans& candidates);

}  // namespace velmora::recognizers
