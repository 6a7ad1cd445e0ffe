/*
 * Measures and strips the Chinese place names at the head of a text. The central step takes one
 * place at a time: a listed name with an optional rank behind it or, on request, a district known
 * by its pattern alone. Stripping repeats that step until nothing more matches, and the last test
 * asks whether this used up the whole text.
 */
#include "core/anonymization/recognizers/places.h"

#include "base/regex.h"
#include "core/anonymization/recognizers/lexicon.h"

namespace velmora::recognizers {
namespace {

const Lexicon PLACES{
    UR"(
中华人民共和国 中国 北京 天津 上海 重庆 河北 山西 辽宁 吉林 黑龙江 江苏 浙江 安徽 福建 江西 山东 河南
湖北 湖南 广东 海南 四川 贵州 云南 陕西 甘肃 青海 台湾 内蒙古 广西 西藏 宁夏 新疆 香港 澳门 石家庄 唐山
秦皇岛 邯郸 邢台 保定 张家口 承德 沧州 廊坊 衡水 雄安 太原 大同 阳泉 长治 晋城 朔州 晋中 运城 忻州 临汾
吕梁 呼和浩特 包头 乌海 赤峰 通辽 鄂尔多斯 呼伦贝尔 巴彦淖尔 乌兰察布 沈阳 大连 鞍山 抚顺 本溪 丹东 锦州
营口 阜新 辽阳 盘锦 铁岭 葫芦岛 长春 四平 辽源 通化 白山 松原 白城 延边 哈尔滨 齐齐哈尔 鸡西 鹤岗 双鸭山
大庆 伊春 佳木斯 七台河 牡丹江 黑河 绥化 南京 无锡 徐州 常州 苏州 南通 连云港 淮安 盐城 扬州 镇江 泰州
宿迁 昆山 江阴 常熟 张家港 太仓 宜兴 杭州 宁波 温州 嘉兴 湖州 绍兴 金华 衢州 舟山 台州 丽水 义乌 慈溪
余姚 诸暨 海宁 桐乡 乐清 合肥 芜湖 蚌埠 淮南 马鞍山 淮北 铜陵 安庆 黄山 滁州 阜阳 宿州 六安 亳州 池州
宣城 福州 厦门 莆田 三明 泉州 漳州 南平 龙岩 宁德 晋江 南昌 景德镇 萍乡 九江 新余 鹰潭 赣州 吉安 宜春
抚州 上饶 济南 青岛 淄博 枣庄 东营 烟台 潍坊 济宁 泰安 威海 日照 临沂 德州 聊城 滨州 菏泽 郑州 开封 洛阳
平顶山 安阳 鹤壁 新乡 焦作 濮阳 许昌 漯河 三门峡 南阳 商丘 信阳 周口 驻马店 武汉 黄石 十堰 宜昌 襄阳
鄂州 荆门 孝感 荆州 黄冈 咸宁 随州 恩施 长沙 株洲 湘潭 衡阳 邵阳 岳阳 常德 张家界 益阳 郴州 永州 怀化
娄底 广州 韶关 深圳 珠海 汕头 佛山 江门 湛江 茂名 肇庆 惠州 梅州 汕尾 河源 阳江 清远 东莞 中山 潮州 揭阳
云浮 顺德 南宁 柳州 桂林 梧州 北海 防城港 钦州 贵港 玉林 百色 贺州 河池 崇左 海口 三亚 儋州 成都 自贡
攀枝花 泸州 德阳 绵阳 广元 遂宁 内江 乐山 南充 眉山 宜宾 广安 达州 雅安 巴中 资阳 西昌 贵阳 六盘水 遵义
安顺 毕节 铜仁 昆明 曲靖 玉溪 保山 昭通 丽江 普洱 临沧 大理 西双版纳 拉萨 日喀则 昌都 林芝 西安 铜川
宝鸡 咸阳 渭南 延安 汉中 榆林 安康 商洛 兰州 嘉峪关 金昌 白银 天水 武威 张掖 平凉 酒泉 庆阳 定西 陇南
西宁 海东 银川 石嘴山 吴忠 固原 中卫 乌鲁木齐 克拉玛依 吐鲁番 哈密 昌吉 喀什 伊犁 阿克苏 石河子 台北
高雄 浦东 中华民国 民国 新北 桃园 台中 台南 基隆 新竹 嘉义 宜兰 花莲 台东 屏东 彰化 南投 云林 苗栗 澎湖 金门
九龙 新界)"};

// 市 is no rank before 场 or 政, so 上海市场 yields the 2 characters of 上海, not 3.
const Regex RE_RANK{UR"(省|市(?!场|政)|(?:壮族|回族|维吾尔)?自治区|特别行政区|新区)"};

// 吴中区, 安吉县, 苏州工业园区
const Regex RE_DISTRICT{
    UR"([\p{sc=Han}]{1,3}?(?<!社|小|园|校|厂|片|景|地|湾)[区县市](?!场|政|块)|工业园区|(?:高新|)"
    UR"(经济)(?:技术)?(?:产业)?(?:开发)?区)"};

}  // namespace

Offset leading_place_length(TextView text, bool districts) {
  const Offset name = PLACES.prefix_of(text);
  if (name == 0) return districts ? RE_DISTRICT.match(text).range().length() : 0;
  // The rank is sought right behind the name, but its end counts from the start of `text`: 江苏省
  // gives 3.
  const Match rank = RE_RANK.match(text, name);
  return rank ? rank.end() : name;
}

TextView without_leading_places(TextView text) {
  while (const Offset size = leading_place_length(text, true)) text.remove_prefix(size);
  return text;
}

bool is_only_places(TextView text) {
  // Empty text needs its own test, since stripping nothing from it would also leave it empty.
  return !text.empty() && without_leading_places(text).empty();
}

}  // namespace velmora::recognizers
