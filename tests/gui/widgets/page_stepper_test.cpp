/*
 * Checks the page arithmetic and the bar that lets a user step through pages. The bar reports what
 * the user does, but not what its owner sets.
 */
#include "gui/widgets/page_stepper.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace velmora::gui {
namespace {

TEST(PageStepper, SlicesTheNearestPage) {
  using Slice = std::pair<std::vector<int>, int>;
  // Page 9 becomes the last page, page 0 the first, and a page size of 0 counts as 1.
  EXPECT_EQ(slice_for_page<int>({1, 2, 3}, 9, 2), Slice({3}, 2));
  EXPECT_EQ(slice_for_page<int>({1, 2, 3}, 0, 0), Slice({1}, 1));
  EXPECT_EQ(slice_for_page<int>({}, 5, 20), Slice({}, 1));
}

TEST(PageStepper, ReportsTheUsersStepsButNotItsOwners) {
  PageStepperBar bar;
  const auto* page_label = bar.findChild<QLabel*>("pageStepperPage");
  const auto buttons = bar.findChildren<QPushButton*>();
  std::string reported;
  QObject::connect(&bar, &PageStepperBar::changed,
                   [&] { reported += page_label->text().toStdString() + ";"; });
  EXPECT_TRUE(bar.isHidden());

  bar.set_total(45);
  EXPECT_FALSE(bar.isHidden());
  // The step back on page 1 and the third step forward on page 3 change nothing and are not
  // reported.
  for (const int button : {0, 1, 1, 1}) buttons[button]->click();
  // Drops from page 3 to 2 without a report.
  bar.set_total(40);
  EXPECT_EQ(bar.page(), 2);
  bar.findChild<QComboBox*>()->setCurrentText("10");
  EXPECT_EQ(bar.page_size(), 10);
  bar.set_total(-4);
  EXPECT_TRUE(bar.isHidden());
  EXPECT_EQ(reported, "第 2 / 3 页;第 3 / 3 页;第 1 / 4 页;");
}

}  // namespace
}  // namespace velmora::gui
