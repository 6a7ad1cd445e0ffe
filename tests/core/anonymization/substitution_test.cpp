/*
 * Follows marked spans to the final text: number_spans assigns the placeholders, and substitute
 * puts them in, masks values found after labels and returns text, mapping and edits. The shared
 * helper compares both text and mapping, so the order of the mapping entries counts too. Other
 * tests hand in ready placeholders or none, or look at caption masking on its own.
 */
#include "core/anonymization/substitution.h"

#include <gtest/gtest.h>

#include "core/anonymization/labels/caption_values.h"
#include "core/anonymization/numbering.h"
#include "core/anonymization/spreading.h"
#include "support/marked.h"

namespace velmora {
namespace {

struct Case {
  std::string_view marked;
  std::string_view masked;
  // Left empty, it demands an empty mapping, so a case without it also checks that no original was
  // recorded.
  std::string_view mapping = {};  // each placeholder and its original, run together
};

void expect_substituted(std::initializer_list<Case> cases, Language language = Language::Zh) {
  for (const Case& c : cases) {
    const auto [text, spans] = test::parse_marked(c.marked);
    const MaskedText result = substitute({text, {}}, number_spans(text, spans, language), language);
    Text mapping;
    for (const auto& [placeholder, original] : result.mapping) mapping += placeholder + original;
    EXPECT_EQ(to_utf8(result.text), c.masked);
    EXPECT_EQ(to_utf8(mapping), c.mapping) << c.marked;
  }
}

TEST(Substitution, NumbersLabeledAddressesFirstAndKeepsTheMappingInStep) {
  // The labelled address gets number 1 although 上海 stands before it, and its second spelling with
  // a blank shares that number but keeps its own mapping entry. In the next row the source already
  // contains [地址1], so numbering starts at 2 to keep the two apart.
  expect_substituted({
      {"⟦上海|GPE⟧\n地址：北京市建国路1号  邮编：100 020\n住所：\n北京市 建国路1号",
       "[地址2]\n地址：[地址1]  邮编：[地址3]\n住所：\n[地址1]",
       "[地址2]上海[地址1]北京市建国路1号[地址3]100 020[地址1]北京市 建国路1号"},
      {"见[地址1]、⟦上海|GPE⟧\n地址：北京市建国路，邮编：100020", "见[地址1]、[地址3]\n地址：[地址2]",
       "[地址3]上海[地址2]北京市建国路，邮编：100020"},
      {"地址：详见合同附件\n公司地址：北京市朝阳区", "地址：详见合同附件\n公司地址：北京市朝阳区"},
  });
  // Six blanks in brackets are masked as an address and five are not; the masked gap adds nothing
  // to the mapping.
  expect_substituted({{"⟦上海|GPE⟧注册地址为 [      ]，法定地址为[     ]",
                       "[ADDRESS1]注册地址为[ADDRESS2]，法定地址为[     ]", "[ADDRESS1]上海"}},
                     Language::En);
}

TEST(Substitution, MasksLabeledValuesWhereverTheyStand) {
  // A value found after its label is masked elsewhere too, but 100000件 is a quantity and gets
  // stars. 待定 is masked after its label and left alone later in the sentence.
  expect_substituted({
      {"传真：---，传真：010-12345678", "传真：---，传真：[电话1]", "[电话1]010-12345678"},
      {"⟦95588|PHONE_NUMBER⟧客服热线：95588\t传真：\t010-1234\t2024",
       "[电话1]客服热线：[电话1]\t传真：\t[电话2]\t2024", "[电话1]95588[电话2]010-1234"},
      {"传真：010-1234 ⟦Ann|PERSON⟧", "传真：[电话1] [姓名1]", "[电话1]010-1234[姓名1]Ann"},
      {"汇至招商银行。\n开户行：招商银行  账号：⟦6222|BANK_ACCOUNT⟧  开户行：平安银行 户名：",
       "汇至[机构1]。\n开户行：[机构1]  账号：[银行账号1]  开户行：[机构2] 户名：",
       "[机构1]招商银行[银行账号1]6222[机构2]平安银行"},
      {"邮编：100000\n北京 100000，100000件", "邮编：[地址1]\n北京 [地址1]，******件", "[地址1]100000"},
      {"开户行：待定，其余待定", "开户行：[机构1]，其余待定", "[机构1]待定"},
  });
}

TEST(Substitution, LeavesAFormThatIsNotFilledIn) {
  for (const std::string_view form :
       {"服务热线：    \n传真：   Email：", "开户行：\n第五条 违约责任", "开户行：______  账号：",
        "开户行：    银行帐号：", "地址：\n电话号码：", "地址：    邮编：    账号：", "开户行：n/a"}) {
    expect_substituted({{form, form}});
  }
}

TEST(Substitution, NumbersEachPostalCodeAfterItsUnitAddress) {
  const auto [text, spans] =
      test::parse_marked("单位地址：⟦甲|GPE⟧ 邮编：100000 邮编：100001\n⟦乙|GPE⟧ 邮编：200000");
  const SubstitutedText before(text, number_spans(text, spans, Language::Zh));
  // Masking the captions adds the postcodes and numbers again in text order, so 乙, the second
  // marked span, ends up as [地址4].
  const SubstitutedText after(
      text, labels::mask_caption_value_text_parts(before, split_ranges(text, U"\n"), Language::Zh));
  EXPECT_EQ(to_utf8(after.text()), "单位地址：[地址1] 邮编：[地址2] 邮编：[地址3]\n[地址4] 邮编：[地址5]");
}

TEST(Substitution, RepairsOnlyWhatTheSourceSaid) {
  // A restored original leaves the mapping, but the others keep their numbers: 瑞典 stays [地址2] with
  // no [地址1] left.
  expect_substituted({
      {"本协议受⟦芬兰|GPE⟧法律管辖\n本协议受⟦瑞典|GPE⟧法律管辖",
       "本协议受芬兰法律管辖\n本协议受[地址2]法律管辖", "[地址2]瑞典"},
      {"在中国⟦上海|GPE⟧进行仲裁；该仲裁将在⟦芬兰|GPE⟧的⟦赫尔辛基|GPE⟧进行",
       "在中国[地址1]进行仲裁；该仲裁将在芬兰的赫尔辛基进行", "[地址1]上海"},
      {"⟦Ann|PERSON⟧: x ⟦Title|PERSON⟧ : y", "[姓名1]: x Title : y", "[姓名1]Ann"},
      {" ⟦复飞|PERSON⟧ \n由⟦复飞|PERSON⟧签署", " 复飞 \n由[姓名1]签署", "[姓名1]复飞"},
      {"顶⟦12|PERSON⟧厘、第2⟦版|DATE_TIME⟧、6.⟦6|DATE_TIME⟧到货检验", "顶12厘、第2版、6.6到货检验"},
      {"One (⟦1) year|DATE_TIME⟧ from; by ⟦ABC|ORGANIZATION⟧ of this Agreement",
       "One (1) year from; by ABC of this Agreement"},
  });
}

TEST(Substitution, EditsOnlyPlaceholdersAndDigitsAndTellsCellsApart) {
  const FlatText source{U"王\n磊付3.5万元\n2024\t3台\n1200\t王磊\n1200",
                        {{{10, 14}, true}, {{15, 17}, true}, {{18, 22}, false}, {{23, 25}, false}}};
  // The placeholders come in out of order, yet the edits are sorted by start and count positions
  // in the source, not in the masked text. 1200 is starred in its cell but kept at the end, which
  // lies outside the cells.
  const MaskedText result = substitute(source, {{{23, 25}, U"[姓名1]"}, {{0, 3}, U"[姓名1]"}}, Language::Zh);
  EXPECT_EQ(to_utf8(result.text), "[姓名1]付*.*万元\n2024\t*台\n****\t[姓名1]\n1200");
  const Edits expected{{{0, 3}, U"[姓名1]"}, {{4, 5}, U"*"},      {{6, 7}, U"*"},
                       {{15, 16}, U"*"},     {{18, 22}, U"****"}, {{23, 25}, U"[姓名1]"}};
  EXPECT_TRUE(result.edits == expected);
}

TEST(Substitution, AFillerAfterALabelIsNoOriginalToLookForElsewhere) {
  const FlatText source{U"开户行：待定\n开户行：以发票为准\n开户行：招商银行\n传真：N/A\n传真：XXXX-XXXX"};
  const KnownOriginals originals = spread_originals(substitute(source, {}, Language::Zh).mapping);

  const Edits found = originals.find(source.text);
  // Stops the test here if nothing was found, since found[0] below would then read past the end.
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(to_utf8(slice(source.text, found[0])), "招商银行");
}

}  // namespace
}  // namespace velmora
