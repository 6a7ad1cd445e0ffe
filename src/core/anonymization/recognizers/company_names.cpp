/*
 * Sorts the words a company name is built from into lists and uses them to tell a brand from mere
 * description. The same raw lists feed several lexicons in different mixes, so one new word can
 * change several answers at once. A name made up wholly of listed words counts as generic, and
 * short_names_of relies on that test to drop beginnings that hold no brand. The functions keep no
 * state beyond these constant lexicons and patterns.
 */
#include "core/anonymization/recognizers/company_names.h"

#include "base/regex.h"
#include "core/anonymization/recognizers/places.h"

namespace velmora::recognizers {
namespace {

constexpr TextView LEGAL_FORM_LIST =
    UR"(
有限公司 有限责任公司 股份有限公司 股份公司 合伙企业 合伙企业(有限合伙) 合伙企业(普通合伙) (有限合伙)
(普通合伙) (特殊普通合伙) (个体工商户) 株式会社 专业合作社)";

constexpr TextView KIND_LIST =
    UR"(
公司 集团 总公司 分公司 支公司 事务所 律所 律师行 银行 分行 支行 营业部 分理处 信用社 信用合作联社 农商行
合作社 办事处 代表处 大学 学院 学校 中学 小学 幼儿园 医院 卫生院 诊所 研究院 研究所 设计院 科学院 实验室
中心 协会 商会 学会 基金会 联合会 委员会 仲裁委 仲裁院 管委会 村委会 居委会 法院 检察院 公证处 政府
派出所 交易所 出版社 报社 电视台 旅行社 厂 局 分局 厅 商行 商店 经营部 门市部 服务部 工作室 酒店 宾馆
饭店 餐厅 超市 药房 店 农场 养殖场 俱乐部 博物馆 图书馆 检测站 监督站 完小 卫生室 面馆 饭馆 茶馆 餐馆
搅拌站 加油站 服务站 货运部 批发部 车队 施工队 联络处)";

// Goes into GENERIC_WORDS, AFTER_BRAND and TRADE_WORDS alike: a word added here can no longer pass
// for a brand, and end_of_company_words will step over it.
constexpr TextView TRADE_LIST =
    UR"(
科技 技术 信息 网络 软件 数据 智能 数字 数码 电子 微电子 半导体 光电 光学 通信 通讯 电信 计算机 互联网
物联网 云计算 系统 集成 自动化 机器人 仪器 仪表 精密 精工 机械 机电 电气 电器 电机 电缆 线缆 设备 装备
器材 器械 重工 工业 制造 模具 五金 轴承 汽车 汽配 零部件 配件 船舶 航空 航天 轨道 交通 材料 新材料 新材
建材 金属 钢铁 钢材 钢结构 铝业 矿业 煤业 煤炭 石油 石化 化工 化学 塑料 塑胶 橡胶 玻璃 陶瓷 水泥 混凝土
涂料 纸业 木业 包装 印刷 印务 纺织 服装 服饰 鞋业 家具 家居 家纺 家电 照明 能源 新能源 电力 光伏 风电
储能 电池 燃气 热力 水务 水利 环保 环境 节能 生态 园林 绿化 农业 农牧 农产品 林业 牧业 渔业 种业 养殖
种植 食品 饮料 乳业 酒业 茶业 粮油 生鲜 冷链 餐饮 医药 制药 药业 医疗 生物 健康 医学 养老 建设 建筑 建工
工程 市政 路桥 安装 装饰 装修 幕墙 消防 勘察 设计 规划 监理 造价 招标 房地产 地产 房产 置业 置地 物业
开发 经纪 贸易 商贸 工贸 经贸 科贸 进出口 商业 商务 电子商务 电商 百货 连锁 销售 供应链 物流 运输 货运
航运 海运 快递 速运 仓储 港务 代理 投资 资本 创投 创业 股权 基金 资产 控股 实业 产业 发展 金融 证券 期货
信托 保险 财产 人寿 担保 融资 租赁 保理 小额贷款 典当 财务 咨询 顾问 管理 企业 服务 人力资源 劳务 派遣
律师 会计师 税务师 评估 检测 检验 认证 知识产权 文化 传媒 传播 广告 影视 影业 娱乐 体育 教育 培训 旅游
文旅 会展 策划 创意 营销 品牌 办公 用品 制品 产品 安防 保安 保洁 清洁 国际 股份 动力 精细 日化 化妆品
运营 研发)";

constexpr TextView ROLE_LIST =
    UR"(
甲方 乙方 丙方 丁方 戊方 双方 三方 各方 一方 对方 我方 贵方 己方 他方 第三方 第三人 买方 卖方 供方 需方
守约方 违约方 披露方 接收方 出租方 承租方 转让方 受让方 委托方 受托方 发包方 承包方 许可方 采购方 供货方
服务方 投资方 担保方 借款方 出借方 合作方 买受人 出卖人 出租人 承租人 发包人 承包人 分包人 委托人 受托人
借款人 贷款人 出借人 保证人 担保人 抵押人 抵押权人 出质人 质权人 债权人 债务人 托运人 承运人 收货人
招标人 投标人 中标人 采购人 监理人 当事人 申请人 被申请人 原告 被告 供应商 经销商 代理商 承包商 分包商
业主 客户 用户 股东 员工 劳动者 用人单位 单位 目标公司 标的公司 项目公司 上市公司 子公司 母公司 本公司
我公司 贵公司 该公司 我司 贵司 本所 本行 我行 本院 全资 关联方 联合体 开户行 开户 户名 名称 全称 附件
董事会 监事会 股东会 股东大会 货代 船代)";

// What narrows a kind of body without naming one.
constexpr TextView QUALIFIER_LIST =
    UR"(
地 系 义务 用工 一人 存续 继续 移动 合一 实收 新增 目标 标的 履约 保证金 变更 类型 为 由 内 性 户外 注册
工厂 乡镇 指 本 该 贵 我 各 其 某 此 分 子 总 母 新 原 的 及 和 与 或 部 处 科 室 组 会 所 院 站 级 市
区 县 省 工 门 司 行 一家 上述 其他 任何 有关 相关 当地 所在地 住所地 指定 所属 下属 上级 关联 独立 专业
专门 正规 合法 国家 国有 全国 地方 中央 境内 境外 国内 外资 人民 中级 高级 基层 最高 管辖 仲裁 争议 劳动
人事 调解 公安 税务 工商 海关 行政 司法 市场 监督 监管 质量 安全 卫生 财政 审计 社会 保障 社保 公积金
住房 不动产 登记 交易 结算 采购 公共 资源 政务 机构 机关 部门 组织 团队 小组 工会 有限 责任 合伙 合资
合作 参股 收款 付款 贷款 经办 托管 承兑 施工 生产 加工 维修 售后 客服 呼叫 配送 成本 项目 评标 评审 战略
薪酬 提名 考核 执行 鉴定 中介 法务 行业 定点 三甲 公立 高等 职业 购物 会议 活动 中华人民共和国 国务院
中国人民银行 银行间 同业 拆借 证监会 中国证监会 中国证券监督管理委员会 银保监会 总局 人大 常委会
代表大会 常务 央行 资质 原厂 整车 发电 污水 处理 供电 私人 公众 豁免 业务 经理 主管 总监 秘书 船技 机务
海务 私募 公募 沪深 持牌 度假 常驻 婚姻 应 第一审 第二审 一审 二审)";

const Lexicon GENERIC_WORDS{LEGAL_FORM_LIST, KIND_LIST, TRADE_LIST, ROLE_LIST, QUALIFIER_LIST};
// Leaves out kinds and trades, so 香港私人有限责任公司 is mere description while the 科技 in 香港科技有限公司 keeps
// that one from being so.
const Lexicon LEGAL_DESCRIPTION{LEGAL_FORM_LIST, QUALIFIER_LIST};
const Lexicon AFTER_BRAND{LEGAL_FORM_LIST, TRADE_LIST, U"公司 集团 银行 事务所 商行 厂 酒店 工作室 经营部"};

// The lookbehind keeps the form from being the tail of a longer word, as inc is in Zinc.
const Regex RE_LATIN_LEGAL_FORM_AT_END{concat(UR"((?<![\p{Latin}0-9]))", LATIN_LEGAL_FORM, UR"(\.?$)")};
const Regex RE_BRACKETED{UR"(\([^()]{1,12}\))"};
// Northwind of Northwind Trading Co., Ltd.
const Regex RE_ENGLISH_NAME{
    UR"((?:(?:Shanghai|Beijing|Tianjin|Shenzhen|Chongqing|Qingdao|Ningbo|Xiamen|Wuhan|Chengdu|)"
    UR"(Nanjing|Dalian|Dongguan|Foshan|Wuxi|Jiangsu|Zhejiang|Guangdong|Shandong|[A-Z][a-z]+zhou|)"
    UR"(Hong Kong|China|The) )?([A-Z][A-Za-z]{3,20})[ ,].*)"
    UR"((?i:ltd|limited|inc|llc|llp|corp|corporation|gmbh|plc|ag|as|ab|oy|kg|b\.v|s\.a|holdings|group)\.?)"};
// Alone, these would match ordinary English. Hong is here because Hong Kong ABC Ltd has a brand
// too short for the pattern, which then falls back to taking Hong as the brand.
const Lexicon COMMON_FIRST_WORDS{
    U"Global International General National United American Pacific First Advanced Digital Bank "
    U"Company Hong North South East West Blue Green Golden Great Smart Asia Data"};

constexpr Offset LONGEST_SHORT_NAME = 8;

}  // namespace

// The extern declarations in the header give these constants external linkage; without them a
// const at namespace scope would be local to its file.
const Lexicon LEGAL_FORMS{LEGAL_FORM_LIST};
const Lexicon KINDS_OF_BODY{KIND_LIST};
const Lexicon TRADE_WORDS{TRADE_LIST};
// Kept apart from TRADE_LIST, not derived from it: 钢构 and 城投 stand only here, 销售 and 管理 only
// there.
const Lexicon CLOSING_TRADES{
    UR"(
科技 电子 电气 电器 光电 软件 网络 数据 智能 通信 精工 精密 机械 机电 重工 五金 汽车 汽配 新材 建材 钢铁
钢构 矿业 化工 石化 纸业 木业 纺织 服饰 家居 家具 能源 新能源 电力 动力 环保 园林 农业 牧业 食品 乳业
酒业 茶业 粮贸 医药 制药 药业 医疗 生物 建工 建设 建筑 路桥 装饰 监理 地产 置业 置地 物业 城投 贸易 商贸
工贸 物流 货运 快递 速运 航运 资本 创投 控股 实业 股份 证券 信托 传媒 影业 文旅 教育 陶瓷 门窗 汽修 租赁
担保 保理 检测 餐饮 联运 广告 咨询 包装 印务 模具 涂料 线缆 照明 安防 材料 制造 管业 泵业 阀业 糖业 盐业
肉业 果业 米业 铝业 铜业 门业 鞋业 运业 林业 渔业 种业 化学 精细化学 科贸 经贸 电机 电缆 仪表 仪器 器械
轴承 船务 船舶 航空 光伏 储能 燃气 水务 玻璃 塑胶 橡胶 水泥 服装 家纺 饮品 粮油 生鲜 冷链 供应链 半导体
微电子 自动化 机器人 人力 劳务)"};
const Lexicon ROLE_WORDS{ROLE_LIST};

bool is_generic_organization(TextView name) {
  // Each of these would otherwise be spelled out by the lists, as in 工商|银行, and be lost as
  // generic.
  if (equals_any(name, {U"工商银行", U"农业银行", U"建设银行", U"交通银行"})) return false;
  return GENERIC_WORDS.spells(remove_chars(name, U" “”\"'、/"));
}

bool is_legal_form_description(TextView name) {
  const TextView rest = without_leading_places(name);
  // A place must really have been taken off the front, and a legal form must close the rest.
  return rest != name && LEGAL_FORMS.suffix_of(rest) > 0 && LEGAL_DESCRIPTION.spells(rest);
}

bool has_latin_legal_form(TextView name) {
  return RE_LATIN_LEGAL_FORM_AT_END.found_in(name);
}

std::vector<Text> short_names_of(TextView name) {
  const Text folded = to_half_width(name);
  if (const Match english = RE_ENGLISH_NAME.full_match(folded)) {
    if (COMMON_FIRST_WORDS.contains(english.text(1))) return {};
    return {Text(english.text(1))};
  }
  const Text plain = RE_BRACKETED.replace(compact(folded), U"");
  if (!contains_any(plain,
                    {U"公司", U"集团", U"合伙", U"事务所", U"厂", U"商行", U"工作室", U"经营部", U"合作社"}))
    return {};

  // Where the brand ends is not to be known, so every beginning of the name will do.
  const TextView core = without_leading_places(plain);
  std::vector<Text> names;
  // Stops short of the whole core, so a core of two characters or fewer gives nothing.
  for (Offset size = 2; size < std::min(length(core), LONGEST_SHORT_NAME + 1); ++size) {
    const TextView name = after(core, 0, size);
    // Three characters that open with a generic pair, such as 光电华 from 光电华星, would cut into what
    // follows the pair.
    if (is_generic_organization(name) || (size == 3 && is_generic_organization(after(core, 0, 2)))) continue;
    // Skips a beginning whose last character opens a listed word. From 华星光电科技有限公司, 华星光 is dropped
    // because 光电 starts at its end, while 华星 and 华星光电 stay.
    if (size > 2 && AFTER_BRAND.prefix_of(slice_from(core, size - 1)) > 1 && !AFTER_BRAND.suffix_of(name))
      continue;
    names.emplace_back(name);
    // The brand can follow a place that is not in the list: 金陵|栖岸|置业.
    const TextView brand = slice_from(name, 2);
    // Two characters for the place and two for the brand, with a trade word right behind. In
    // 华星光电|科技 the second pair is itself a trade, so 光电 is not added.
    if (size == 4 && TRADE_WORDS.prefix_of(slice_from(core, size)) > 0 && !is_generic_organization(brand)) {
      names.emplace_back(brand);
    }
  }
  return names;
}

Offset end_of_company_words(TextView text, Offset position) {
  // 华星|科技|公司 runs on to its end, but in 华星|销售|产品 only the sentence does.
  Offset next = position;
  while (const Offset size = AFTER_BRAND.prefix_of(slice_from(text, next))) {
    // A trade word only carries the search on; the first other word, such as 公司 or 集团, ends it.
    // Trade words with nothing to close them leave the position unmoved.
    const bool closes = !TRADE_WORDS.contains(after(text, next, size));
    next += size;
    if (closes) return next;
  }
  return position;
}

// Looks for the characters of `ending` in order, each search starting behind the last hit. For 重装
// the name is cut to 钧衡重型装备, 重 is found at 2 and 装 at 4, so it holds. A character that is missing
// sets `from` past the length and fails the test.
bool abbreviates(TextView ending, TextView name) {
  name = slice(name, 0, find(name, U"有限").value_or(length(name)));
  Offset from = 0;
  return std::ranges::all_of(ending, [&](const char32_t& c) {
    from = find(name, {&c, 1}, from).value_or(length(name)) + 1;
    return is_han(c) && from <= length(name);
  });
}

}  // namespace velmora::recognizers
