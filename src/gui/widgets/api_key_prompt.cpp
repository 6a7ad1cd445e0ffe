/*
 * Lays out a card with one masked text field, and wires it so that the accept button works only
 * while key() has something in it. Typing enables the button, Return clicks it, and its click
 * accepts the overlay; the other button rejects it. Once finished is emitted, deletion is queued,
 * so a caller must read key() before control is back in the event loop.
 */
#include "gui/widgets/api_key_prompt.h"

#include "gui/theme/spacing_scale.h"
#include "gui/widgets/controls.h"

namespace velmora::gui {
namespace {

constexpr int SHELL_WIDTH = 460;

}  // namespace

ApiKeyPrompt::ApiKeyPrompt(QWidget* parent, const QString& host, const QString& complaint,
                           const QString& accept_text)
    : Overlay(parent), field_(new QLineEdit) {
  setObjectName("apiKeyPrompt");
  field_->setEchoMode(QLineEdit::Password);
  field_->setPlaceholderText("粘贴 API 密钥");
  field_->setAccessibleName("审核服务的 API 密钥");
  field_->setFixedHeight(TEXT_PANEL_ACTION_ROW_HEIGHT);
  setFocusProxy(field_);

  auto* cancel = new ActionButton("取消", {});
  auto* confirm = new ActionButton(accept_text, {}, ButtonVariant::Primary);
  // textChanged fires only on a change, so the empty field needs this first state set by hand.
  confirm->setEnabled(false);
  connect(field_, &QLineEdit::textChanged, this, [this, confirm] { confirm->setEnabled(!key().empty()); });
  // click() does nothing on a disabled button, so Return on a blank field, or on spaces that key()
  // trims away, accepts nothing.
  connect(field_, &QLineEdit::returnPressed, confirm, &QPushButton::click);
  connect(confirm, &QPushButton::clicked, this, &Overlay::accept);
  connect(cancel, &QPushButton::clicked, this, &Overlay::reject);
  connect(this, &Overlay::finished, this, &QObject::deleteLater);
  QBoxLayout* actions = make_row(nullptr, ACTION_BAR_SPACING, {0, 8, 0, 0});
  actions->addStretch(1);
  actions->addWidget(cancel);
  actions->addWidget(confirm);

  QLabel* hint = make_label(
      "请填写 " + host + " 的 API 密钥。\n密钥只保存在本机的系统凭据库中，以后无需再次填写。", "cardHint");
  hint->setWordWrap(true);
  auto* shell = new QFrame;
  shell->setFixedWidth(SHELL_WIDTH);
  QBoxLayout* column = make_card(shell);
  column->addWidget(make_label("设置 API 密钥", "apiKeyTitle"));
  column->addWidget(hint);
  column->addWidget(field_);
  if (!complaint.isEmpty()) column->addWidget(make_label(complaint, "apiKeyComplaint"));
  column->addLayout(actions);
  make_column(this, 0)->addWidget(shell, 0, Qt::AlignCenter);
}

}  // namespace velmora::gui
