/*
 * Holds two constant tables of unit words, one of Chinese words and symbols and one of English
 * words, and joins them into a single list on request. unit_patterns.cpp turns that list into one
 * alternation, sorted by length and matched in any case, so an entry may stand anywhere and may be
 * the beginning of another: 元/吨 is still tried before 元. Entries are escaped there, so characters
 * such as / and · stand for themselves. 方, 核, 路, 基 and 付 are absent as words of their own; they
 * have patterns with a lookahead, and listed here they would match inside 2方案 or 4核心.
 */
#include "core/anonymization/quantity/unit_words.h"

namespace velmora::quantity {
namespace {

// Some entries only look alike: μm and µm, km/h and km／h.
// clang-format off
constexpr TextView CHINESE_AND_SYMBOL_UNIT_WORDS[] = {
    U"兆瓦时", U"千瓦时", U"平方千米", U"平方公里", U"平方米", U"立方米", U"万美元", U"亿美元", U"百分号",
    U"摄氏度", U"半年度", U"工作日", U"自然月", U"毫米", U"厘米", U"分米", U"公顷", U"课时", U"学时", U"台班",
    U"工时", U"人月", U"人次", U"人天", U"万元", U"亿元", U"万吨", U"港币", U"日元", U"英镑", U"欧元",
    U"美元", U"勒克斯", U"欧姆", U"季度", U"年度", U"学期", U"学年", U"学分", U"轮次", U"批次", U"场次",
    U"版本", U"系列", U"阶段", U"步骤", U"环节", U"流程", U"工序", U"工位", U"产线", U"编组", U"小时",
    U"分钟", U"毫升", U"千克", U"公里", U"千米", U"千伏", U"千瓦", U"兆瓦", U"系统", U"模块", U"节点",
    U"端口", U"通道", U"㎡", U"m²", U"m2", U"mm", U"cm", U"dm", U"km", U"ml", U"kg", U"m", U"kg/m²", U"kg/m2",
    U"kg/m", U"g/cm³", U"g/cm3", U"cm³", U"cm3", U"mm²", U"mm2", U"m³", U"吨/年", U"km/h", U"km／h", U"m/s",
    U"cm/s", U"mm/s", U"m/min", U"r/min", U"L/min", U"L/s", U"ml/min", U"GWh", U"MWh", U"kWh", U"Gbps",
    U"Mbps", U"Kbps", U"kbps", U"bps", U"GHz", U"MHz", U"kHz", U"Hz", U"MPa", U"kPa", U"hPa", U"mbar", U"Pa",
    U"MW", U"GW", U"kW", U"kV", U"MV", U"mV", U"mAh", U"μm", U"µm", U"um", U"nm", U"mg", U"μg", U"°C", U"℃",
    U"TB", U"GB", U"MB", U"KB", U"kcal", U"大卡", U"千卡", U"ppm", U"ppb", U"rpm", U"V", U"W", U"A", U"mA",
    U"kA", U"Ω", U"t", U"lux", U"lx", U"寸", U"尺", U"里", U"延米", U"海里", U"链", U"公斤", U"斤", U"头",
    U"桶", U"卷", U"标准煤", U"吨标煤", U"吨煤", U"吨公里", U"集装箱", U"印张", U"桌次", U"毫秒", U"微秒",
    U"纳秒", U"赫兹", U"土方", U"平方", U"标方", U"万方", U"工日", U"转/分", U"转/秒", U"mol/L", U"Pa·s",
    U"N·m", U"Nm³", U"Nm3", U"人/天", U"人·天", U"元/吨", U"元/kWh", U"元/度", U"m³/h", U"m³/s", U"吨/日",
    U"吨/天", U"吨／年", U"kcal/h", U"樘窗", U"门课", U"线对", U"标箱", U"基点", U"份额", U"曝光", U"点击",
    U"厘", U"樘", U"桩", U"孔", U"跨", U"丛", U"株", U"床", U"例", U"剂", U"贴", U"题", U"道", U"TEU", U"芯",
    U"QPS", U"TPS", U"账号", U"许可", U"BP", U"股", U"手", U"斗", U"石", U"两", U"扎", U"捆", U"打", U"令",
    U"桌", U"CPM", U"CPV", U"mol", U"GJ", U"MJ", U"N", U"cP", U"μs", U"ns", U"ms", U"丈", U"轴", U"票",
    U"平米", U"立方", U"U", U"万", U"个", U"只", U"台", U"套", U"组", U"对", U"张", U"本", U"辆", U"艘",
    U"架", U"列", U"座", U"席", U"间", U"室", U"区", U"栋", U"幢", U"处", U"站", U"层", U"门", U"房", U"扇",
    U"面", U"口", U"眼", U"把", U"支", U"根", U"箱", U"包", U"袋", U"瓶", U"盒", U"种", U"类", U"部", U"副",
    U"双", U"幅", U"联", U"枚", U"粒", U"颗", U"块", U"片", U"段", U"字", U"版", U"档", U"星", U"局", U"盘",
    U"件", U"批", U"次", U"天", U"日", U"号", U"月", U"年", U"秒", U"元", U"%", U"％", U"份", U"项", U"条",
    U"款", U"章", U"节", U"册", U"篇", U"页", U"行", U"倍", U"成", U"折", U"‰", U"度", U"米", U"克", U"吨",
    U"升", U"亩", U"坪", U"匹", U"瓦", U"伏", U"安", U"岁", U"磅", U"g", U"L", U"人", U"万余人", U"余万人", U"余人",
    U"余名", U"余户", U"余项", U"余件", U"余个", U"余套", U"余台", U"余家", U"余张", U"余册", U"余条", U"名",
    U"位", U"家", U"户", U"班", U"队", U"遍", U"回", U"场", U"顿", U"趟", U"旬", U"轮", U"期", U"届", U"季",
    U"级", U"下", U"点", U"分", U"周",
};

// Singular and plural need an entry each. The pattern allows no Latin letter after a unit, so with
// "day" alone "5 days" would not match at all. A phrase needs its own entry too, since nothing but
// blanks may stand between number and unit: "5 business days" is not found through "days". Lower
// case is enough, as matching ignores case. An entry must not begin with a blank, because the
// pattern has already taken every blank before the unit and gives none back.
constexpr TextView ENGLISH_UNIT_WORDS[] = {
    U"square kilometers", U"square kilometres", U"square meters", U"square metres", U"square feet",
    U"square foot", U"cubic meters", U"cubic metres", U"cubic feet", U"business days", U"working days",
    U"calendar days", U"person-days", U"person-day", U"man-hours", U"man-hour", U"man-days", U"man-day",
    U"business day", U"working day", U"calendar day", U"kilometers", U"kilometres", U"centimeters",
    U"centimetres", U"millimeters", U"millimetres", U"kilograms", U"kilogram", U"percentages", U"percentage",
    U"minutes", U"minute", U"seconds", U"second", U"hours", U"hour", U"months", U"month", U"weeks", U"week",
    U"years", U"year", U"days", U"day", U"percent", U"pieces", U"piece", U"items", U"item", U"units", U"unit",
    U"sets", U"set", U"lots", U"lot", U"copies", U"copy", U"persons", U"person", U"people", U"employees",
    U"employee", U"users", U"user", U"instances", U"instance", U"licenses", U"license", U"permits", U"permit",
    U"acres", U"acre", U"tons", U"ton", U"pounds", U"pound", U"ounces", U"ounce", U"gallons", U"gallon",
    U"liters", U"litres", U"litre", U"liter", U"grams", U"gram", U"watts", U"watt", U"volts", U"volt",
    U"amps", U"amp", U"semesters", U"semester", U"quarters", U"quarter", U"sessions", U"session", U"rounds",
    U"round", U"cycles", U"cycle", U"pixels", U"pixel", U"lines", U"line", U"rows", U"row", U"columns",
    U"column", U"pages", U"page", U"floors", U"floor", U"seats", U"seat", U"beds", U"bed", U"rooms", U"room",
    U"mins", U"min", U"hrs", U"hr", U"secs", U"sec", U"wks", U"wk", U"mos", U"mo", U"yrs", U"yr",
};
// clang-format on

}  // namespace

// The caller gets a vector of its own and may sort or trim it, as unit_alternation does with its
// copy. The views inside point at string literals, so they stay valid after the vector is gone.
std::vector<TextView> default_unit_words() {
  std::vector<TextView> words(std::begin(CHINESE_AND_SYMBOL_UNIT_WORDS),
                              std::end(CHINESE_AND_SYMBOL_UNIT_WORDS));
  // A further table takes effect only once it is appended here. Where it goes does not matter, and
  // a word listed twice merely adds an alternative that finds nothing new.
  words.insert(words.end(), std::begin(ENGLISH_UNIT_WORDS), std::end(ENGLISH_UNIT_WORDS));
  return words;
}

}  // namespace velmora::quantity
