// The law, the forum and the territory of a contract, and the public bodies whose rules or rates it cites:
// none of them tells who the parties are or where they live.
#include "core/anonymization/rules/entity_scope/entity_scope.h"

namespace velmora::rules {
namespace {

// The items of a list before or after a place: 在|中国大陆、|香港|及澳门|转售.
constexpr TextView ITEMS_BEFORE = UR"((?:\p{Han}{1,10}[、,及和与或])*)";
constexpr TextView ITEMS_AFTER = UR"((?:[、,及和与或]\p{Han}{1,10}?)*?)";

// 适用爱尔兰|法律, 受香港|特别行政区法律管辖, 依中国|税法, 遵守美国|出口管理条例; not 依照开曼群岛|法律设立.
// Without the verb that makes it the law of the contract (德国|的法律) a country stays masked, as other
// background is.
const Regex RE_LAW_BEFORE{concat(UR"((?:适用|受|依|依照|依据|按照|根据|遵守|服从|以))", ITEMS_BEFORE, U"$")};
const Regex RE_LAW_AFTER{
    concat(U"^", ITEMS_AFTER,
           UR"((?:特别行政区|州|省)?的?(?:税|证券|公司|合同|民|劳动|出口管理|出口管制|知识产权|著作权)?)"
           UR"((?:法律(?!设立|成立|注册|组建|登记|正式|合法|有效|并)|法(?![律院人学定])|条例))")};
// 欧洲|专利, 中国|发明专利: the office that granted it.
const Regex RE_PATENT_AFTER{UR"(^(?:发明|实用新型|外观设计)?专利(?![局号权人]))"};
// 仲裁地为|新加坡, 仲裁地点在|深圳
const Regex RE_SEAT_BEFORE{
    concat(UR"((?:仲裁地点?|开庭地点?|仲裁庭所在地)(?:为|是|在|:)?)", ITEMS_BEFORE, U"$")};
// 提交伦敦|仲裁. The place where an arbitration is held in running text (在北京仲裁) stays masked, as a bare
// city does.
const Regex RE_ARBITRATION_AFTER{UR"(^(?:进行)?仲裁)"};
const Regex RE_BEFORE_ARBITRATION{UR"(提交$)"};
// 出口至|欧洲经济区, 在中国大陆、|香港|及澳门转售; not 在阿联酋|的独家代理, which says where a party works.
const Regex RE_DESTINATION_BEFORE{concat(UR"((?:出口至|出口到|销往|运往|进口至))", ITEMS_BEFORE, U"$")};
const Regex RE_TERRITORY_BEFORE{concat(UR"((?:在|于))", ITEMS_BEFORE, U"$")};
const Regex RE_TRADE_AFTER{
    concat(U"^", ITEMS_AFTER, UR"((?:地区|境内|区域|市场)?(?:内|范围内)?(?:转售|销售|经销|分销|发行|推广))")};

const Regex RE_IDENTITY_CARD_AFTER{UR"(^(?:特别行政区|特區|特区)?(?:永久性?)?(?:居民)?身份[证證])"};
const Regex RE_PLACE_NAME{UR"(^\p{Han}{2,8}$)"};

// 香港法院, 第一审管辖法院; not 香港高等法院 nor 海淀区人民法院, which name one court.
const Regex RE_COURTS_OF{
    UR"(^(?<place>\p{Han}{0,6}?)(?:特别行政区)?(?:各级|有管辖权的?|第[一二]审|[一二]审|管辖)*法院$)"};
const Regex RE_ONE_COURT{
    UR"((?:人民|中级|高级|高等|最高|地方|初级|区域|海事|知识产权|互联网|金融|铁路|[区县市镇]$))"};

// 国际商会《见索即付保函统一规则》, the rules of the ICC.
const Regex RE_RULE_MAKER{
    UR"((?:国际商会|联合国国际贸易法委员会|国际海事组织|国际标准化组织|国际咨询工程师联合会|世界银行|)"
    UR"(国际货币基金组织|国际航空运输协会|波罗的海国际航运公会|伦敦海事仲裁员协会|国际掉期与衍生工具协会)$)"};
// 香港银行同业|拆息, 欧洲中央银行|基准利率: a benchmark, not a lender.
const Regex RE_RATE_SETTER{UR"((?:银行同业|同业|中央银行|央行|联邦储备(?:委员会|系统)?|储备银行)$)"};
const Regex RE_RATE_AFTER{
    UR"(^(?:同业)?(?:拆息|拆借利率|拆放利率|基准利率|再贴现率|隔夜利率|报价利率|利率))"};

}  // namespace

bool is_cn_place_of_law_forum_or_territory(const Mention& mention) {
  return (RE_LAW_BEFORE.found_in(mention.left) && RE_LAW_AFTER.matches_start(mention.right)) ||
         RE_PATENT_AFTER.matches_start(mention.right) || RE_SEAT_BEFORE.found_in(mention.left) ||
         (RE_BEFORE_ARBITRATION.found_in(mention.left) &&
          RE_ARBITRATION_AFTER.matches_start(mention.right)) ||
         RE_DESTINATION_BEFORE.found_in(mention.left) ||
         (RE_TERRITORY_BEFORE.found_in(mention.left) && RE_TRADE_AFTER.matches_start(mention.right));
}

bool is_cn_place_of_an_identity_card(const Mention& mention) {
  return RE_PLACE_NAME.matches(mention.name) && RE_IDENTITY_CARD_AFTER.matches_start(mention.right);
}

bool is_cn_courts_of_a_place(TextView name) {
  const Match courts = RE_COURTS_OF.match(name);
  return courts && !RE_ONE_COURT.found_in(courts.text(U"place"));
}

bool is_cn_public_rule_maker_or_rate_setter(const Mention& mention) {
  const TextView right = trim_left(mention.right);
  return (RE_RULE_MAKER.found_in(mention.name) && (right.starts_with(U'《') || right.starts_with(U'<'))) ||
         (RE_RATE_SETTER.found_in(mention.name) && RE_RATE_AFTER.matches_start(right));
}

}  // namespace velmora::rules
