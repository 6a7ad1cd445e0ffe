#include "core/anonymization/recognizers/person_names.h"

#include "base/regex.h"
#include "core/anonymization/recognizers/company_names.h"

namespace velmora::recognizers {
namespace {

constexpr TextView SURNAMES =
    U"王李张刘陈杨黄赵吴周徐孙马朱胡郭何林罗高郑梁谢宋唐许韩邓冯曹彭曾肖田董潘袁蔡蒋余于杜叶程魏苏吕丁任卢姚沈钟姜崔谭陆范汪"
    U"廖石金韦贾夏付方邹熊白孟秦邱侯江尹薛闫段雷龙黎史陶贺毛郝顾龚邵万覃武钱戴严欧莫孔向常汤康易乔赖文施洪辛柯庄温牛樊葛邢安"
    U"齐伍庞颜倪聂章鲁岳翟殷詹申耿关兰焦俞左柳甘祝包宁尚符舒阮纪梅童凌毕单季裴霍涂成苗谷盛曲翁冉骆蓝路游靳管柴蒙鲍华喻祁蒲房"
    U"滕屈饶解牟艾尤阳时穆农司卓古吉缪简车项连芦麦褚娄窦戚岑景党宫费卜冷晏席卫米柏宗瞿桂全佟应臧闵苟邬边卞姬师和仇栾隋商刁沙"
    U"荣巫寇桑郎甄丛仲虞敖巩明佘池查麻苑迟邝官封谈匡鞠惠荆乐冀郁胥南班储原栗燕楚鄢劳谌奚皮粟冼蔺楼盘满闻位厉伊仝区郜海阚花权"
    U"强帅屠豆朴盖练廉禹井祖漆巴丰支卿国狄平计索宣晋相初门云容敬来扈晁芮都普阙浦戈伏鹿薄邸雍辜羊阿乌母裘亓修邰赫杭况那宿鲜印"
    U"逯隆茹诸战慕危玉银亢嵇公哈湛宾戎勾茅利於呼居揭干但尉冶斯元束檀衣信展阴昝智幸奉植衡富尧闭由傅萧阎贝钮尉凤水濮宓郗荀慎"
    U"詹裴仰秋暴符蓬宦寿通扶堵宰郦璩步弘殳沃蔚越夔厍融訾空毋乜养须蒯后红竺逄桓益習习言涂商牧佴伯墨谯笪年爱陳張劉楊黃趙吳鄭謝";

const Lexicon COMPOUND_SURNAMES{
    UR"(
欧阳 司马 上官 诸葛 东方 皇甫 尉迟 公孙 慕容 长孙 宇文 司徒 司空 夏侯 令狐 端木 轩辕 南宫 西门 独孤 闻人 赫连 澹台 申屠 太史
钟离 濮阳 淳于 单于 公冶 宗政 仲孙 万俟 呼延 百里 东郭 南门 拓跋 完颜 鲜于 闾丘 司寇 左丘 第五 梁丘 公羊 谷梁 乐正 歐陽)"};

// What fills a field of a form, or follows its label in a sentence, and is no name.
const Lexicon FORM_WORDS{
    UR"(
签字 签名 签章 盖章 公章 手印 日期 时间 地点 地址 住址 住所 电话 手机 传真 邮箱 邮编 职务 职位 职称 岗位 部门 性别 年龄 民族 姓名
名称 身份 身份证 证件 号码 账号 联系 方式 人员 代表 法人 法定 委托 代理 授权 负责 经办 同上 待定 暂无 不详 空缺 本人 全体 其他 以上
以下 如下 详见 另行 指定 变更 合计 小计 总计 备注 序号 金额 数量 单价 单位 项目 合同 协议 条款 内容 说明 标准 要求 信息 资格 证书
经理 总监 主管 主任 董事 监事 总经理 董事长 工程师 律师 先生 女士 会计 出纳 助理 秘书 专员 顾问 高级 管理 财务 技术 工作 应当 应在
应于 应按 应向 应对 有权 不得 必须 可以 同意 确认 承担 支付 方可 方面 方案 任何 任职 任期 任命 成员 成立 全部 全权 全面 安排 安全
明确 通知 通过 相关 相应 连带 计划 费用 权利 权限 义务 责任 文件 程序 管辖 申请 解除 解决 常驻 范围 包括 符合 许可 施工 周期 余款
原则 原件 时限 向其 由其 支持 宣布 公司 平台 居住 水电 印章 银行 年月日 年 月 日 人 的 无 略 男 女 等 及 或 与 为 是 了)"};

const Regex RE_TRANSCRIBED{UR"(\p{Han}{1,8}(?:·\p{Han}{1,8}){1,3})"};

}  // namespace

Offset surname_length(TextView text) {
  if (COMPOUND_SURNAMES.prefix_of(text) > 0) return 2;
  return !text.empty() && is_one_of(text.front(), SURNAMES) ? 1 : 0;
}

bool could_be_name(TextView text) {
  const Text name = compact(text);
  if (RE_TRANSCRIBED.matches(name)) return true;
  if (name.size() < 2 || name.size() > 4 || !std::ranges::all_of(name, is_han)) return false;
  return !FORM_WORDS.spells(name) && FORM_WORDS.prefix_of(name) < 2 && FORM_WORDS.suffix_of(name) < 2 &&
         ROLE_WORDS.prefix_of(name) == 0 && !is_generic_organization(name) && !contains(name, U"的");
}

bool looks_like_name(TextView text) {
  const Text name = compact(text);
  const Offset surname = surname_length(name);
  const Offset given = length(name) - surname;
  return could_be_name(name) && (contains(name, U"·") || (surname > 0 && given >= 1 && given <= 2));
}

}  // namespace velmora::recognizers
