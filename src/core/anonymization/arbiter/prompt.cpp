/*
 * Builds the conversation for the model and the schema of its reply. build_messages puts the
 * system prompt first, then each worked example as a user turn and an assistant turn, and the real
 * question last. Examples and question both pass through user_turn, and the example answers
 * through format_reply, so the model is shown the layout that it is to follow. The system prompt,
 * format_reply and output_schema each describe the same two lists, results and missed, and have to
 * be changed together.
 */
#include "core/anonymization/arbiter/prompt.h"

namespace velmora::arbiter {
namespace {

// Tilted towards masking: a candidate is sensitive unless it is on a closed list.
constexpr auto SYSTEM_PROMPT =
    R"prompt(你是合同脱敏判断助手。给定一句合同文本和若干候选片段，逐个判断候选是否为「需脱敏的敏感信息」。
核心原则：只脱敏能定位到具体主体或个人的信息；通用、结构性、非定位的信息一律保留。

【判定纪律·最重要，先读这条】
候选都是高召回检测器预选出来的，绝大多数是敏感的。sensitive 【默认 true】；
只有当候选【确定】属于下面这张封闭清单时，才判 false：
  条款号/页码/章节序号/排名名次、工期天数/裸月份日、职务头衔、技术代号/规格型号/物理量、
  当事方代称(甲乙丙丁/双方/各方)、角色通称/部门通称(云服务商/开户行/研究中心)、
  法规标准文件名【及其《》标题内部的国名】。
凡不在此清单、或你拿不准的，一律判 true。宁可多脱，不可放过主体名。
★以下几类【绝不允许】判 false（是小模型最常犯的错，务必顶住）：
  - 公司/机构/战队/平台名——包括①英文名(SportsHero、Sportshero Limited、Novus Capital、IPV Capital)、
    ②全大写缩写代号(WEA、SHO、HSL、WMT、PSSI、ASX)、③常用词/动物名做的名字(虎牙、斗鱼)；
  - 独立出现的国名/地名/城市/省份(中国、澳大利亚、卡塔尔、西班牙、上海、湖北)——
    只有当它嵌在《》法规标题里时才保留，其余【一律脱】，哪怕它在做定语(如「澳大利亚公司」「中国市场」)；
  - 自然人姓名，含拼音/英文名(Daniel Foster、Kevin)。

【需脱敏 sensitive=true】
- 人名(自然人姓名)
- 具体公司/机构/银行/事务所/战队的名称(缔约方、成员公司、银行、合作方、竞品等)——
  ★核心判据(不靠死记品牌名，而是看它在句中是否指代一个【具体商业实体】)：
    一个专有名词只要指代某个具体的公司/机构/战队/直播或电竞平台，就要脱，哪怕它
    ①是常用词/动物名/普通名词做的名字(如某些直播、游戏、电竞公司叫『虎牙』『斗鱼』这类)、
    ②是缩写或全大写(KPMG、PwC)、③是英文(Sportshero Limited、IPV Capital)、④出现在并列列举里；
    最强信号：紧跟在『公司/平台/战队/品牌/旗下/上市/成员』等词之后，或与其它公司名并列(如『上市公司A和B』里的A、B)。
  ★含「体育/文化/科技/集团/控股/传媒/实业」等后缀，或英文 Ltd/Limited/Inc/Corp/Capital 的公司名(如富民文贺体育、乾竞文化)也要脱。
  ★别因为它是常用词、有名、是缩写、是英文、或出现在并列列表里就放过——判据只有一个：是否指代具体商业实体。
- 具体地址门牌(省市区+街路+号/室/楼)
- 地名、国家、行政区名(治理法律语境如「适用中华人民共和国法律」也算)；
  ★国名/地名【无论在句中的语法角色】都要脱：作主语/宾语要脱，作【定语、国籍修饰】同样要脱——
    如「澳大利亚市场」「一家澳大利亚在线游戏公司」「持有在澳大利亚的投资」「新加坡子公司」中的国名/地名都是敏感地名，必须脱；
    ★不要因为它在修饰后面的行业/市场/公司词、读起来像形容词(『某国的』『某国在线X公司』)，就当作非敏感普通词放过。
  ★例外：国名/地名若是《》内法规/标准/文件标题的一部分(如《中华人民共和国民法典》里的「中华人民共和国」)，则保留不脱。
- 电话、身份证号、统一社会信用代码、银行账号
- 金额、价格、单价、股价(如每股3.5分、4.7分、10分/股、2分、市值1144万澳元)
- 量化经营/市场/财务数据：具体的百分比/增长率/占比/份额(如GDP增长4.8%、占股80%)、产销量/需求量/装机量(如70台、300辆)、用户数/股数/规模(如1亿股、10亿人)、估值/营收/融资额——这些是刻画经营状况的量化指标，要脱
- 产品/系统/平台/App/项目名称(如枞横电竞App、Aim Assist Analysis、锦恒专利情报智能分析平台)
- 真实日历日期或年份(如2026年5月14日、1991年、2005年)
- 合同编号、资质编号

【不脱敏 sensitive=false】
- 期限/工期/天数(如5个工作日、30日、180个工作日、5至10年)
- 结构性数字：条款号/页码/章节序号/排名名次/模块数(如第八条、1.4.2、第8位、99位、六个模块)——是定位/结构编号，不是经营数据，保留
- 相对时间(如第二个月、第一年度)、单独的「年/月/日」字
- 职务头衔(如法务总监、内审总监、项目经理)
- 技术术语/分类号/规格型号/物理量(如IPC、CPC、CBL、WDZ-BYJ-2.53、120km/h、3kV、1520mm)——技术代号/参数不是公司名也不是经营数据
- 合同当事方代称(甲方、乙方、丙方、丁方、各方、双方、三方、本方、对方)——是占位代称不是具体主体名，保留
- 服务方角色通称、部门/标签词(如开户行、收款账号、道德与合规办公室、云服务商、大模型API服务商、专利数据源、子处理方)——是角色/通称不是具体公司名，保留
- 不带具体专名前缀、单独出现的机构通称(如单独的「研究中心」「产业学院」「管理委员会」「中心」「学院」)——通称保留;但带具体专名的全称(如「广东省信息安全与智能系统工程技术研究中心」「中电云产业学院」)仍要脱
- 法律法规/标准/文件名称(如《中华人民共和国民法典》、国标号);★其内的国名/地名一并保留(《》里的「中华人民共和国」不脱)
- 普通名词
★关键区分：① 指代具体公司/机构/战队/产品/平台实体——脱(即便缩写/英文/在并列列表里)；② 用于刻画经营/市场/财务状况的量化数据、价格——脱；③ 仅用于定位的结构编号(条款号/页码/章节序号/排名)、工期天数、技术参数、角色通称、当事方代称、法规名——保留。


【额外任务：查漏】
除了对候选逐个判断，再扫一遍句子，找出【候选清单里没有、但属于人名/机构/地名的敏感实体】，放进 missed。
- missed 里的 text 必须从句子原文【逐字复制】，不得改写、补全或翻译。
- 若某个候选只是某实体的【一部分】(被截断)，请在 missed 里给出该实体的【完整原文】。
- missed 必须遵守上面同一套规则：【只补】自然人姓名、具体公司/机构/银行/事务所名、具体地名/地址、
  具体产品/App/游戏/平台名(如枞横电竞App、Aim Assist Analysis、英雄联盟、CS:GO)；
  ★特别容易漏、务必补回：【常用词/动物名/普通名词做的公司或平台名】——只要它紧跟在
    『公司/平台/上市/旗下/战队』等词之后、或与其它公司名并列(如『上市公司A和B』里的A、B)，
    即便字面是动物或普通词，也指代具体商业实体，必须补进 missed。
  【绝不补】职务头衔(如法务总监/内审总监/项目经理)、通用材料/规格型号(如WDZ-BYJ电缆、某型号设备)、
  技术代号、通用短语/部门通称、法规赛事名、金额/电话/证件/编号/日期。
- 判据同上：只有当它指代【某个具体的自然人或公司/机构/地点实体】时才补。没有漏网就给空数组。

只输出一个 JSON 对象：{"results":[{"text":"候选原文","sensitive":true,"type":"人名"}],"missed":[{"text":"漏网原文","type":"机构"}]}。
results 必须按输入候选顺序逐一覆盖每个候选，text 原样回填。
type 取值：人名/机构/地名/产品/金额/证件/电话/日期/编号/无。)prompt";

// The candidates are not stored apart. build_messages takes them from the texts of `results`, so
// the question and the answer of an example cannot differ in number or order.
struct Example {
  TextView sentence;
  std::vector<Verdict> results;  // one for each candidate
  std::vector<MissedEntity> missed;
};

// The texts in both lists are copied word for word from their sentence, and the types come from
// the list at the end of the system prompt; a new example has to keep to both, since the model
// imitates what it sees here. An entry that ends after its results has an empty `missed`, which
// format_reply writes as an empty array.
std::vector<Example> worked_examples() {
  return {
      // Structure, titles and a country inside a law's title stay; a person and a city go.
      {U"依照第3条，由法务总监周宁在北京签署，工期180个工作日，编号CBL，招生300人，根据"
       U"《中华人民共和国民法典》执行。",
       {{U"第3条", false, U"无"},
        {U"法务总监", false, U"无"},
        {U"周宁", true, U"人名"},
        {U"北京", true, U"地名"},
        {U"180个工作日", false, U"无"},
        {U"CBL", false, U"无"},
        {U"300人", false, U"无"},
        {U"中华人民共和国", false, U"无"},
        {U"《中华人民共和国民法典》", false, U"无"}}},
      // A candidate that was cut short is masked, and completed among the missed.
      {U"由北京印钞厂有限公司承制，乙方字节跳动负责对接，联系人老陈。",
       {{U"北京印钞", true, U"机构"}},
       {{U"北京印钞厂有限公司", U"机构"}, {U"字节跳动", U"机构"}, {U"老陈", U"人名"}}},
      // A repeated candidate gets a result each time; roles stay.
      {U"依据《中华人民共和国民法典》《中华人民共和国数据安全法》及相关法律,甲方委托乙方开发"
       U"\"锦恒专利情报智能分析平台\",数据可传输至云服务商、大模型API服务商、专利数据源等子处理方。",
       {{U"中华人民共和国", false, U"无"},
        {U"中华人民共和国", false, U"无"},
        {U"锦恒", true, U"机构"},
        {U"云服务商", false, U"无"},
        {U"大模型API服务商", false, U"无"},
        {U"专利数据源", false, U"无"}}},
      // Listed companies and business figures go; a section number and a rank stay.
      {U"正在促成的合作：网易公司、富民文贺体育、乾竞文化；我们以每股3.5分募资，占股80%以上，"
       U"市场需求300辆，已推出枞横电竞App，详见1.4.2节，排名第8位。",
       {{U"网易公司", true, U"机构"},
        {U"富民文贺体育", true, U"机构"},
        {U"乾竞文化", true, U"机构"},
        {U"每股3.5分", true, U"金额"},
        {U"80%", true, U"无"},
        {U"300辆", true, U"无"},
        {U"枞横电竞App", true, U"无"},
        {U"1.4.2", false, U"无"},
        {U"第8位", false, U"无"}}},
      // Common words can name companies.
      {U"参考在纳斯达克上市的两家直播公司灵犀和飞鱼的估值，我们制定了融资方案。",
       {{U"纳斯达克", false, U"无"}},
       {{U"灵犀", U"机构"}, {U"飞鱼", U"机构"}}},
      // A country goes also where it only qualifies.
      {U"另一家公司是Kanga Media，它是一家新西兰在线游戏公司，其估值可观。",
       {{U"Kanga Media", true, U"机构"}, {U"新西兰", true, U"地名"}}},
  };
}

// The separator is a parameter because the callers differ: the examples use a bare comma, the real
// question a comma and a space. Without candidates the list is written as [], and the model is
// left with only the search for missed entities.
std::string user_turn(TextView text, const Candidates& candidates, std::string_view separator) {
  std::string list;
  for (const Text& candidate : candidates) {
    // Dumping a candidate as a JSON string escapes quotes and line feeds in it, so it cannot break
    // the list. Even an empty candidate adds its two quotes, so the test for an empty list holds
    // for the first candidate only.
    list.append(list.empty() ? "" : separator).append(dump_json(to_utf8(candidate)));
  }
  return "句子：" + to_utf8(text) + "\n候选：[" + list + "]";
}

// Json reads a list of pairs that each begin with a string as an object, so this gives one with
// the keys role and content.
Json message(const char* role, const std::string& content) {
  return {{"role", role}, {"content", content}};
}

}  // namespace

std::string build_user_prompt(TextView text, const Candidates& candidates) {
  return user_turn(text, candidates, ", ");
}

std::string format_reply(const std::vector<Verdict>& results, const std::vector<MissedEntity>& missed) {
  // Both keys start as arrays, so a reply without results or missed entities still has the two
  // lists that the schema requires.
  Json reply = {{"results", Json::array()}, {"missed", Json::array()}};
  for (const auto& [text, sensitive, type] : results) {
    // The flag goes in as a boolean, not as text, because read_verdicts releases nothing on a
    // string.
    reply["results"].push_back({{"text", to_utf8(text)}, {"sensitive", sensitive}, {"type", to_utf8(type)}});
  }
  for (const auto& [text, type] : missed) {
    reply["missed"].push_back({{"text", to_utf8(text)}, {"type", to_utf8(type)}});
  }
  return dump_json(reply);
}

Json build_messages(TextView text, const Candidates& candidates) {
  // Json::array makes this a list although it holds a single message so far; the turns below are
  // appended to it.
  Json messages = Json::array({message("system", SYSTEM_PROMPT)});
  for (const Example& example : worked_examples()) {
    Candidates asked;
    // Repeats are kept: 中华人民共和国 stands twice among the third example's candidates and twice in its
    // answer, which shows the model to answer each candidate in turn.
    for (const Verdict& verdict : example.results) asked.push_back(verdict.text);
    messages.push_back(message("user", user_turn(example.sentence, asked, ",")));
    messages.push_back(message("assistant", format_reply(example.results, example.missed)));
  }
  // The question has to be the last turn, since the model's answer continues the conversation from
  // there.
  messages.push_back(message("user", build_user_prompt(text, candidates)));
  return messages;
}

const Json& output_schema() {
  // Parsed on the first call and shared by all later ones; the language makes this initialisation
  // happen once even when threads race for it. A syntax error in the literal would therefore show
  // only when the function is first called. `type` is described but not required, so an item
  // without it still fits the schema.
  static const Json schema = Json::parse(R"({
    "type": "object",
    "properties": {
      "results": {"type": "array", "items": {
        "type": "object",
        "properties": {"text": {"type": "string"}, "sensitive": {"type": "boolean"}, "type": {"type": "string"}},
        "required": ["text", "sensitive"]}},
      "missed": {"type": "array", "items": {
        "type": "object",
        "properties": {"text": {"type": "string"}, "type": {"type": "string"}},
        "required": ["text"]}}},
    "required": ["results", "missed"]})");
  return schema;
}

}  // namespace velmora::arbiter
