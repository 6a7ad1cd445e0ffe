/*
 * Builds the settings card and turns clicks and arrow keys into themeChosen() and layoutChosen().
 * Left and Right go through the clicked() signal of an accent card, so keys and pointer share one
 * path. The selected card is itself the record of the current accent; no separate index is kept.
 */
#include "gui/widgets/settings_dialog.h"

#include <QKeyEvent>
#include <QTimer>
#include <algorithm>

#include "gui/theme/build_facts.h"
#include "gui/widgets/controls.h"

namespace velmora::gui {
namespace {

constexpr int CARD_WIDTH = 448;
constexpr int CLOSE_BUTTON_SIZE = 32;
constexpr int CLOSE_BUTTON_INSET = 16;

QBoxLayout* build_section(const QString& title, const QString& keys, QWidget* choices) {
  choices->setToolTip("也可用 " + keys + " 键选择");
  QBoxLayout* section = make_column(nullptr, 10);
  section->addWidget(make_label(title, "settingsSectionTitle"));
  section->addWidget(choices);
  return section;
}

QFrame* build_footer() {
  auto* footer = new QFrame;
  footer->setObjectName("settingsDialogFooter");
  QLabel* copyright = make_label(APP_FOOTER, "settingsDialogCopy", Qt::AlignHCenter);
  copyright->setWordWrap(true);
  QBoxLayout* lines = make_column(footer, 2, {12, 10, 12, 10});
  lines->addWidget(make_label(APP_VERSION_BETA_LABEL, "settingsDialogBrand", Qt::AlignHCenter));
  lines->addWidget(copyright);
  return footer;
}

QAbstractButton* build_close_button(QWidget* card) {
  QAbstractButton* button = make_close_button("settingsDialogClose", CLOSE_BUTTON_SIZE);
  button->setParent(card);
  button->setFocusPolicy(Qt::NoFocus);  // Escape does the same, and the button would keep the arrow keys
  // The button is outside the card's layout and floats over it, at x = 448 - 16 - 32 = 400. A
  // change of the card's width moves it too.
  button->move(CARD_WIDTH - CLOSE_BUTTON_INSET - CLOSE_BUTTON_SIZE, CLOSE_BUTTON_INSET);
  return button;
}

}  // namespace

SettingsDialog::SettingsDialog(QWidget* parent, const QString& mode_id, NavigationLayout nav_layout)
    : Overlay(parent), layout_chooser_(new LayoutChooser(false)) {
  setObjectName("settingsDialog");
  auto* card = new QFrame;
  card->setObjectName("settingsDialogShell");
  card->setFixedWidth(CARD_WIDTH);
  QBoxLayout* column = make_column(card, 20, {24, 24, 24, 24});
  column->addWidget(make_label("设置", "settingsDialogTitle"));
  column->addLayout(build_section("主题色", "← →", build_accent_row()));
  column->addLayout(build_section("菜单位置", "↑ ↓", layout_chooser_));
  column->addWidget(build_footer());
  make_column(this, 0, {32, 32, 32, 32})->addWidget(card, 0, Qt::AlignCenter);

  connect(build_close_button(card), &QAbstractButton::clicked, this, &Overlay::reject);
  connect(layout_chooser_, &LayoutChooser::layoutChosen, this, &SettingsDialog::layoutChosen);
  // The accent cards must exist by now, since set_mode_id() marks one of them as selected.
  set_mode_id(mode_id);
  set_nav_layout(nav_layout);
}

QWidget* SettingsDialog::build_accent_row() {
  auto* accents = new QWidget;
  QBoxLayout* row = make_row(accents, 10);
  for (const WebAccentTokens& option : WEB_PAPER_ACCENTS) {
    auto* card = new ThemeOptionCard(option);
    theme_cards_.push_back(card);
    row->addWidget(card, 1);
    connect(card, &OptionCard::clicked, this, [this, mode_id = option.mode_id] {
      set_mode_id(mode_id);
      // The card is marked at once, and only the signal waits. If the dialog is destroyed before
      // then, the signal is dropped.
      QTimer::singleShot(0, this, [this, mode_id] { emit themeChosen(mode_id); });
    });
  }
  return accents;
}

void SettingsDialog::set_mode_id(const QString& mode_id) {
  const TintMode& mode = get_mode(mode_id);
  // The comparison uses the id of the mode that get_mode() returned, not the argument, so the
  // marked card and the accent below agree.
  for (ThemeOptionCard* card : theme_cards_) card->set_selected(card->mode_id() == mode.mode_id);
  layout_chooser_->set_accent(mode.swatch);
}

void SettingsDialog::step_accent(int step) {
  const auto count = std::ssize(theme_cards_);
  // If no card is selected, current equals count. With four cards, Right then gives (4 + 1 + 4) %
  // 4 = 1 and Left gives 3.
  const auto current = std::ranges::find_if(theme_cards_, &OptionCard::selected) - theme_cards_.begin();
  // Adding count keeps the index from going negative: with four cards, Left from the first gives
  // (0 - 1 + 4) % 4 = 3.
  emit theme_cards_[(current + step + count) % count]->clicked();
}

void SettingsDialog::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Left || key == Qt::Key_Right) {
    step_accent(key == Qt::Key_Left ? -1 : 1);
  } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
    // Each key names a fixed position, so pressing it again does not move on or wrap round.
    layout_chooser_->choose(key == Qt::Key_Up ? NavigationLayout::MenuFocus : NavigationLayout::Sidebar);
  } else {
    Overlay::keyPressEvent(event);
  }
}

}  // namespace velmora::gui
