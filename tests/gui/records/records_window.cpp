/*
 * Gives the records tests their common steps on top of the window driver: opening a page, changing
 * the rows, and clicking in the table. Steps that change the rows go through reloading(), which
 * returns once the panel has announced new ones, so a test can read ids() straight afterwards.
 */
#include "gui/records/records_window.h"

#include <QContextMenuEvent>
#include <QSignalSpy>

namespace velmora::test {

RecordsWindow::RecordsWindow(const QString& page) {
  EXPECT_TRUE(eventually([&] { return !find("launchCurtain"); }));
  click(page);
  // With nothing to do, this just waits for the reload that follows the opening of the page.
  reloading([] {});
}

std::vector<std::string> RecordsWindow::ids() const {
  std::vector<std::string> shown;
  for (int row = 0; table() && row < table()->rowCount(); ++row) {
    shown.push_back(table()->item(row, 1)->data(Qt::UserRole).toString().toStdString());
  }
  return shown;
}

void RecordsWindow::reloading(const std::function<void()>& action) const {
  // The spy must be connected before the action, or a quick reload would be missed.
  const QSignalSpy reloaded(find<gui::RecordsPanel>(), &gui::RecordsPanel::reloaded);
  action();
  EXPECT_TRUE(eventually([&] { return !reloaded.isEmpty(); }));
}

void RecordsWindow::search(const QString& text) const {
  reloading([&] { find<QLineEdit>("recordsSearchInput")->setText(text); });
}

void RecordsWindow::filter(const QString& option) const {
  reloading([&] { qobject_cast<QComboBox*>(control("筛选记录"))->setCurrentText(option); });
}

QPoint RecordsWindow::point_of(int row, int column) const {
  // Lets pending layout work finish, so that the cell's rectangle is current.
  QCoreApplication::processEvents();
  return table()->viewport()->mapTo(&frame(), table()->visualItemRect(table()->item(row, column)).center());
}

void RecordsWindow::click_row(int row) const {
  // Sent to the native window, so Qt picks the widget under the point and a sheet lying on top
  // receives the click.
  QTest::mouseClick(frame().windowHandle(), Qt::LeftButton, {}, point_of(row, 0));
}

void RecordsWindow::choose_from_menu(int row, const QString& entry) const {
  const QPoint point = table()->viewport()->mapFrom(&frame(), point_of(row, 0));
  QContextMenuEvent request(QContextMenuEvent::Mouse, point, table()->viewport()->mapToGlobal(point));
  // The context menu event goes straight to the viewport, which is why the point is mapped back to
  // its coordinates.
  QCoreApplication::sendEvent(table()->viewport(), &request);
  auto* menu = find<QMenu>("recordsRowMenu");
  ASSERT_TRUE(menu);
  const QList<QAction*> actions = menu->actions();
  const auto action = std::ranges::find(actions, entry, &QAction::text);
  ASSERT_NE(action, actions.end());
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*action).center());
}

void RecordsWindow::wait_for_dialog(const QString& text) const {
  EXPECT_TRUE(eventually([&] { return dialog_texts().join('\n').contains(text); })) << text.toStdString();
}

}  // namespace velmora::test
