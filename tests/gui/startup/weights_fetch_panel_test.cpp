#include "gui/startup/weights_fetch_panel.h"

#include <gmock/gmock.h>

#include <atomic>

#include "base/waiting.h"
#include "gui/waiting.h"

namespace velmora::gui {
namespace {

using enum jobs::ModelId;
using enum jobs::ProvisionStage;
using test::eventually;

struct Report {
  jobs::ModelId model;
  jobs::ProvisionStage stage;
  double fraction;
};

// "first row|second row|bar|status line"
std::string display_of(const WeightsFetchPanel& page) {
  QStringList parts;
  for (const QLabel* row : page.findChildren<QLabel*>("modelStatusLabel")) parts << row->text();
  parts << QString::number(page.findChild<QProgressBar*>()->value());
  parts << page.findChild<QLabel*>("bootstrapStatus")->text();
  return parts.join('|').toStdString();
}

// Each run goes on until its page is destroyed, so this also shows that leaving the page stops it.
TEST(WeightsFetchPanel, ShowsProgressThatNeverGoesBack) {
  // Downloading fills the first 80% of a model and extracting the rest, and each of the two models
  // is half of the bar: Download at 0.5 gives 40% and a bar of 20, Extract at 0.5 gives 90% and
  // 45. The later Download at 0.2 would be 16%, so it changes nothing. Fractions of -1 and 7 are
  // held to 0 and 1, and the bar stops at 99 while the second model is not done.
  const std::pair<std::vector<Report>, std::string> cases[] = {
      {{{SpacyEn, Download, -1}}, "下载中...|等待|0|正在加载 英文识别组件（下载 0%）..."},
      {{{SpacyEn, Download, 0.5}}, "下载中 40%|等待|20|正在加载 英文识别组件（下载 40%）..."},
      {{{SpacyEn, Extract, 0.5}, {SpacyEn, Download, 0.2}},
       "下载完成 90%|等待|45|正在加载 英文识别组件（下载 90%）..."},
      {{{SpacyEn, Done, 0.5}, {HanlpMtl, Extract, 7}},
       "完成|安装完成 100%|99|正在加载 中文识别组件（安装 100%）..."},
  };
  for (const auto& [reports, expected] : cases) {
    // The flag and the run are declared before the page and so outlive it, since the run goes on
    // using them until the page is destroyed.
    std::atomic<bool> reported = false;
    const auto run = [&](const jobs::ProvisionProgress& progress, const std::stop_token& stop) {
      for (const Report& report : reports) progress(report.model, report.stage, report.fraction);
      reported = true;
      sleep_unless_stopped(std::chrono::hours(1), stop);
    };
    const WeightsFetchPanel page(run, {}, {});
    ASSERT_TRUE(eventually([&] { return reported.load(); }));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(display_of(page), expected);
  }
}

TEST(WeightsFetchPanel, BlamesTheFirstUnfinishedModelAndRetriesAfresh) {
  int runs = 0;
  int readies = 0;
  const auto run = [&](const jobs::ProvisionProgress& progress, const std::stop_token&) {
    // The first run fails after one model is done, the second before any report, and the third
    // returns normally. So the second blames the first model, and the third marks both complete
    // though it reports only one.
    if (++runs == 2) throw std::runtime_error("Access is denied");
    progress(SpacyEn, Done, 0.5);
    if (runs == 1) throw jobs::ProvisionError("<b>坏了");
  };
  WeightsFetchPanel page(run, [&] { ++readies; }, {});
  page.show();
  auto* retry = page.findChild<QPushButton*>("retryButton");
  ASSERT_TRUE(eventually([&] { return retry->isVisible(); }));
  EXPECT_EQ(display_of(page), "完成|失败|50|✗ <b>坏了");
  EXPECT_EQ(page.findChild<QLabel*>("bootstrapStatus")->textFormat(), Qt::PlainText);

  retry->click();
  // No event loop has run since the click, so the click itself must have reset the rows and the
  // bar.
  EXPECT_EQ(display_of(page), "等待|等待|0|正在连接资源服务器...");
  ASSERT_TRUE(eventually([&] { return retry->isVisible(); }));
  EXPECT_THAT(display_of(page),
              testing::StartsWith("失败|等待|0|✗ 模型初始化失败：Access is denied\n\n安装目录"));

  retry->click();
  ASSERT_TRUE(eventually([&] { return readies == 1; }));
  EXPECT_THAT(display_of(page), testing::StartsWith("完成|完成|100|"));
}

}  // namespace
}  // namespace velmora::gui
