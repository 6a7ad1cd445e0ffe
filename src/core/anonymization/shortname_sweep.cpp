/*
 * Finds the short names that a text defines with phrases such as 以下简称. Three patterns, for quoted,
 * bracketed and bare aliases, run over the whole text one after another, and a hit may lead on to
 * further quoted aliases joined by 或. Each part becomes an organisation span if its wording and
 * the text before the phrase pass the checks.
 */
#include "core/anonymization/shortname_sweep.h"

#include "base/regex.h"
#include "core/anonymization/rules/entity_waiver/entity_waiver.h"

namespace velmora::rules {
namespace {

// 为 and the colon belong to the defining phrase, never to the alias.
constexpr TextView PHRASE_END = UR"(为?+[:：]?+\h*+)";
// The closing quote is consumed, so that a match ends right where RE_FURTHER_ALIAS has to go on.
constexpr TextView QUOTED_ALIAS = UR"([「"“'‘]([^」"”'’\n]{2,24})[」"”'’])";

// In each, group 1 is the alias.
const Regex RE_DEFINED_ALIAS_QUOTED{concat(U"(?:以下简称|下称|简称)", PHRASE_END, QUOTED_ALIAS)};
// （以下简称“华星”） does not match here, since the bracket must follow the alias directly; the quoted
// pattern takes it.
const Regex RE_DEFINED_ALIAS_PAREN{
    concat(U"[（(]以下简称", PHRASE_END, UR"([「"“'‘]?+([^」"”'’）)\n]{2,24})[）)])")};
// A run of more than 24 characters gives nothing, not its first 24, because a delimiter or the end
// must follow.
const Regex RE_DEFINED_ALIAS_UNQUOTED{concat(
    U"(?:以下简称|下称)", PHRASE_END, UR"(\s*+([\u4e00-\u9fffA-Za-z0-9·]{2,24})(?=[）)\]】,，。；;\s]|$))")};
// 以下简称“甲方”|或“华星”
const Regex RE_FURTHER_ALIAS{concat(UR"(\h*+(?:或者?|[、/])\h*+)", QUOTED_ALIAS)};

constexpr auto SKIP_DEFINED_ORG_ALIAS = std::to_array<TextView>(
    {U"签署单位", U"署名单位", U"签署方", U"签约方", U"下列署名单位", U"下列署名的单位", U"该单位", U"本协议",
     U"本会员协议", U"工作组", U"标准化机构", U"标准化政府机构"});

// What is being defined is a paper, a plan or a thing: 《股权激励办法》（, 某某改造项目（
const Regex RE_SCHEME_BEFORE_PHRASE{
    UR"((?:》|计划|方案|办法|制度|协议|合同|项目|工程|活动|系统|软件|产品|设备|货物|服务|房屋|厂房|)"
    UR"(土地|股权|资产|事宜|事项)[”"」]?[\s（(，,]*(?:以)?$)"};

bool cn_hitherto_alias_preceded_by_scheme_definition(TextView text, Offset phrase_start) {
  return RE_SCHEME_BEFORE_PHRASE.found_in(before(text, phrase_start, 12));
}

// The patterns ask for two characters, but splitting at 或 and trimming can leave one, hence the
// length check.
bool defined_alias_should_promote_as_org(TextView text, TextView alias, Offset phrase_start) {
  return length(alias) >= 2 && !equals_any(alias, SKIP_DEFINED_ORG_ALIAS) &&
         !cn_hitherto_alias_preceded_by_scheme_definition(text, phrase_start) &&
         cn_defined_hitherto_alias_looks_like_organization(alias, before(text, phrase_start, 80));
}

}  // namespace

Spans scan_defined_alias_candidates(TextView text) {
  Spans aliases;
  for (const Regex* pattern :
       {&RE_DEFINED_ALIAS_QUOTED, &RE_DEFINED_ALIAS_PAREN, &RE_DEFINED_ALIAS_UNQUOTED}) {
    for (const Match& definition : pattern->find_all(text)) {
      for (Match alias = definition; alias; alias = RE_FURTHER_ALIAS.match(text, alias.end())) {
        // 以下简称“华星或发包方” defines two.
        for (const Range part : split_ranges(alias.text(1), U"或、")) {
          const Span span{part.shifted(alias.start(1)), Entity::Organization, DEFINED_ALIAS_SCORE};
          // （以下简称华星） fits both the bracketed and the bare pattern with the same range, so the
          // second hit is dropped here.
          if (defined_alias_should_promote_as_org(text, trim(slice(text, span)), definition.start()) &&
              std::ranges::find(aliases, span) == aliases.end()) {
            aliases.push_back(span);
          }
        }
      }
    }
  }
  return aliases;
}

}  // namespace velmora::rules
