/*
 * Runs the recognition engine from text to entity spans, partly with the bundled model and partly
 * with a scripted one. HanlpPipeline splits the text into sentences, hands them to a Model in
 * batches and shifts the ranges it gets back to positions in the whole text. ScriptedModel
 * replaces the network where a test needs odd labels, ranges or too few answers. The remaining
 * tests cover damaged model files, the vocabulary and the cutting of sentences.
 */
#include <gmock/gmock.h>

#include "base/error.h"
#include "core/nlp/hanlp_pipeline.h"
#include "core/nlp/sentences.h"
#include "core/nlp/vocabulary.h"
#include "support/marked.h"

namespace velmora::nlp {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// A token for each character, and the same entities in every sentence.
struct ScriptedModel : Model {
  ScriptedModel(std::vector<NamedEntity> entities, std::size_t answers)
      : entities(std::move(entities)), answers(answers) {}

  ModelOutput run(std::span<const TextView> sentences) const override {
    ModelOutput output;
    // With answers below the number of sentences the output comes out short, which is how a test
    // leaves a sentence unanswered.
    for (const TextView sentence : sentences.first(std::min(answers, sentences.size()))) {
      auto& tokens = output.tokens.emplace_back();
      for (Offset i = 0; i < length(sentence); ++i) tokens.push_back({after(sentence, i, 1)});
      output.entities.push_back(entities);
    }
    return output;
  }

  std::vector<NamedEntity> entities;
  std::size_t answers;
};

TEST(Engine, FindsEntitiesWhateverTheThreadsAndBatches) {
  // The emoji checks that offsets count whole characters, and the spaced name that a match may run
  // across blanks.
  const std::string line =
      "附注😀。⟦王 建 国|PERSON⟧于⟦2024年3月5日|DATE_TIME⟧在⟦北京|LOCATION⟧加入⟦华为技术有限公司|ORGANIZATION⟧。\n";
  std::string expected;
  for (int i = 0; i < 12; ++i) expected += line;
  const Text text = test::parse_marked(expected).text;

  // The default settings give the reference. With 64 sentences to a batch the whole text fits into
  // one, and the spans must not change.
  const Spans alone = HanlpPipeline({}).process_text(text).entities;
  EXPECT_EQ(test::render_marked(text, alone), expected);
  EXPECT_EQ(HanlpPipeline({.torch_threads = 3, .sentence_batch_size = 64}).process_text(text).entities,
            alone);
}

TEST(Engine, MapsLabelsAndSkipsItemsOutsideTheSentence) {
  write_file_atomically(runtime_config_path(), R"({"enable_hanlp_money_ner": 0})");
  // The sentence is 甲乙丙, three characters starting at 2, so {0, 2} becomes {2, 4} and {2, 3}
  // becomes {4, 5}. ORG and ORGANIZATION on the same range give one span. The last three PER items
  // run past the end, are empty or start before the sentence, and are skipped; MONEY is switched
  // off by the file above.
  const std::vector<NamedEntity> items{{"ORG", {0, 2}},   {"ORGANIZATION", {0, 2}}, {"PERCENT", {0, 1}},
                                       {"MONEY", {0, 1}}, {"PER", {2, 3}},          {"PER", {2, 4}},
                                       {"PER", {1, 1}},   {"PER", {-1, 1}}};
  const HanlpPipeline engine({}, std::make_unique<ScriptedModel>(items, 9));
  EXPECT_EQ(engine.process_text(U"  甲乙丙").entities,
            (Spans{{{2, 4}, Entity::Organization, 0.85 * 0.4}, {{4, 5}, Entity::Person, 0.85}}));
  EXPECT_FALSE(engine.get_supported_entities().contains(Entity::Money));
}

TEST(Engine, AnUnansweredSentenceIsAnError) {
  // Both sentences go out in one batch and one answer returns. Passing over the gap would look
  // like a sentence without entities.
  const HanlpPipeline engine({.sentence_batch_size = 8},
                             std::make_unique<ScriptedModel>(std::vector<NamedEntity>(), 1));
  EXPECT_THROW(engine.process_text(U"一句。两句。"), Error);
}

TEST(Engine, NamesTheModelFileThatIsDamaged) {
  for (const std::string name : {"config.json", "word.dic", "tag.dic", "gru_2.w_0", "crfw"}) {
    const TemporaryFolder folder;
    // Works on a copy, so the bundled model stays whole.
    copy(resolve_hanlp_mtl_model_path(), folder.path());
    const auto load = [&] { load_model({}, folder.path()); };
    const std::string whole = read_file(folder.path() / name);
    // Cut in half, with extra bytes at the end, and empty: a file that is too long must be refused
    // just like one that is too short.
    for (const std::string& damaged : {whole.substr(0, whole.size() / 2), whole + "\n1234", std::string()}) {
      write_file_atomically(folder.path() / name, damaged);
      EXPECT_THAT(load, ThrowsMessage<Error>(HasSubstr(name)));
    }
    remove(folder.path() / name);
    EXPECT_THAT(load, ThrowsMessage<Error>(HasSubstr(name)));
  }
}

TEST(Vocabulary, ReadsKnownWordsAndLeavesNamesInPieces) {
  const Vocabulary vocabulary(resolve_hanlp_mtl_model_path());
  // 传 lies inside a name and stays a single character, while 备 belongs to the known word 具备.
  EXPECT_EQ(vocabulary.word_at(U"符传武具备资格", 1), (Range{1, 2}));
  EXPECT_EQ(vocabulary.word_at(U"符传武具备资格", 4), (Range{3, 5}));
  const TemporaryFolder folder;
  write_file_atomically(folder.path() / "words.txt", "合同 10\n");
  EXPECT_THAT([&] { Vocabulary{folder.path()}; }, ThrowsMessage<Error>(HasSubstr("words.txt")));
}

TEST(Sentences, CoverEverythingButWhiteSpace) {
  // Closing marks after 。 stay with the sentence they end, hence {1, 9}. A tab or line break
  // separates too, and a closing bracket after it begins the next sentence.
  EXPECT_EQ(split_sentences(U" 他说：“好。”）再见\t乙\n\n）丙？！"),
            (Ranges{{1, 9}, {9, 11}, {12, 13}, {15, 19}}));
  EXPECT_TRUE(split_sentences(U" \n　").empty());
}

TEST(Sentences, LongOnesAreCutAtTheBestLateSeparator) {
  Text text(2000, U'字');
  // A cut at 100 would be far too short, so this separator is ignored. The text is cut at the full
  // 800 instead, and each new piece goes back 32 characters, as from 800 to 768, so that an entity
  // on the border can be whole in one of them.
  text[100] = U'；';
  EXPECT_EQ(chunk_long_span(text, {0, 2000}, 800), (Ranges{{0, 800}, {768, 1568}, {1536, 2000}}));
  // ； is preferred to the later ，, and the cut falls right after it. Pieces cut at a separator do
  // not overlap.
  text[650] = U'；';
  text[700] = U'，';
  EXPECT_EQ(chunk_long_span(text, {0, 1400}, 800), (Ranges{{0, 651}, {651, 1400}}));
}

}  // namespace
}  // namespace velmora::nlp
