/*
 * Writes truth sheets into a temporary folder, loads them and compares the resulting cases, or the
 * error, with what is expected. Loading and validation are separate steps: load_gold_corpus throws
 * on a file it cannot read as a sheet, while validate_gold_corpus takes loaded cases and lists
 * what is wrong with their content. The last test puts the project's own corpus through both.
 */
#include "core/eval/truth_sheet.h"

#include <gmock/gmock.h>

#include "core/eval/data_file.h"
#include "support/sandbox.h"

namespace velmora::eval {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class TruthSheet : public testing::Test {
protected:
  Path write(const Path& name, const std::string& content) const {
    write_file_atomically(folder_.path() / name, content);
    return folder_.path() / name;
  }
  // Wraps the fields of a single case, given as raw JSON, into a complete version 1 sheet.
  static std::string sheet(const std::string& fields) {
    return R"({"version": 1, "cases": [{)" + fields + "}]}";
  }
  // Joins the ids in load order, so one string shows both which files were read and in what order.
  static std::string ids(const Path& path) {
    std::string all;
    for (const GoldCase& gold : load_gold_corpus(path).cases) all += gold.id;
    return all;
  }

  TemporaryFolder folder_;
};

TEST_F(TruthSheet, PlacesAnnotationsByOffsetsOrBySurface) {
  // The first annotation has a start but no end, so its surface decides and the first 甲方 at 0 is
  // taken, not the one at 5. The second has both offsets, read leniently: "2" becomes 2 and 4.9
  // becomes 4, and its surface is cut from the text. Spaces around the id and the action are
  // dropped, as is the capital in Keep.
  const Path file = write("a.json", sheet(R"("id": " a ", "text": "甲方王磊，甲方", "annotations": [
      {"action": " Keep ", "surface": "甲方", "start": 5, "note": 0},
      {"action": "mask", "start": "2", "end": 4.9, "entity_type": "PERSON"}])"));
  const GoldCase expected{
      .id = "a",
      .text = U"甲方王磊，甲方",
      .annotations = {{0, 2, GoldAction::Keep, U"甲方"}, {2, 4, GoldAction::Mask, U"王磊", "PERSON"}}};
  EXPECT_THAT(load_gold_corpus(file).cases, ElementsAre(expected));
}

TEST_F(TruthSheet, ReadsAFolderByNameUnlessItHasAManifest) {
  // Written out of order, so that "abc" can only come from sorting by name.
  for (const std::string id : {"b", "c", "a"})
    write(id + ".json", sheet(R"("text": "x", "id": ")" + id + '"'));
  write("notes.txt", "not a case file");
  EXPECT_EQ(ids(folder_.path()), "abc");
  // The manifest sets both order and choice: c comes before a, and b is left out. Naming the
  // folder or the manifest itself gives the same result.
  const Path manifest = write("manifest.json", R"({"version": 2, "files": ["c.json", "a.json"]})");
  EXPECT_EQ(ids(folder_.path()), "ca");
  EXPECT_EQ(ids(manifest), "ca");
}

TEST_F(TruthSheet, RefusesAFaultyFileAndNamesIt) {
  const auto annotated = [](const std::string& fields) {
    return sheet(R"("id": "a", "text": "x", "annotations": [{)" + fields + "}]");
  };
  // Expected messages are prefixes. A sheet without a version counts as version 0. A null start is
  // a wrong value, not an absent one, so it does not fall back on the surface.
  const std::pair<std::string, const char*> cases[] = {
      {"{", "malformed JSON"},
      {"[]", "unrecognized gold corpus format: "},
      {R"({"cases": []})", "unsupported truth sheet version 0, expected 1"},
      {R"({"version": 1, "cases": 3})", "\"cases\" is not an array"},
      {sheet(R"("text": "x")"), "gold case missing id"},
      {sheet(R"("id": "it's")"), "gold case \"it's\" missing text"},
      {annotated(""), "annotation action must be mask|keep, got ''"},
      {annotated(R"("action": "mask", "start": 0)"), "annotation requires start/end or surface"},
      {annotated(R"("action": "mask", "start": null, "end": 1)"), "\"start\" is not an integer"},
      {annotated(R"("action": "mask", "surface": "王\t\u3000")"),
       R"(surface '王\t\u3000' not found in case text)"},
  };
  for (const auto& [content, message] : cases) {
    const Path file = write("a.json", content);
    EXPECT_THAT([&] { load_gold_corpus(file); },
                testing::Throws<DataFileError>(
                    testing::AllOf(testing::Property(&DataFileError::file, file),
                                   testing::Property(&DataFileError::what, StartsWith(message)))))
        << content;
  }
}

TEST_F(TruthSheet, ValidationListsEveryIssue) {
  // add_keep annotates each occurrence, here two. 乙方 is not in the text, and asking for its mask
  // leaves no faulty annotation behind, as the list below has no issue for this case.
  const GoldCase sound = GoldCaseBuilder{{"a", U"甲方甲方"}}.add_keep(U"甲方").add_mask(U"乙方").build();
  EXPECT_EQ(sound.keep_annotations().size(), 2);
  // The text has two characters, so the span 2:4 starts at its end and covers nothing. The pattern
  // x is valid and draws no issue, although it matches nowhere.
  const GoldCase faulty{.id = "a",
                        .text = U"甲方",
                        .annotations = {{2, 4, GoldAction::Mask, U"王磊"}},
                        .required_surfaces = {U"乙方"},
                        .forbidden_patterns = {U"(", U"x"}};
  EXPECT_THAT(validate_gold_corpus({.cases = {sound, faulty}}),
              ElementsAre("duplicate case id: a", "a: required_surface not in text: '乙方'",
                          "a: empty annotation span at 2:4", "a: annotation surface '王磊' not found in text",
                          StartsWith("a: invalid forbidden_pattern '(': ")));
}

TEST(GoldCorpus, IsSoundAndItsOffsetsPointAtItsSurfaces) {
  const GoldCorpus corpus = load_gold_corpus(test::source_path("eval/gold"));
  EXPECT_THAT(validate_gold_corpus(corpus), testing::IsEmpty());
  for (const GoldCase& gold : corpus.cases) {
    for (const GoldAnnotation& annotation : gold.annotations) {
      // Validation asks only whether a surface occurs in the text; this asks whether it stands
      // exactly at the annotated offsets.
      ASSERT_EQ(to_utf8(slice(gold.text, annotation.as_span())), to_utf8(annotation.surface)) << gold.id;
    }
  }
}

}  // namespace
}  // namespace velmora::eval
