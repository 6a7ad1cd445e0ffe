// A cell says little by itself, but its column's heading says what it holds.
#include <map>

#include "core/anonymization/recognizers/company_names.h"
#include "core/anonymization/recognizers/pattern_rule.h"
#include "core/anonymization/recognizers/person_names.h"
#include "core/anonymization/recognizers/recognizers.h"

namespace velmora::recognizers {
namespace {

constexpr Offset LONGEST_HEADING = 16;

bool is_code(TextView cell) {
  // The lookahead asks for five digits anywhere, the rest for 6 to 41 characters in all, so 12345
  // has digits enough but is too short.
  static const Regex RE_CODE{UR"((?=(?:[^0-9]*+[0-9]){5})[0-9A-Za-z+(][0-9A-Za-z ()*/._-]{5,40})"};
  return RE_CODE.matches(cell);
}

// LWM-0488, 9487215: a catalogue or register number may be short.
bool is_catalogue_code(TextView cell) {
  // Three digits and 4 characters are enough here, but blanks and parentheses are not allowed.
  static const Regex RE_CODE{UR"((?=(?:[^0-9]*+[0-9]){3})[0-9A-Za-z][0-9A-Za-z/._-]{3,40})"};
  return RE_CODE.matches(cell);
}

bool is_figure(TextView cell) {
  // The whole cell must be the number: 1,250,000.00 passes, ¥500 does not.
  static const Regex RE_FIGURE{UR"(-?[0-9][0-9, ]{0,24}(?:\.[0-9]{1,6})?)"};
  return RE_FIGURE.matches(cell);
}

bool is_company(TextView cell) {
  // A name begins with an ideograph and has 3 to 40 characters. Rows of totals and descriptions
  // with 的 are turned away below.
  static const Regex RE_NAME{UR"(\p{sc=Han}[\p{sc=Han}A-Za-z0-9()·]{2,39})"};
  return RE_NAME.matches(cell) && !is_generic_organization(cell) &&
         !contains_any(cell, {U"合计", U"总计", U"小计", U"的"});
}

bool is_address(TextView cell) {
  return cell.size() >= 4 && contains_any_char(cell, U"省市区县镇乡村路街号") &&
         !contains_any(cell, {U"指定", U"的"});
}

// The heading proposes an entity, and `holds` must still accept each cell beneath it.
struct Column {
  Regex heading;
  Entity entity;
  bool (*holds)(TextView cell);
};

// Where two share a heading, the first that takes the cell holds.
const Column COLUMNS[] = {
    {Regex{UR"(姓名|[^法]人(?:员|名称)?$|^(?:股东|员工|代表|成员|司机|签字|签名|户名|经理|讲师|)"
           UR"([甲乙转受出][让资]?方)(?:名称)?$|代表人)"},
     Entity::Person, looks_like_name},
    {Regex{UR"((?:公司|企业|单位|股东|供应商|客户|投标人|中标人|机构|银行)名称|^(?:股东|供应商|客户|投标人|)"
           UR"(中标人|开户行|开户银行|生产厂家|厂家|厂商|制造商|承运商|户名)$)"},
     Entity::Organization, is_company},
    {Regex{UR"(地址|住址|住所|地点|坐落|位置|籍贯)"}, Entity::Location, is_address},
    {Regex{UR"(电话|手机|传真|联系方式)"}, Entity::PhoneNumber, is_code},
    {Regex{UR"(身份证|证件号)"}, Entity::ChinaIdCard, is_code},
    {Regex{UR"([账帐]号|[账帐]户|卡号)"}, Entity::BankAccount, is_code},
    {Regex{UR"(信用代码|税号|识别号|(?:合同|证书|订单|项目)编号|[单证]号)"}, Entity::Nrp, is_code},
    {Regex{UR"(编号$|登录号|登记号|注册号|序列号|^IMO)"}, Entity::Nrp, is_catalogue_code},
    {Regex{UR"(金额|[单总合报]价|价[格款]|[万(]元|出资额|租金|工资|费用|[运学]费|本金|利息)"}, Entity::Money,
     is_figure},
};

using Headings = std::multimap<std::size_t, const Column*>;  // by the index of the cell

// A row of headings has no figures in it.
Headings headings_of(TextView row, const Ranges& cells) {
  Headings headings;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const Text cell = compact(slice(row, cells[i]));
    // One figure, code or colon disqualifies the whole row, even if other cells look like
    // headings.
    if (is_figure(cell) || is_code(cell) || contains(cell, U":")) return {};
    for (const Column& column : COLUMNS) {
      // There is no break, so a cell may get several columns: 户名 stands for a person and for an
      // organization. The multimap keeps equal keys in the order of insertion, which is that of
      // COLUMNS.
      if (length(cell) <= LONGEST_HEADING && column.heading.found_in(cell)) headings.emplace(i, &column);
    }
  }
  return headings;
}

}  // namespace

Spans recognize_table_columns(TextView text) {
  Spans spans;
  Headings headings;
  std::size_t width = 0;
  for (const Range line : split_ranges(text, U"\n")) {
    if (line.empty()) continue;
    const TextView row = slice(text, line);
    const Ranges cells = split_ranges(row, U"\t");
    // A line without a tab ends the table, while an empty line was skipped above and does not.
    if (cells.size() < 2) headings.clear();
    // Rows as wide as the current headings are read as data. A row of another width either brings
    // new headings or is skipped with the old ones kept, so `cells[index]` below stays within the
    // row.
    if (cells.size() >= 2 && (headings.empty() || cells.size() != width)) {
      if (Headings fresh = headings_of(row, cells); !fresh.empty()) {
        headings = std::move(fresh);
        width = cells.size();
      }
      continue;
    }
    for (const auto& [index, column] : headings) {
      const Range cell = trim_range(text, cells[index].shifted(line.start));
      // Columns sharing a cell come one after another, so a look at the last span is enough to let
      // the first that fits win.
      const bool taken = !spans.empty() && spans.back().range() == cell;
      if (!taken && column->holds(slice(text, cell))) spans.push_back({cell, column->entity, LIKELY});
    }
  }
  return spans;
}

}  // namespace velmora::recognizers
