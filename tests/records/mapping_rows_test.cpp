/*
 * Follows a placeholder mapping into the stored record and back: entries are merged, turned into
 * rows of placeholder, original and count, written as JSON and read again, even from damaged JSON.
 * Most results are compared as one string, so the order of the entries is checked too.
 */
#include "records/mapping_rows.h"

#include <gtest/gtest.h>

#include "records/mapping_dedupe.h"

namespace velmora::records {
namespace {

// Only the ends of the whole list are trimmed, so blanks inside an entry still show.
std::string listed(const Mapping& entries) {
  Text list;
  for (const auto& [placeholder, original] : entries) list += concat(placeholder, original, U" ");
  return to_utf8(trim(list));
}

TEST(MappingDedupe, GivesOneEntryForEachPlaceholder) {
  // Numbers are compared as numbers, so 9 comes before 10, and a blank original drops its entry.
  // Different originals of one placeholder are joined, but one contained in another is left out:
  // 远山 gives way to 远山公司.
  const std::pair<Mapping, std::string> cases[] = {
      {{{U"[姓名10]", U"甲"},
        {U"[姓名9]", U" 乙　"},
        {U"[姓名9]", U"乙"},
        {U"[姓名1]", U" "},
        {U"[注]", U"丙"}},
       "[注]丙 [姓名9]乙 [姓名10]甲"},
      {{{U"[机构1]", U"远山"}, {U"[机构1]", U"青禾"}, {U"[机构1]", U"远山公司"}}, "[机构1]青禾；远山公司"},
      {{{U"[ADDRESS1]", U"远山"}, {U"[机构2]", U"远山"}, {U"[姓名3]", U"远山"}}, "[机构2]远山 [姓名3]远山"},
      {{{U"[某1]", U"远山"}, {U"[机构甲9]", U"远山"}, {U"[某2]", U"远山"}}, "[机构甲9]远山"},
      {{{U"[地址3]", U"a座 5号"}, {U"[地址1]", U"A座5号"}, {U"[电话2]", U"110"}}, "[电话2]110 [地址1]A座5号"},
      // Each of these stands in the delivered file, and must keep its row.
      {{{U"[地址1]", U"海淀区中关村5号"}, {U"[地址2]", U"中关村5号"}},
       "[地址1]海淀区中关村5号 [地址2]中关村5号"},
      {{{U"[ADDRESS1]", U"Elm St"}, {U"[ADDRESS2]", U"elm st"}}, "[ADDRESS1]Elm St [ADDRESS2]elm st"},
  };
  for (const auto& [entries, expected] : cases)
    EXPECT_EQ(listed(dedupe_placeholder_mapping(entries)), expected);
}

TEST(MappingRows, StoresValidEntriesWithTheirCounts) {
  const Mapping entries{{U"[地址1]", U"北京市"}, {U"[地址1]", U"北京"},      {U"[甲]", U" [甲]"},
                        {U"[姓名2]", U"  "},     {U"[电话1]", U"见[电话2]"}, {U"[姓名3]", U"张；王;李"}};
  // Without a result text the counts come from the entries: three originals parted by either kind
  // of semicolon give 3, and two entries for [地址1] give 2.
  EXPECT_EQ(mapping_to_json(mapping_rows_for_storage(entries)),
            R"([["[姓名3]", "张；王;李", "3"], ["[地址1]", "北京市", "2"]])");
  // With a text, occurrences are counted: the doubled brackets still hold one [地址1], and [地址11] is
  // a different placeholder, which makes 3. [姓名3] does not occur and gets 1.
  EXPECT_EQ(mapping_to_json(mapping_rows_for_storage(entries, U"[[地址1]][地址1][地址11][地址1]")),
            R"([["[姓名3]", "张；王;李", "1"], ["[地址1]", "北京市", "3"]])");
}

TEST(MappingRows, ReadsWhatItCanOfAStoredMapping) {
  for (const char* broken : {"", "{}", "7", R"([["a", "b"])"}) EXPECT_TRUE(mapping_from_json(broken).empty());

  const MappingRows rows = mapping_from_json(
      R"(["x", ["a"], ["b", "1"], [" c ", "2", " 5 "], ["c", "3", 2], ["d", "4", "0"], ["e", "5", "1.5"]])");
  EXPECT_EQ(listed(tuples_from_mapping_rows(rows)), "b1  c 2 c3 d4 e5");
  // Keys are trimmed here, unlike in the tuples above. The two rows of c give 5, not the sum 7,
  // and "0" and "1.5" are no valid counts.
  EXPECT_EQ(counts_from_mapping_rows(rows), (PlaceholderCounts{{U"c", 5}}));
  EXPECT_EQ(listed(tuples_from_mapping_rows(serialize_mapping({{U"a", U" b"}}))), "a b");
}

}  // namespace
}  // namespace velmora::records
