// Persons without the labels around them.
#include "base/regex.h"
#include "core/anonymization/recognizers/recognizers.h"
#include "core/anonymization/rules/tighten/rewrite.h"
#include "core/anonymization/rules/tighten/tighten.h"

namespace velmora::rules {
namespace {

// Used twice: a span that equals one of these words is dropped, and such a word after a role such
// as 项目经理 is not accepted as a name.
constexpr TextView CN_COMMON_WORD_NOT_PERSON[] = {
    U"小计", U"合计", U"总计", U"累计", U"共计", U"总和",   U"总数", U"小结",   U"汇总", U"总额", U"序号",
    U"名称", U"规格", U"型号", U"单位", U"数量", U"单价",   U"合价", U"金额",   U"备注", U"说明", U"摘要",
    U"小项", U"分项", U"分类", U"类别", U"项目", U"明细",   U"费用", U"费率",   U"门卫", U"保安", U"警卫",
    U"传达", U"前台", U"后勤", U"值班", U"千瓦", U"千瓦时", U"千伏", U"千伏安", U"兆瓦", U"伏安"};

// 项目经理王磊
const Regex RE_CN_ENGINEERING_ROLE_BEFORE_PERSON_NAME{
    UR"(^\s*+(?:(?:项目|技术|现场|施工|设计|安全|质量)(?:负责人|经理|总监)|(?:总|专业)?(?:监理|造价)?工程师|)"
    UR"(建造师|(?:施工|安全|质检|质量|材料|资料|造价|监理)员)[\s:：为是]*+([\u4e00-\u9fff]{2,4})\s*+$)"};

// 联系人, 甲方法定代表人或授权代表（签字）
const Regex RE_PERSON_LABEL{
    UR"([及或]?(?:(?:[甲乙丙丁买卖双]方|公司|单位|项目|业务|紧急|指定|授权|法人)的?){0,2})"
    UR"((?:法\s*定\s*代\s*表\s*人|代\s*表\s*人|委\s*托\s*代\s*理\s*人|联\s*系\s*人))"
    UR"((?:或授权代表人?)?(?:姓名|[（(]?(?:签字|签名|签章|盖章)[）)]?)?[为是]?)"};
// Trimmed from both ends of each piece between labels, which removes the colon, the blank line to
// sign on and the brackets around a name.
constexpr TextView LABEL_SEPARATORS = U" \t\n\u3000\u00A0:：_＿()（）/。";
// By: ____ José Álvarez
const Regex RE_BY_LINE{UR"((?i)(?<!\p{L})by\s*+[:：][_\s]*+(\p{L}[\p{L}\p{M} .'’·\-]{1,60}))"};

// 法定代表人签字：
const Regex RE_SIGNATURE_LABEL_BEFORE{
    UR"((?:法\s*(?:定|人)\s*代\s*表\s*人?(?:或授权代表)?签字|授\s*权\s*代\s*表签字)\s*[：:]\s*$)"};
const Regex RE_NAME_CONTINUATION{UR"(^[\u4e00-\u9fff·]{1,7})"};

// The reading after 里氏, 摄氏 or 华氏, which makes them a scale and not a family: 里氏6.2级, 摄氏30度.
const Regex RE_SCALE_READING{UR"(^\s*+(?:[0-9]+(?:\.[0-9]+)?\s*+(?:级|度|°)|震级|温度))"};

bool names_a_scale(TextView text, const Span& span) {
  const TextView frag = slice(text, span);
  // The length test limits this to a bare 里氏 or the like, and the reading must follow at once. 王氏
  // in front of ordinary prose therefore stays a person.
  return length(frag) == 2 && frag.ends_with(U'氏') && RE_SCALE_READING.found_in(right_of(text, span, 12));
}

// The role pattern takes any two to four Han characters after the role, so 项目经理签字 would give 签字 as
// a name. Such words and names with particles are refused here, and `tighten_person` goes on to
// its other cases.
bool compact_cn_person_name_ok_for_engineering_role(TextView name) {
  return !equals_any(name, CN_COMMON_WORD_NOT_PERSON) && !contains_any_char(name, U"的及或与等") &&
         !contains_any(name, {U"负责", U"签字", U"姓名", U"职责"});
}

// The names that stand before, between and after the labels: 联系人：王磊、李娜.
Ranges names_beside_labels(TextView frag) {
  // Each label is overwritten with as many 、 as it has characters, so offsets still fit `frag` and
  // the label splits the text. 联系人：王磊、李娜 becomes 、、、：王磊、李娜, whose pieces trim to 4–6 for 王磊 and
  // 7–9 for 李娜.
  const Text without_labels =
      RE_PERSON_LABEL.replace(frag, [](const Match& label) { return Text(label.text().size(), U'、'); });
  Ranges names;
  for (const Range piece : split_ranges(without_labels, U"、，；;")) {
    const Range name = trim_range(frag, piece, LABEL_SEPARATORS);
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

// Words that are no person are dropped first, then a role, a label or a By: line inside the span
// decides what is kept. Spans with none of these reach the last steps, which move just the end.
Spans tighten_person(TextView text, Span span) {
  const TextView frag = slice(text, span);
  if (equals_any(compact(frag), CN_COMMON_WORD_NOT_PERSON) || names_a_scale(text, span)) return {};
  if (const Match role = RE_CN_ENGINEERING_ROLE_BEFORE_PERSON_NAME.search(frag);
      role && compact_cn_person_name_ok_for_engineering_role(role.text(1))) {
    return {narrowed(span, role.range(1))};
  }
  if (RE_PERSON_LABEL.found_in(frag)) return narrowed(span, names_beside_labels(frag));
  if (const Match by = RE_BY_LINE.search(frag)) return {narrowed(span, trim_range(frag, by.range(1)))};
  // After a signature label the span is extended over up to seven further Han characters or dots.
  // This comes before the title is removed, so that a title taken in by the extension is cut off
  // again.
  if (RE_SIGNATURE_LABEL_BEFORE.found_in(left_of(text, span, 30))) {
    span.end += length(RE_NAME_CONTINUATION.match(right_of(text, span, 8)).text());
  }
  // 司马先生 and 李总 name the person by the surname; the title stays readable.
  span.end -= recognizers::title_after_name(slice(text, span));
  return {span};
}

}  // namespace

Spans tighten_person_entity_spans(TextView text, const Spans& spans) {
  return rewritten(text, spans, {Entity::Person}, tighten_person);
}

}  // namespace velmora::rules
