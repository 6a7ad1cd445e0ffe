/*
 * Checks how interface preferences are read from and written to one JSON file. Loading falls back
 * to a default for whatever is missing or unusable, and saving changes one key and leaves the
 * others alone.
 */
#include "gui/theme/arrangement_memory.h"

#include <gmock/gmock.h>

#include "base/error.h"

namespace velmora::gui {
namespace {

TEST(ArrangementMemory, MissingOrBrokenFileGivesTheDefaults) {
  const Path path = gui_preferences_path();
  for (const std::string content :
       {"", "[1]", "{broken", R"({"navigation_layout":"MENU_FOCUS","deep_think":0})"}) {
    SCOPED_TRACE(content);
    // The empty content stands for a missing file and has to come first, because the later cases
    // leave a file at the same path. The last check shows that loading does not create one.
    if (!content.empty()) write_file_atomically(path, content);
    EXPECT_EQ(load_navigation_layout(path), NavigationLayout::Sidebar);
    EXPECT_EQ(load_appearance_mode(path), "paper_light");
    EXPECT_FALSE(load_deep_think(path));
    EXPECT_TRUE(load_show_deep_think(path));
    EXPECT_EQ(is_file(path), !content.empty());
  }
}

TEST(ArrangementMemory, SavesKeepUnknownKeysAndTheirOrder) {
  const Path path = gui_preferences_path();
  write_file_atomically(path, R"({"deep_think":false,"备注":"保留"})");
  save_navigation_layout(path, NavigationLayout::MenuFocus);
  save_deep_think(path, true);
  // A key that exists keeps its place, a new one goes to the end, and Chinese text is written
  // unescaped.
  EXPECT_EQ(read_file(path),
            "{\n  \"deep_think\": true,\n  \"备注\": \"保留\",\n  \"navigation_layout\": \"menu_focus\"\n}");
  EXPECT_THROW(save_deep_think(path / "below_a_file.json", true), Error);
}

TEST(ArrangementMemory, StoredAppearanceIsCorrectedInTheFile) {
  const Path path = gui_preferences_path();
  // An old or padded name is rewritten as the mode it stands for, and an unknown one as the
  // default. The number 3 also loads as the default but stays in the file.
  const struct {
    std::string stored, loaded, afterwards;
  } cases[] = {
      {R"("ocean_teal")", "paper_emerald", R"("paper_emerald")"},
      {R"(" paper_orange ")", "paper_orange", R"("paper_orange")"},
      {R"("PAPER_VIOLET")", "paper_light", R"("paper_light")"},
      {"3", "paper_light", "3"},
  };
  for (const auto& [stored, loaded, afterwards] : cases) {
    write_file_atomically(path, R"({"appearance_mode_id": )" + stored + "}");
    EXPECT_EQ(load_appearance_mode(path).toStdString(), loaded);
    EXPECT_THAT(read_file(path), ::testing::HasSubstr(": " + afterwards));
  }
}

}  // namespace
}  // namespace velmora::gui
