/*
 * Runs MaskingHub from contract to masked text with the arbiter switched on and a scripted server
 * behind it. The rules propose spans, the model's reply releases, retags or adds some, and the
 * tests read the result off the text, the mapping and the warnings.
 */
#include <gmock/gmock.h>

#include "core/anonymization/masking_hub.h"
#include "support/arbiter_model.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const FlatText CONTRACT{
    U"联系人：张伟，电话：13812345678。\n本合同于2024年3月5日签订。\n乙方交付看板，看板须按期上线。"};

TEST(ArbiterPipeline, DropsRetagsAndAddsOverBothProtocols) {
  const MaskingHub hub;
  // The outcome has to be the same whichever protocol carries the reply.
  for (const char* provider : {"ollama", "compatible"}) {
    test::ChatServer server;
    // Two rulings must have no effect: the release of the phone number, which isn't the model's to
    // give, and the find that doesn't occur in the contract.
    server.script(
        {test::model_rules({{U"2024年3月5日", false}, {U"张伟", true, U"机构"}, {U"13812345678", false}},
                           {{U"看板", U"产品"}, {U"并不存在", U"人名"}})});
    test::enable_arbiter(server.url("/v1"), provider);
    std::vector<double> fractions;

    const MaskedText masked = hub.mask(
        CONTRACT, {.progress = [&](double fraction, const auto&) { fractions.push_back(fraction); }});

    EXPECT_EQ(
        to_utf8(masked.text),
        "联系人：[机构1]，电话：[电话1]。\n本合同于2024年3月5日签订。\n乙方交付[产品1]，[产品1]须按期上线。");
    EXPECT_EQ(masked.mapping,
              (Mapping{{U"[机构1]", U"张伟"}, {U"[电话1]", U"13812345678"}, {U"[产品1]", U"看板"}}));
    // A find of the model is also recognised in other text, such as a file name.
    EXPECT_EQ(masked.originals.find(U"看板.docx").size(), 1);
    EXPECT_THAT(masked.warnings, testing::IsEmpty());
    EXPECT_TRUE(std::ranges::is_sorted(fractions));

    hub.mask(CONTRACT);
    // Three runs make two requests, as switching the arbiter off for a call overrides the
    // settings.
    hub.mask(CONTRACT, {.use_arbiter = false});
    EXPECT_EQ(server.requests().size(), 2);
  }
}

TEST(ArbiterPipeline, AShortFindIsNotMaskedAsAPieceOfAnotherWord) {
  test::ChatServer server;
  server.script({test::model_rules({}, {{U"高峰", U"人名"}, {U"Li", U"人名"}})});
  test::enable_arbiter(server.url());
  // Has the model asked even about a segment where the rules propose nothing.
  arbiter::update_config_fields({{"recover_in_empty_segments", true}});

  EXPECT_EQ(to_utf8(MaskingHub().mask({U"须避开高峰期。见：高峰，Li，License。"}).text),
            "须避开高峰期。见：[姓名1]，[姓名2]，License。");
}

TEST(ArbiterPipeline, AFailingModelLeavesTheRulesResultAndAWarning) {
  const MaskingHub hub;
  // Taken before the arbiter is enabled, so it is the result of the rules alone.
  const MaskedText by_rules = hub.mask(CONTRACT);
  test::ChatServer server;
  server.script({test::ChatAnswer::raw(429)});
  test::enable_arbiter(server.url());

  const MaskedText masked = hub.mask(CONTRACT);

  EXPECT_EQ(to_utf8(masked.text), to_utf8(by_rules.text));
  EXPECT_THAT(masked.warnings, ElementsAre(HasSubstr("HTTP 429")));
}

}  // namespace
}  // namespace velmora
