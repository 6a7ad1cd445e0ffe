// Chinese names that the model cuts short or misses.
#include "base/regex.h"
#include "core/anonymization/recognizers/recognizers.h"
#include "core/anonymization/rules/temporal/schedules.h"
#include "core/anonymization/rules/temporal/temporal.h"

namespace velmora::rules {
namespace {

constexpr double INSTRUCTOR_SCORE = 0.93;
constexpr double ISOLATED_NAME_SCORE = 0.88;

constexpr TextView CN_SURNAME_ONE_FOR_XIAO_STYLE_PROMO =
    UR"(赵钱孙李周吴郑王冯陈褚卫蒋沈韩杨朱秦尤许何吕施张孔曹严华金魏陶姜戚谢邹喻柏水窦章云苏潘葛范彭鲁韦)"
    UR"(昌马苗凤花方俞任袁柳鲍史唐费廉岑薛倪滕殷罗郝邬安常于时傅皮卞齐康伍余元卜顾孟平萧尹姚邵湛汪祁毛禹)"
    UR"(狄米贝臧计伏成戴谈茅庞纪舒屈项祝董杜阮蓝闵麻强贾路江童颜梅盛林刁钟徐邱骆蔡田凌霍虞万柯管经翁荀羊)"
    UR"(甄家芮储靳邴井富巫焦巴弓侯蓬班秋仲伊宁仇栾甘戎武符刘景詹叶幸司卓蔺乔阴能苍双闻莘党谭劳逄姬扶堵郗)"
    UR"(雍桑桂濮边燕冀尚温庄晏瞿阎艾鱼容古易慎戈廖居步耿满弘寇广聂晁敖融冷辛阚曾沙鞠丰关相后红赫皇万俟太)"
    UR"(叔公冶钟离宇文长孙司徒司空百里东郭邝邓许韩)";
constexpr TextView GIVEN_NAME_CHARACTERS =
    UR"(红华明强伟磊洋勇军杰涛超刚平辉鹏斌龙飞鑫波涛凯浩宇婷丽娟敏静燕娜芳莉萍玲艳瑞霞秀琴淑慧颖璐瑶倩雯)"
    UR"(婷蓉彤)";
// Words of one character that follow a name far more often than they end one: 张三说， and 张三于2024年.
constexpr TextView WORDS_AFTER_A_NAME =
    U"说称诉等的了与及或是系即在于自从至到向对由将把被给以已须也都各共占持欠借付收签处";
constexpr TextView INSTITUTION_ENDINGS = U"会号堂处学店校班社科站组部院";

// The 小明 of 王 小明，but not the next line or cell.
const Regex RE_GIVEN_NAME_AFTER_GAP{UR"(\p{Zs}++[\u4e00-\u9fff]{1,2}(?![\u4e00-\u9fff]))"};
// The hours, the period, the course, and in group 1 the instructor. Each line is a row.
const Regex RE_CN_COURSE_TABLE_INSTRUCTOR{concat(
    U"(?m)", CLOCK_RANGE, UR"(\t\d+\t[\u4e00-\u9fffA-Za-z0-9·]{2,24}\t([\u4e00-\u9fff]{2,4})(?=\t|$))")};

bool is_surname(char32_t c) {
  return is_one_of(c, CN_SURNAME_ONE_FOR_XIAO_STYLE_PROMO);
}

// How many characters after `range` still belong to the name.
Offset name_continuation(TextView text, Range range) {
  const TextView name = slice(text, range);
  if (!std::ranges::all_of(name, is_han)) return 0;
  if (name.size() == 1) return length(RE_GIVEN_NAME_AFTER_GAP.match(slice_from(text, range.end)).text());
  if (recognizers::title_after(text, range) > 0) return 0;
  const char32_t next = char_at(text, range.end);
  if (name.size() != 2 || !is_han(next) || is_one_of(next, WORDS_AFTER_A_NAME)) return 0;
  const bool ends_the_word = !is_han(char_at(text, range.end + 1));
  return ends_the_word || (is_surname(name[0]) && is_one_of(next, GIVEN_NAME_CHARACTERS)) ? 1 : 0;
}

bool is_xiao_style_name(TextView name) {
  return name.size() == 3 && is_surname(name[0]) && is_one_of(name[1], U"小中大老新") && is_han(name[2]) &&
         !is_one_of(name[2], INSTITUTION_ENDINGS);
}

}  // namespace

Spans expand_cn_person_name_adjacent_continuations(TextView text, const Spans& spans) {
  return transformed(spans, [&](Span span) {
    if (span.is(Entity::Person)) span.end += name_continuation(text, span);
    return span;
  });
}

Spans promote_cn_course_table_instructor_names(TextView text, const Spans& spans) {
  const Spans persons = without(spans, [](const Span& span) { return !span.is(Entity::Person); });
  Spans result = spans;
  for (const Range name : RE_CN_COURSE_TABLE_INSTRUCTOR.find_ranges(text, 1)) {
    if (!overlaps_any(name, persons)) result.push_back({name, Entity::Person, INSTRUCTOR_SCORE});
  }
  return result;
}

Spans promote_cn_isolated_xiao_style_three_char_person(TextView text, const Spans& spans) {
  Spans result = spans;
  for (const Range cell : split_ranges(text, U"\t\n")) {
    const Range name = trim_range(text, cell);
    if (is_xiao_style_name(slice(text, name)) && !overlaps_any(name, spans)) {
      result.push_back({name, Entity::Person, ISOLATED_NAME_SCORE});
    }
  }
  return result;
}

}  // namespace velmora::rules
