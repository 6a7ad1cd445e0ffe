/*
 * Fills a ledger in a temporary folder with as many masking as review records, then times the
 * store's queries, the panels and the long sheets of both kinds. A panel's time runs from the
 * user's action through its reload signal to a forced repaint, while a store's time is that of the
 * query alone. Every figure goes through report(), which repeats the work and prints the median
 * and the worst time.
 */
#include <QApplication>
#include <cstdio>

#include "base/qt_text.h"
#include "bench.h"
#include "gui/records/review_records_panel.h"
#include "gui/records/sheet_bodies.h"
#include "gui/records/vadedar_records_panel.h"
#include "gui/startup/application.h"
#include "gui/theme/spacing_scale.h"
#include "gui/theme/style_sheet.h"

namespace velmora::bench {
namespace {

constexpr int RECORD_COUNT = 100'000;
constexpr int PLACEHOLDERS_PER_JOB = 20;
constexpr int LONG_LIST = 2'000;
// Odd, so that the sorted times have a middle one: times[7] has seven on either side.
constexpr int RUNS = 15;
constexpr QSize PAGE_SIZE(1100, 700);

// At 600 seconds apart, 144 records fill a day of 24 hours. The suffix runs from 1000 to 1143 and
// then starts again, when the date in the number has moved on.
records::RecordStamp stamp(const char* prefix, int index) {
  const double ts = 1.7e9 + 600.0 * index;
  return {std::to_string(index), ts,
          prefix + records::ymd_from_ts(ts) + "-" + std::to_string(1000 + index % 144)};
}

std::string source_name(int index) {
  return (index % 3 == 0 ? "设备采购合同" : "技术服务协议") + std::to_string(index) + ".docx";
}

records::MappingRows mapping(int size) {
  records::MappingRows rows;
  for (int number = 1; number <= size; ++number) {
    rows.push_back({from_qstring(QString("[机构%1]").arg(number)),
                    from_qstring(QString("第%1建设工程有限公司").arg(number)), U"2"});
  }
  return rows;
}

review::ReviewIssues opinions(std::size_t size) {
  // A count and a value: the result holds `size` copies of this one opinion.
  return {
      size,
      {U"b3", U"乙方逾期交付的，应承担相应责任。",
       U"违约责任约定不明。修改建议：写明违约金的比例。AI修改后：每逾期一日，乙方按合同总价的万分之五支付违约金。",
       review::Severity::Mid}};
}

void store_records(const Path& ledger) {
  std::vector<records::VadedarHistoryRecord> jobs;
  std::vector<records::ReviewHistoryRecord> reviews;
  const records::MappingRows rows = mapping(PLACEHOLDERS_PER_JOB);
  for (int index = 0; index < RECORD_COUNT; ++index) {
    const Path output = path_from_utf8("/合同/" + source_name(index));
    jobs.push_back(
        {stamp("R-", index), records::JobKind::Word, source_name(index), output, "zh", rows, "3s"});
    reviews.push_back({stamp("S-", index),
                       {.source_name = source_name(index), .output_path = output, .issues = opinions(3)}});
  }
  records::save_history(ledger, jobs);
  records::save_review_history(ledger, reviews);
}

// `work` gets the number of the run, so that it can ask for another page or search each time.
void report(const std::string& name, const std::function<void(int run)>& work) {
  std::vector<double> times;
  times.reserve(RUNS);
  for (int run = 0; run < RUNS; ++run) times.push_back(1000 * seconds_for([&] { work(run); }));
  std::ranges::sort(times);
  std::printf("%-22s median_ms=%.1f worst_ms=%.1f\n", name.c_str(), times[RUNS / 2], times.back());
}

// Pending events, such as those of the layout, are handled first. repaint() then draws at once,
// where update() would only queue the drawing and leave it out of the measured time.
void paint(QWidget& widget) {
  QApplication::processEvents();
  widget.repaint();
}

// From what the user does until the new rows are painted.
void show_after(gui::RecordsPanel& panel, const std::function<void()>& action) {
  // The signal is connected before the action, so that the reload cannot be missed. The action has
  // to lead to a reload that is reported from within the loop: a quit() before exec() has no
  // effect, and the wait would not end.
  QEventLoop loop;
  QObject::connect(&panel, &gui::RecordsPanel::reloaded, &loop, &QEventLoop::quit);
  action();
  loop.exec();
  paint(panel);
}

void measure_panel(const std::string& name, gui::RecordsPanel&& panel) {
  panel.resize(PAGE_SIZE);
  // The first load is waited for here, which keeps it out of the figures.
  show_after(panel, [&] { panel.show(); });
  // Of the buttons with this object name the last is clicked in every run, so each run goes on
  // from the page where the one before stopped.
  QPushButton* next = panel.findChildren<QPushButton*>("pageStepperBtn").last();
  report(name + ".page_turn", [&](int) { show_after(panel, [&] { next->click(); }); });

  auto* search = panel.findChild<QLineEdit*>("recordsSearchInput");
  const QStringList searches{"合同", "4711", "服务 99", "没有这样的文件", "2024"};
  // The five searches take turns, three times each in 15 runs. Neighbours must differ: setText()
  // with the text already there sends no change signal, so no reload would follow and show_after()
  // would wait on.
  report(name + ".search",
         [&](int run) { show_after(panel, [&] { search->setText(searches[run % searches.size()]); }); });
}

void measure_sheet(const std::string& name, const std::function<QWidget*()>& build) {
  QWidget host;
  host.resize(gui::SIDE_SHEET_WIDTH, PAGE_SIZE.height());
  host.show();
  // The time includes the destruction of the body, which ends with the run. It goes before its
  // host, and a deleted child leaves its parent's list, so it is not deleted twice.
  report(name + ".long_sheet", [&](int) {
    const std::unique_ptr<QWidget> body(build());
    body->setParent(&host);
    body->resize(host.size());
    body->show();
    paint(host);
  });
}

}  // namespace

void measure_records(const Arguments&) {
  const TemporaryFolder folder;
  const Path ledger = folder.path() / "records.db";
  store_records(ledger);
  gui::prepare_application();
  gui::apply_appearance(gui::DEFAULT_APPEARANCE_MODE_ID);

  // Runs 0 to 14 ask for pages 1 to 4901 in steps of 350, so that deep pages are timed as well as
  // the first.
  report("masking.store_page",
         [&](int run) { records::query_vadedar_records(ledger, {.page = 1 + 350 * run}); });
  measure_panel("masking", gui::VadedarRecordsPanel({.history_path = ledger}));
  const gui::MappingDisplayRows rows = gui::mapping_rows_for_record({.mapping = mapping(LONG_LIST)});
  measure_sheet("masking", [&] { return gui::build_mapping_drawer_content(rows, "1.0 MB"); });

  report("review.store_page",
         [&](int run) { records::query_review_records(ledger, {.page = 1 + 350 * run}); });
  measure_panel("review", gui::ReviewRecordsPanel({.history_path = ledger}));
  measure_sheet("review", [] { return gui::build_review_opinions_content({}, opinions(LONG_LIST)); });
}

}  // namespace velmora::bench
