/*
 * Judges by spelling alone whether a short text can be a person's name or a brand. could_be_name
 * is the loosest test for persons; looks_like_name and sounds_like_name both include it and ask
 * for more, the one for a surname, the other also for usual given-name characters. These three
 * compact the text first, so padded names pass, while sounds_like_brand takes its text as it
 * stands.
 */
#include "core/anonymization/recognizers/person_names.h"

#include "base/regex.h"
#include "core/anonymization/recognizers/company_names.h"

namespace velmora::recognizers {
namespace {

// Looked up one character at a time, so the order is free. 和, 于 and 时 are here too, though they
// are mostly function words; a caller that reads running text has to rule them out itself.
constexpr TextView SURNAMES =
    U"王李张刘陈杨黄赵吴周徐孙马朱胡郭何林罗高郑梁谢宋唐许韩邓冯曹彭曾肖田董潘袁蔡蒋余于杜叶程魏苏吕丁任卢"
    U"姚沈钟姜崔谭陆范汪廖石金韦贾夏付方邹熊白孟秦邱侯江尹薛闫段雷龙黎史陶贺毛郝顾龚邵万覃武钱戴严欧莫孔向"
    U"常汤康易乔赖文施洪辛柯庄温牛樊葛邢安齐伍庞颜倪聂章鲁岳翟殷詹申耿关兰焦俞左柳甘祝包宁尚符舒阮纪梅童凌"
    U"毕单季裴霍涂成苗谷盛曲翁冉骆蓝路游靳管柴蒙鲍华喻祁蒲房滕屈饶解牟艾尤阳时穆农司卓古吉缪简车项连芦麦褚"
    U"娄窦戚岑景党宫费卜冷晏席卫米柏宗瞿桂全佟应臧闵苟邬边卞姬师和仇栾隋商刁沙荣巫寇桑郎甄丛仲虞敖巩明佘池"
    U"查麻苑迟邝官封谈匡鞠惠荆乐冀郁胥南班储原栗燕楚鄢劳谌奚皮粟冼蔺楼盘满闻位厉伊仝区郜海阚花权强帅屠豆朴"
    U"盖练廉禹井祖漆巴丰支卿国狄平计索宣晋相初门云容敬来扈晁芮都普阙浦戈伏鹿薄邸雍辜羊阿乌母裘亓修邰赫杭况"
    U"宿鲜印逯隆茹诸战慕危玉银亢嵇哈湛宾戎勾茅利於呼居揭干尉冶斯元束檀衣信展阴昝智幸奉植衡富尧闭由傅萧阎贝"
    U"钮凤水濮宓郗荀慎仰秋暴蓬宦寿扶堵宰郦璩步弘殳沃蔚夔厍融訾毋乜蒯红竺逄桓習习言牧佴伯墨谯笪陳張劉楊黃趙"
    U"吳鄭謝弓密承台校恽綦";

// Serves both persons and brands: a character added here widens sounds_like_name and
// sounds_like_brand alike.
constexpr TextView GIVEN_NAME_CHARACTERS =
    U"一丁万世业东中丰丹丽久义之乐书乾云亚亦亨京亭亮亿仁仓仕仙仪仲伊众伟传伦伯佐佑佩佳侃依侠俊保信俭倩健儒"
    U"允元兆先光克全兰兴兵典冉军农冠冬冰冲凌凡凤凯刚创初利剑力功加劲勇勋勤升卉华卓南博卫卿厚友双发可叶吉君"
    U"启和哲唯善喜嘉园国圆圣坚坤坪城培基堂增士壮声夏大天太夫奇奎奕好如妍妙妮姗姝姣姿威娅娇娜娟娣娥娴婉婕婧"
    U"婵婷媚媛嫣子孝孟学宁宇守安宏宗定宜宝宣宥宪家宸容宽宾寅富寒寿小少尔尚尧山岑岚岩岭岳峥峰峻崇嵩巍川巧帅"
    U"帆希常平年广庆庭康廉延廷建开弈弘弦强弼彤彦彩彪彬彭影得微德徽心志忠念怀思怡恒恩恬恭恺悦情惠慈慎慧懿成"
    U"战才扬承拓招振捷政敏敬文斌斐斯新方旋旗旦旭旺昀昂昆昊昌明易昕星映春昭昱显晋晏晓晔晖晗晟晨普景晴晶智暄"
    U"曦曼月朋朔朗望朝木本朵权村来杨杭杰松林果枝枫柏柯柱柳标栋树根桂桃桐桥梁梅梓梦棠森楚楠榕槐欢欣歆正武毅"
    U"毓民水永汇汉汝江沁沂沅沐沙沛河治泉波泰泽洁洋洛津洪洲济浩浪海涛润涵淇淑淞淮淳淼清渊湘源溢溪滔满滢滨滩"
    U"漠漫潇潮澄澜濛瀚灏灵灿炎炜炫炯炳烁烈烨焕焱然煊煌煜照熙燊燕燮爱爽献玄玉玥玮环玲珂珉珊珍珠珺琛琦琨琪琬"
    U"琰琳琴琼瑄瑛瑜瑞瑶瑾璇璋璐璞璟甜生甫田申畅畏登白百皎皓盈益盛盟盼真睿矗知石砚砥硕碧磊礼祖祥祯祺禄福禧"
    U"禹禾秀秉秋科秦程稼穆穗穹立竞章竣童端竹笑笙筠筱素紫红纪纯纶细绍绚继绮维缘缨罡美群羽翀翊翎翔翠翰翱翼耀"
    U"聆联聪肇育胜腾臣臻舒舜舟航良艳艺艾芃芊芝芬芮花芳芷芸芹苏苑苓苗若英茁茂茉茗茜茵茹荃荣荷莉莎莘莲莹菁菊"
    U"菡菲萌萍萧萱葆葵蓉蓓蔓蔚蕊蕙蕾薇薪虎虹蛟蝶衡裕裴西言誉诗诚语诺谦豪豫贝贞财贤贵贻赋赞超越跃路轩轲辅辉"
    U"辕辰达迅运进远连迪逊通逢逸道遥邦邺郁野金鑫钊钟钢钦钧钰钺铁铃铎铖铨铭银锋锐锡锦锴镇镜长闯闻阔阳隆雁雄"
    U"雅雨雪雯雷霁霄霆震霏霖霜霞露霸青靓靖静靳韦韬音韵韶顺顿颂颐颖颜风飞香馥馨驰驹骁骏骐骞高魁鲁鲲鲸鸣鸿鹏"
    U"鹤麒麟黎鼎齐龄龙";

// Each entry must have two characters, because surname_length returns a fixed 2 for a hit.
const Lexicon COMPOUND_SURNAMES{
    UR"(
欧阳 司马 上官 诸葛 东方 皇甫 尉迟 公孙 慕容 长孙 宇文 司徒 司空 夏侯 令狐 端木 轩辕 南宫 西门 独孤 闻人
赫连 澹台 申屠 太史 钟离 濮阳 淳于 单于 公冶 宗政 仲孙 万俟 呼延 百里 东郭 南门 拓跋 完颜 鲜于 闾丘 司寇
左丘 第五 梁丘 公羊 谷梁 乐正 歐陽)"};

// What fills a field of a form, or follows its label in a sentence, and is no name.
const Lexicon FORM_WORDS{
    UR"(
签字 签名 签章 盖章 公章 手印 日期 时间 地点 地址 住址 住所 电话 手机 传真 邮箱 邮编 职务 职位 职称 岗位
部门 性别 年龄 民族 姓名 名称 身份 身份证 证件 号码 账号 联系 方式 人员 代表 法人 法定 委托 代理 授权
负责 经办 同上 待定 暂无 不详 空缺 本人 全体 其他 以上 以下 如下 详见 另行 指定 变更 合计 小计 总计 备注
序号 金额 数量 单价 单位 项目 合同 协议 条款 内容 说明 标准 要求 信息 资格 证书 经理 总监 主管 主任 董事
监事 总经理 董事长 工程师 律师 先生 女士 会计 出纳 助理 秘书 专员 顾问 高级 管理 财务 技术 工作 应当
应在 应于 应按 应向 应对 有权 不得 必须 可以 同意 确认 承担 支付 方可 方面 方案 任何 任职 任期 任命 成员
成立 全部 全权 全面 安排 安全 明确 通知 通过 相关 相应 连带 计划 费用 权利 权限 义务 责任 文件 程序 管辖
申请 解除 解决 常驻 范围 包括 符合 许可 施工 周期 余款 原则 原件 时限 向其 由其 支持 宣布 公司 平台 居住
迟延 承继 双方 年度 承诺 店长 产权 股权 开发 制定 商定 确定 原定 成本 文本 范本 文书 通知书 广大 强大
万一 付清 权益 全程 全年 成果 安保 安宁 文明 利益 利润 信誉 信义 信用 公平 公正 公益 全国 国家 国民 年初
明细 包含 水平 高新 高达 通道 通风 融通 连续 农民 农业 商业 行业 金融 现金 保密 保真 相邻 项下 计量 单方
车辆 房东 时长 南方 东南 东北 西南 全景 原先 万元 余元 美元 承运 承建 印发 宣传 扶持 谈判 满意 公民 初步
印鉴 水电 印章 银行 年月日 年 月 日 人 的 无 略 男 女 等 及 或 与 为 是 了)"};

const Regex RE_TRANSCRIBED{UR"(\p{sc=Han}{1,8}(?:·\p{sc=Han}{1,8}){1,3})"};

// True for an empty text, so callers check the length as well.
bool is_chosen(TextView characters) {
  return std::ranges::all_of(characters, [](char32_t c) { return is_one_of(c, GIVEN_NAME_CHARACTERS); });
}

}  // namespace

Offset surname_length(TextView text) {
  // Compound surnames go first: 欧 is also a simple surname, and 欧阳 would else count as 1.
  if (COMPOUND_SURNAMES.prefix_of(text) > 0) return 2;
  return !text.empty() && is_one_of(text.front(), SURNAMES) ? 1 : 0;
}

bool could_be_name(TextView text) {
  const Text name = compact(text);
  // Comes before the limit on length, which 约翰·史密斯 with its six characters and a dot would fail.
  if (RE_TRANSCRIBED.matches(name)) return true;
  if (name.size() < 2 || name.size() > 4 || !std::ranges::all_of(name, is_han)) return false;
  // One form character at either end is allowed, two are not: 李月 gets past the three form tests,
  // but 张经理 fails on its suffix 经理. spells also catches texts made up wholly of form words, such
  // as 日月, where each end matches only one character.
  return !FORM_WORDS.spells(name) && FORM_WORDS.prefix_of(name) < 2 && FORM_WORDS.suffix_of(name) < 2 &&
         ROLE_WORDS.prefix_of(name) == 0 && !is_generic_organization(name) && !contains(name, U"的");
}

bool looks_like_name(TextView text) {
  const Text name = compact(text);
  const Offset surname = surname_length(name);
  const Offset given = length(name) - surname;
  // 王磊 divides into 1 and 1, 欧阳建国 into 2 and 2. 欧阳 alone leaves no given name and fails. A name
  // with a middle dot needs no surname.
  return could_be_name(name) && (contains(name, U"·") || (surname > 0 && given >= 1 && given <= 2));
}

bool sounds_like_name(TextView text) {
  const Text name = compact(text);
  // With three characters the first counts as a surname even if it is not listed. Two characters
  // need a listed one, and four a compound one, since at most two may remain for the given name.
  const Offset surname = std::max<Offset>(surname_length(name), name.size() == 3);
  const TextView given = slice_from(name, surname);
  return surname > 0 && (given.size() == 1 || given.size() == 2) && is_chosen(given) && could_be_name(name);
}

bool sounds_like_brand(TextView text) {
  // Only a whole form word is refused: 文明 fails, 文明华 passes. There is no upper limit on length.
  return text.size() >= 2 && is_chosen(text) && !FORM_WORDS.contains(text);
}

}  // namespace velmora::recognizers
