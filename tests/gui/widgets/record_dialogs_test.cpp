/*
 * Checks the deletion question and the delayed notice with answers prepared beforehand, because an
 * open dialog blocks the code that called it.
 */
#include "gui/widgets/record_dialogs.h"

#include <gtest/gtest.h>

#include <QTest>

#include "gui/dialog_answers.h"

namespace velmora::gui {
namespace {

TEST(RecordDialogs, OnlyYesConfirmsADeletion) {
  const auto confirm = [] { return confirm_delete_record(nullptr, "审核记录", "<b>%3", "今天", "附注"); };
  // Return must decline as well, so Yes cannot be the default button.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    const test::DialogAnswer answer([key](QDialog& dialog) {
      const auto& box = dynamic_cast<QMessageBox&>(dialog);
      // "<b>%3" has to appear exactly as given, neither as markup nor as a marker to fill.
      EXPECT_EQ(box.text().toStdString(), "确定删除该条审核记录？\n\n来源：<b>%3\n时间：今天\n\n附注");
      EXPECT_EQ(box.textFormat(), Qt::PlainText);
      QTest::keyClick(&dialog, key);
    });
    EXPECT_FALSE(confirm());
  }
  const auto answer = test::press(QMessageBox::Yes);
  EXPECT_TRUE(confirm());
}

TEST(RecordDialogs, AScheduledNoticeComesLaterUnlessItsPageIsGone) {
  QString shown;
  const auto answer = test::acknowledge(shown);
  // The temporary page is destroyed at the end of this statement, before its notice is due, so
  // only the second notice may appear.
  schedule_records_ack(std::make_unique<QWidget>().get(), "gone", "");
  schedule_records_ack(nullptr, "导出失败", "磁盘已满");
  EXPECT_FALSE(answer.given());
  ASSERT_TRUE(QTest::qWaitFor([&] { return answer.given(); }, 60'000));
  EXPECT_EQ(shown.toStdString(), "导出失败\n磁盘已满\n");
}

}  // namespace
}  // namespace velmora::gui
