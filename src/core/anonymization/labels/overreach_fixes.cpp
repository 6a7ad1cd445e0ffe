/*
 * Two texts are in play: the patterns search the substituted text, while the wordings are checked
 * against the source. find_wordings applies one family of repairs to one part and collects the
 * source ranges behind the confirmed matches. repair_common_false_positive_placeholders gathers
 * these over all parts and families, then drops the replacements that they overlap. Since the
 * ranges are pooled first, the order of tables and repairs does not affect the result.
 */
#include "core/anonymization/labels/overreach_fixes.h"

#include <span>

#include "core/range_set.h"

namespace velmora::labels {
namespace {

// In a pattern, {姓名} stands for any placeholder with that tag.
Text with_placeholders(TextView pattern) {
  // {DATE|日期} becomes \[(?:DATE|日期)\d+\], where the group keeps the alternatives together. Each
  // brace is rewritten, so a quantifier such as {1,3} cannot be used in a `masked` pattern; a
  // `wording` is compiled as it stands and may have one.
  return replace_all(replace_all(pattern, U"{", UR"(\[(?:)"), U"}", UR"()\d+\])");
}

// Where `masked` matches in a part and the source behind the match is `wording`, nothing was sensitive.
struct Repair {
  Repair(TextView masked, TextView wording) : masked(with_placeholders(masked)), wording(wording) {}

  Regex masked;
  Regex wording;
};

// The match runs from 地 to the bracket, so the wording must cover both. The lookahead demands the
// words that follow but stays outside the range that is compared.
const Repair REPAIR_BOQ_CONSTRUCTION_DITAI_PERSON_FALSE_POSITIVES[] = {
    {UR"(地{姓名}（(?=含防潮布|木地板|同现场|约\d+mm))", U"地台饰面（"},
};

const Repair REPAIR_BOQ_ELECTRICAL_DECORATIVE_COVER_PERSON_FALSE_POSITIVES[] = {
    {U"装装{姓名}、", U"装装饰盖、"},
};

// The wording admits one to three digits, so 顶8厘 and 顶12厘 are released, while a name in the same
// place stays masked.
const Repair REPAIR_BOQ_GLASS_TOP_THICKNESS_PERSON_FALSE_POSITIVES[] = {
    {U"顶{姓名}厘", UR"(顶\d{1,3}厘)"},
};

// The wording decides, not the pattern alone: 本协议受瑞典法律管辖 gives the same masked text as the Finnish
// clause, but its place stays masked. One match can also release two placeholders, as in the
// clause on the seat of arbitration.
const Repair REPAIR_LEGAL_AND_WARRANTY_FALSE_ENTITY_PLACEHOLDERS[] = {
    {U"诉讼或{地址}", U"诉讼或仲裁费"},
    {U"场所{地址}中国", U"场所应在中国"},
    {U"在中国{地址}进行仲裁", U"在中国北京进行仲裁"},
    {U"本协议受{地址}法律管辖", U"本协议受芬兰法律管辖"},
    {U"该仲裁将在{地址}的{地址}进行", U"该仲裁将在芬兰的赫尔辛基进行"},
    {UR"({日期}\s*保期)", UR"(6\.7\s*质\s*保期)"},
    {U"{机构}行公布的同期贷款利率", U"中国人民银行公布的同期贷款利率"},
    {UR"((?<=\d\.){日期}(?=到货检验))", U"6"},
    {UR"((?<=\d\.){地址}(?=甲方开票资料))", U"7"},
};

// \K drops what was matched before it, so the wording has to cover just the placeholder, here 版. A
// lookbehind serves the same end where the text before has a fixed length.
const Repair REPAIR_AVIATION_TRAINING_FALSE_ENTITY_PLACEHOLDERS[] = {
    {UR"((?<=初级飞机[—\-－]){姓名})", U"陆地"},
    {U"大阻力和{姓名}构形", U"大阻力和小阻力构形"},
    {UR"(第[一二三四五六七八九十百千万\d]+\K{日期})", U"版"},
    {UR"(^\s*{姓名}\s*$)", U"复飞|陆地|水上"},
    {U"侧滑法、{姓名}着陆", U"侧滑法、航向法着陆"},
};

const Repair REPAIR_WEIPU_PRODUCT_FALSE_PERSON[] = {
    {U"{姓名}(?=论文检测系统|毕业设计[（(]论文[）)]管理系统|毕业论文[（(]设计[）)]管理系统)", U"维普"},
};

const Repair REPAIR_COURSE_IDEOLOGY_MODULE_FALSE_ADDRESS[] = {
    {UR"(^\s*{地址}\s*$)", U"思政模块库"},
    {U"共建课程{地址}", U"共建课程思政模块库"},
    {U"回传至{地址}", U"回传至思政模块库"},
    {U"课程{地址}平台", U"课程思政模块库平台"},
};

// Where two placeholders adjoin, the wording spans both, so it does not matter where the border
// between them lay in 铭荣/xinda.
const Repair REPAIR_SPORTS_EQUIPMENT_NAME_FALSE_ADDRESS[] = {
    {UR"(^\s*{地址}\s*$)", U"南刀|南棍|长兵|杠铃片"},
    {UR"((?<=训练|竞赛){地址}(?=\d+号))", U"南刀"},
    {U"木兰{地址}", U"木兰秋狝"},
    {U"{地址}护手", U"长兵护手"},
    {UR"(^\s*{地址})", U"大玖体育|金陵|铭荣|攀树|欣达树|欣达|大业亨通"},
    {UR"((?<![\u4e00-\u9fff]){地址}/)", U"大玖体育/"},
    {U"^{机构}{地址}", U"(?i)铭荣/xinda"},
    {U"(?<=可调|调节){地址}", U"高度"},
    {UR"(可调{地址}\s*{地址})", UR"(可调高度\s*学校攀岩墙)"},
    {UR"({地址}(?=\s*ZKL))", U"学校攀岩墙|学校体育馆"},
    {U"{地址}(?=牛皮|树皮)", U"攀树"},
    {U"(?i)(?<=xinda){地址}", U"攀树"},
    {UR"(^\s*{地址}营业)", U"攀树训练园营业"},
};

const Repair REPAIR_SPORTS_EQUIPMENT_NAME_FALSE_ORG[] = {
    {U"弓箭{机构}比赛靶纸", U"弓箭靶纸射箭比赛靶纸"},
};

// Some tags are given in two languages because the placeholder may carry either. A placeholder can
// also stand for a lone sign: in <填入客户简称> it had replaced the closing bracket.
const Repair REPAIR_EULA_SUPPORT_DOC_FALSE_POSITIVE_PLACEHOLDERS[] = {
    {U"本{姓名}执照", U"本有限执照"},
    {U"储存在{姓名}服务器", U"储存在ZIRI服务器"},
    {U"从{姓名}收集", U"从ZIRI收集"},
    {U"帮助{地址}", U"帮助台"},
    {U"{地址}电话号码", U"帮助台电话号码"},
    {U"从{地址}到客户", U"从调换部门到客户"},
    {UR"((?i)one\s*\(\s*{DATE|日期}\s*from)", UR"((?i)one\s*\(\s*1\s*\)\s*year\s+from)"},
    {UR"({NAME|姓名}(?=\s*:))", U"Title"},
    {U"<填入客户简称{姓名|NAME}", U"<填入客户简称>"},
    {UR"((?i)an\s+\K{ORG|机构}(?=[’']s\s+technology))", U"Exchange"},
    {UR"((?i)\bcontacted\s+the\s+\K{ORG|机构})", U"Exchange"},
    {UR"((?i)\bin\s+this\s+\K{ORG|机构}(?=\s+or\s+Contract\b))", U"Exchange"},
    {UR"((?i)out\s+of\s+\K{DATE|日期})", U"(?i)hours"},
    {U"附录{日期}查看", U"附录C查看"},
    {UR"((?i)(?<=\bby\s){ORG|机构}(?=\s+of\s+this\s+Agreement\b))", U"ABC"},
    {UR"((?i){ORG|机构}(?=\s+Special\s+Administration\s+Region\s*\(\s*HKSAR\s*\)))", U"Hong Kong"},
};

// The repairs of one family of documents, and what a part must hold for any of them to match.
struct Family {
  // A cheap test that spares most parts the regexes. It must be contained in whatever the family's
  // patterns match, hence the bare bracket for families with mixed tags.
  TextView opening;
  std::span<const Repair> repairs;
};

// A table has no effect until it is listed here.
const Family FAMILIES[] = {
    {U"[姓名", REPAIR_BOQ_CONSTRUCTION_DITAI_PERSON_FALSE_POSITIVES},
    {U"[姓名", REPAIR_BOQ_ELECTRICAL_DECORATIVE_COVER_PERSON_FALSE_POSITIVES},
    {U"[姓名", REPAIR_BOQ_GLASS_TOP_THICKNESS_PERSON_FALSE_POSITIVES},
    {U"[", REPAIR_LEGAL_AND_WARRANTY_FALSE_ENTITY_PLACEHOLDERS},
    {U"[", REPAIR_AVIATION_TRAINING_FALSE_ENTITY_PLACEHOLDERS},
    {U"[姓名", REPAIR_WEIPU_PRODUCT_FALSE_PERSON},
    {U"[地址", REPAIR_COURSE_IDEOLOGY_MODULE_FALSE_ADDRESS},
    {U"[地址", REPAIR_SPORTS_EQUIPMENT_NAME_FALSE_ADDRESS},
    {U"[机构", REPAIR_SPORTS_EQUIPMENT_NAME_FALSE_ORG},
    {U"[", REPAIR_EULA_SUPPORT_DOC_FALSE_POSITIVE_PLACEHOLDERS},
};

// Appends the ranges of the source that are to stand as they are.
void find_wordings(const SubstitutedText& masked, Range part, const Family& family, Ranges& found) {
  // Cutting out the part first makes ^ and $ mean its edges, and keeps a match from running into
  // the next cell.
  const TextView text = slice(masked.text(), part);
  if (!contains(text, family.opening)) return;
  for (const Repair& repair : family.repairs) {
    for (const Range match : repair.masked.find_ranges(text)) {
      // The match counts from the start of the part, so it is shifted into the whole masked text
      // before it is mapped to the source.
      const Range original = masked.source_range(match.shifted(part.start));
      // The blanks that \s* took at the edges are trimmed, since most wordings do not provide for
      // them.
      if (repair.wording.matches(trim(slice(masked.source(), original)))) found.push_back(original);
    }
  }
}

}  // namespace

Replacements repair_common_false_positive_placeholders(const SubstitutedText& masked, const Ranges& parts) {
  Ranges wordings;
  for (const Range in_source : parts) {
    const Range part = masked.text_range(in_source);
    for (const Family& family : FAMILIES) find_wordings(masked, part, family, wordings);
  }
  const RangeSet released(std::move(wordings));
  Replacements result = masked.replacements();
  // The remaining placeholders keep their numbers: when [姓名2] is released, [姓名1] and [姓名3] stay as
  // they are.
  std::erase_if(result, [&](Range range) { return released.overlaps(range); });
  return result;
}

}  // namespace velmora::labels
