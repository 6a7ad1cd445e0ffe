/*
 * Runs the application window from splash to daily use. The constructor shows a curtain and, once
 * that has been painted, works through a queue of start-up steps, each of which triggers the next
 * through the event loop. The steps provision the models, start the worker, build the workspace
 * with its pages, begin the model check and lift the curtain; ready() follows. After that the
 * window relays signals: recorded jobs reload the record lists, a new appearance refreshes pages,
 * and a changed preference takes effect first and is saved second.
 */
#include "gui/main_frame.h"

#include <QScreen>
#include <QStackedLayout>

#include "base/error.h"
#include "base/log.h"
#include "core/dir_layout.h"
#include "gui/pages/document_page.h"
#include "gui/pages/review_page.h"
#include "gui/pages/text_page.h"
#include "gui/records/review_records_panel.h"
#include "gui/records/vadedar_records_panel.h"
#include "gui/startup/launch_curtain.h"
#include "gui/startup/weights_fetch_panel.h"
#include "gui/theme/build_facts.h"
#include "gui/theme/style_sheet.h"
#include "gui/widgets/menu_position_popover.h"
#include "gui/widgets/record_dialogs.h"
#include "gui/widgets/settings_dialog.h"
#include "gui/widgets/workspace.h"
#include "jobs/local_model.h"

namespace velmora::gui {
namespace {

constexpr QSize USUAL_SIZE(1280, 800);
constexpr QSize SMALLEST_SIZE(1000, 600);

// These defaults stand in for whatever load_preferences() could not read.
struct Preferences {
  NavigationLayout layout = NavigationLayout::Sidebar;
  bool deep_think = false;
  bool show_deep_think = true;
  QString mode_id = DEFAULT_APPEARANCE_MODE_ID;
};

// A configuration folder that cannot be written does not keep the window from opening.
Preferences load_preferences() {
  Preferences loaded;
  try {
    const Path path = gui_preferences_path();
    // The three values are read before anything is assigned, so a failure in one of them leaves
    // all defaults in place. If only the mode on the next line fails, these three are kept.
    loaded = {load_navigation_layout(path), load_deep_think(path), load_show_deep_think(path)};
    loaded.mode_id = load_appearance_mode(path);
  } catch (const Error& error) {
    qCWarning(log_gui, "%s", error.what());
  }
  return loaded;
}

// Without a data folder there are no records to list.
RecordsPanelOptions records_options(bool (*delete_by_id)(const Path&, const std::string&)) {
  try {
    const Path path = records::ledger_path();
    // Binding the path leaves the panel to pass just the id, and ties deletion to the same ledger
    // that it lists.
    return {.history_path = path, .on_delete = std::bind_front(delete_by_id, path)};
  } catch (const Error& error) {
    qCWarning(log_gui, "%s", error.what());
    return {};
  }
}

}  // namespace

// program_ is declared before runner_ and therefore initialised first, which copies the path out
// before `worker` is moved away.
MainFrame::MainFrame(WorkerCommand worker)
    : program_(worker.program), runner_(std::move(worker)), remaining_steps_(startup_steps()) {
  apply_appearance(load_preferences().mode_id);
  setWindowTitle(APP_TITLE);
  setMinimumSize(SMALLEST_SIZE);
  resize(USUAL_SIZE.boundedTo(screen()->availableSize()));
  connect(&runner_, &MaskRunner::jobRecorded, this, &MainFrame::jobRecorded);

  // The splash lies over whatever the steps put into the same stack, until it fades.
  setCentralWidget(new QWidget);
  auto* layers = new QStackedLayout(centralWidget());
  layers->setStackingMode(QStackedLayout::StackAll);
  curtain_ = new LaunchCurtain;
  layers->addWidget(curtain_);
  // The steps occupy the GUI thread, so they wait until the splash has been painted. The
  // connection is single-shot because a later repaint would otherwise run a further step out of
  // turn.
  connect(
      curtain_, &LaunchCurtain::painted, this,
      [this] { QTimer::singleShot(0, this, &MainFrame::run_next_step); }, Qt::SingleShotConnection);
}

// The pages refer to the runner, and so must go before it.
MainFrame::~MainFrame() {
  // Left to Qt, the central widget would be deleted by the base class, when the members, runner_
  // among them, are already gone. takeCentralWidget() hands over ownership, so it can be deleted
  // here.
  delete takeCentralWidget();
}

// Called while the members are still being initialised, so the steps only capture `this` and touch
// nothing yet. at_once() adapts work that is finished on return; provisioning takes `next` itself
// because it may finish much later.
std::deque<MainFrame::StartupStep> MainFrame::startup_steps() {
  const auto at_once = [](std::function<void()> work) -> StartupStep {
    return [work = std::move(work)](const std::function<void()>& next) {
      work();
      next();
    };
  };
  return {
      [this](const std::function<void()>& next) { provision_models(next); },
      at_once([this] { runner_.warm_up(); }),
      at_once([this] { build_workspace(); }),
      at_once([this] { check_local_model(); }),
      at_once([this] { lift_curtain(); }),
  };
}

// Takes one step off the queue before running it. The next is posted through a timer, which lets
// the window repaint in between and keeps the calls from nesting. With five steps, the sixth call
// finds the queue empty and emits ready().
void MainFrame::run_next_step() {
  if (remaining_steps_.empty()) return emit ready();
  const StartupStep step = std::move(remaining_steps_.front());
  remaining_steps_.pop_front();
  step([this] { QTimer::singleShot(0, this, &MainFrame::run_next_step); });
}

void MainFrame::provision_models(const std::function<void()>& next) {
  if (!jobs::needs_provisioning(program_.parent_path())) return next();
  // Captures the installation root by value and not the window, so the work does not depend on any
  // widget.
  const auto provisioning = [root = resolve_app_root(program_.parent_path())](
                                const jobs::ProvisionProgress& progress, const std::stop_token& stop) {
    jobs::ensure_models_ready(root, jobs::read_bootstrap_config(root), progress, stop);
  };
  // The page takes the place of the splash for the rest of the start-up.
  auto* page = new WeightsFetchPanel(provisioning, next, [this] { close(); });
  // The page stays up while the remaining steps run and goes once the workspace can be used.
  connect(this, &MainFrame::ready, page, &QObject::deleteLater);
  centralWidget()->layout()->addWidget(page);
  curtain_->stop_animation();
  // Hidden and not deleted, because lift_curtain() still uses curtain_.
  curtain_->hide();
}

void MainFrame::build_workspace() {
  // Read again here, since the constructor used only the appearance mode and kept nothing.
  const Preferences preferences = load_preferences();
  workspace_ = new Workspace;
  workspace_->set_nav_layout(preferences.layout);
  connect(workspace_, &Workspace::viewRequested, this, &MainFrame::open_menu_position);
  connect(workspace_, &Workspace::settingsRequested, this, &MainFrame::open_settings);
  connect(this, &MainFrame::themeChanged, workspace_, &Workspace::refresh_theme);

  QCheckBox* deep_think = workspace_->deep_think_box();
  // Set before `toggled` is connected, so restoring the choice does not save it again. For the
  // same reason the runner has to be told separately.
  deep_think->setChecked(preferences.deep_think);
  runner_.set_deep_think(preferences.deep_think);
  connect(deep_think, &QCheckBox::toggled, this, &MainFrame::choose_deep_think);

  add_pages(preferences.show_deep_think);
  centralWidget()->layout()->addWidget(workspace_);
}

void MainFrame::add_pages(bool show_deep_think) {
  // A template, because connecting to refresh_theme() needs the page's own type and not a common
  // base. It returns the page so that callers can connect its other signals.
  const auto add = [this]<class Page>(const PageEntry& entry, Page* page) {
    workspace_->add_page(entry, page);
    connect(this, &MainFrame::themeChanged, page, &Page::refresh_theme);
    return page;
  };
  add({"数据脱敏", "文档脱敏", "识别 Word、PDF 文档中的敏感信息，生成脱敏副本", &NavMenuIconSet::file_scan,
       show_deep_think},
      new DocumentPage(runner_));
  const auto* text_page = add({"数据脱敏", "文本脱敏", "粘贴一段文本，将其中的敏感信息替换为占位符",
                               &NavMenuIconSet::type_text, show_deep_think},
                              new TextPage(runner_));
  connect(text_page, &TextPage::announced, workspace_, &Workspace::announce);
  auto* masking_records =
      add({"数据脱敏", "脱敏记录", "查看历次脱敏的映射，下载脱敏成果", &NavMenuIconSet::history},
          new VadedarRecordsPanel(records_options(records::delete_record_by_id)));
  // The panel is the context object, so the connection, and the pointer captured in it, end with
  // the panel.
  connect(this, &MainFrame::jobRecorded, masking_records, [masking_records] { masking_records->reload(); });

  auto* review_page = new ReviewPage(program_);
  workspace_->add_page({"合同审核", "合同审核", "由大模型审阅合同，将风险与修改建议写成批注",
                        &NavMenuIconSet::clipboard_check},
                       review_page);
  connect(review_page, &ReviewPage::reviewRecorded, this, &MainFrame::reviewRecorded);
  auto* review_records =
      add({"合同审核", "审核记录", "查看历次审核的意见，下载批注文档", &NavMenuIconSet::scroll_text},
          new ReviewRecordsPanel(records_options(records::delete_review_record_by_id)));
  connect(this, &MainFrame::reviewRecorded, review_records, [review_records] { review_records->reload(); });
}

void MainFrame::check_local_model() {
  workspace_->set_model_status(false, "正在检查本地大模型…", {});
  // Starting the model can take a while, so it runs on its own thread and the start-up goes on
  // without waiting. On destruction the jthread requests a stop and joins, which must happen while
  // ollama_ still exists.
  self_check_ = std::jthread([this](const std::stop_token& stop) {
    const jobs::LocalModelStatus status = jobs::start_local_model(ollama_, stop);
    // With the window as context, the call is queued to the GUI thread, where the workspace may be
    // touched. `status` is copied because the thread's own may be gone by then.
    QMetaObject::invokeMethod(this, [this, status] {
      workspace_->set_model_status(status.ready, QString::fromStdString(status.message),
                                   QString::fromStdString(status.details));
    });
  });
}

void MainFrame::lift_curtain() {
  workspace_->show_page(0);
  // curtain_ is cleared first, as the curtain deletes itself after fading and would leave a
  // dangling pointer.
  std::exchange(curtain_, nullptr)->fade_out_and_delete();
}

void MainFrame::open_settings() {
  auto* dialog = new SettingsDialog(this, get_active_mode().mode_id, workspace_->nav_layout());
  connect(dialog, &SettingsDialog::themeChosen, this, &MainFrame::choose_appearance);
  connect(dialog, &SettingsDialog::layoutChosen, this, &MainFrame::choose_layout);
  connect(dialog, &Overlay::finished, dialog, &QObject::deleteLater);
  dialog->open();
}

void MainFrame::open_menu_position(QWidget* anchor) {
  const bool sidebar = workspace_->nav_layout() == NavigationLayout::Sidebar;
  auto* popover = new MenuPositionPopover(this, workspace_->nav_layout());
  popover->setAttribute(Qt::WA_DeleteOnClose);
  connect(popover, &MenuPositionPopover::layoutChosen, this, &MainFrame::choose_layout);
  popover->popup_near(anchor, sidebar, !sidebar);
}

// The new mode must be active before themeChanged() is emitted, since the pages restyle themselves
// in response. Saving comes last, so a failure there does not undo the choice for this run.
void MainFrame::choose_appearance(const QString& mode_id) {
  apply_appearance(mode_id);
  emit themeChanged();
  remember([&](const Path& path) { save_appearance_mode(path, mode_id); });
}

void MainFrame::choose_layout(NavigationLayout layout) {
  workspace_->set_nav_layout(layout);
  remember([&](const Path& path) { save_navigation_layout(path, layout); });
}

void MainFrame::choose_deep_think(bool enabled) {
  runner_.set_deep_think(enabled);
  remember([&](const Path& path) { save_deep_think(path, enabled); });
}

// Finding the path and writing to it share one try block, so either failure reaches the user as
// the same message.
void MainFrame::remember(const std::function<void(const Path&)>& save) {
  try {
    save(gui_preferences_path());
  } catch (const Error& error) {
    schedule_records_ack(this, "设置未能保存", QString("该设置仅在本次运行中有效。\n") + error.what());
  }
}

}  // namespace velmora::gui
