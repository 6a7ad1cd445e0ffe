/*
 * Opens the notice over a real window and checks which result each way of closing it gives. The
 * helper queues an action and then enters the notice's own event loop, so the action runs while
 * the notice is open and has to end it.
 */
#include "gui/widgets/delivery_notice.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

namespace velmora::gui {
namespace {

class DeliveryNoticeTest : public testing::Test {
protected:
  DeliveryNoticeTest() {
    window->setCentralWidget(new QWidget);
    window->resize(700, 500);
    window->show();
  }

  int answer_with(const std::function<void(DeliveryNotice*)>& action) {
    auto* notice = new DeliveryNotice(window.get(), "missing/合同.docx");
    // It must be queued before exec, which does not return until the notice is closed.
    QTimer::singleShot(0, [=] { action(notice); });
    return notice->exec();
  }

  // Held by pointer so that a test can destroy the window while the notice is still running.
  std::unique_ptr<QMainWindow> window = std::make_unique<QMainWindow>();
};

TEST_F(DeliveryNoticeTest, ItsButtonsAnswerItEvenWhenNothingOpens) {
  // The document's path does not exist, yet both opening buttons still end the notice with 1.
  const std::pair<QString, int> cases[] = {
      {"exportDoneCloseBtn", 0}, {"exportDonePrimaryBtn", 1}, {"exportDoneSecondaryBtn", 1}};
  for (const auto& [button, result] : cases) {
    EXPECT_EQ(
        answer_with([name = button](QWidget* notice) { notice->findChild<QAbstractButton*>(name)->click(); }),
        result);
  }
}

TEST_F(DeliveryNoticeTest, CoversItsHostUntilALeftClickBesideTheCard) {
  EXPECT_EQ(answer_with([&](DeliveryNotice* notice) {
              window->centralWidget()->resize(760, 560);
              EXPECT_EQ(notice->geometry(), window->centralWidget()->rect());
              // A click on the card and a right click beside it leave the notice open. Only the
              // left click at the same spot ends it.
              QTest::mouseClick(notice, Qt::LeftButton, {}, notice->rect().center());
              QTest::mouseClick(notice, Qt::RightButton, {}, {2, 2});
              EXPECT_TRUE(notice->isVisible());
              QTest::mouseClick(notice, Qt::LeftButton, {}, {2, 2});
            }),
            0);
}

TEST_F(DeliveryNoticeTest, EndsWithItsWindow) {
  EXPECT_EQ(answer_with([&](QWidget*) { window.reset(); }), 0);
}

}  // namespace
}  // namespace velmora::gui
