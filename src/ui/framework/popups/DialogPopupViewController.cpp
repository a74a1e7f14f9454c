/*
 * Builds a message panel with three buttons, hides those the button type does not want, and turns
 * a press into a sound and a close. viewDidLoad reads the type once, so it must be set before
 * then; languageSetup needs the widgets made there, fills in the message and widens the panel. The
 * button handlers meet in press, which hands the chosen block to closePopup.
 */
#include "ui/framework/popups/DialogPopupViewController.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/LanguageHelper.h"
#include "services/SoundFactory.h"
#include "ui/framework/popups/PanelFrame.h"
#include "ui/framework/popups/PopupParts.h"

namespace kelvray::ui {

DialogPopupViewController::DialogPopupViewController(QWidget* parent) : GenericPopupViewController(parent) {}

void DialogPopupViewController::viewDidLoad() {
  auto* panel = new PanelFrame(this);
  panel->setMinimumWidth(260);
  panel->setMaximumWidth(360);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(18, 16, 18, 14);
  column->setSpacing(12);
  lblMessage_ = makeMessageLabel(panel, "lblMessage", 16);
  // The hook needs the label made just above, and runs before the button row is added, so whatever
  // an override puts in the column stands over the buttons.
  layoutContent(column);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(12);
  btnOk_ = makePopupButton(panel, "btnOk", QString::fromStdString(LanguageHelper::get("Dialog_Ok")));
  btnNo_ = makePopupButton(panel, "btnNo", QString::fromStdString(LanguageHelper::get("Dialog_No")));
  btnYes_ = makePopupButton(panel, "btnYes", QString::fromStdString(LanguageHelper::get("Dialog_Yes")));
  buttons->addStretch();
  buttons->addWidget(btnOk_);
  buttons->addWidget(btnNo_);
  buttons->addWidget(btnYes_);
  buttons->addStretch();
  column->addLayout(buttons);
  connect(btnOk_, &QAbstractButton::clicked, this, &DialogPopupViewController::btnOkPressed);
  connect(btnYes_, &QAbstractButton::clicked, this, &DialogPopupViewController::btnAcceptPrressed);
  connect(btnNo_, &QAbstractButton::clicked, this, &DialogPopupViewController::btnRejectPressed);

  // A value outside the enum hides nothing and leaves all three buttons showing.
  switch (btnType_) {
    case kNoButton:
      btnOk_->hide();
      btnYes_->hide();
      btnNo_->hide();
      break;
    case kOk:
      btnYes_->hide();
      btnNo_->hide();
      break;
    case kYesNo:
      btnOk_->hide();
      break;
    default:
      break;
  }
  setParentPanel(panel);
}

void DialogPopupViewController::layoutContent(QBoxLayout* panelLayout) { panelLayout->addWidget(lblMessage_); }

void DialogPopupViewController::languageSetup() {
  const QString text = QString::fromStdString(message_);
  lblMessage_->setText(text);
  // A label wraps only between words: the panel widens (as far as the
  // window allows) for the longest word, such as an install id.
  const QFontMetrics metrics(lblMessage_->font());
  int longest = 0;
  for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    longest = std::max(longest, metrics.horizontalAdvance(word));
  const QMargins margins = parentPanel()->layout()->contentsMargins();
  const int needed = longest + margins.left() + margins.right() + besideMessageWidth() + 2;
  // In a window 400 wide, a word of 400 needs 400 + 36 + 2 = 438 but room is 384, so the minimum
  // becomes 384 and the maximum rises from 360 to match. Room is never below the current minimum,
  // so a later call can widen the panel but not narrow it.
  const int room = std::max(parentPanel()->minimumWidth(), width() - 16);
  parentPanel()->setMinimumWidth(std::min(std::max(parentPanel()->minimumWidth(), needed), room));
  parentPanel()->setMaximumWidth(std::max(parentPanel()->maximumWidth(), parentPanel()->minimumWidth()));
}

void DialogPopupViewController::press(int effect, const Block& block) {
  // A second click during the close would otherwise play the sound and call closePopup again.
  if (isClosing()) return;
  SoundFactory::sharedInstance().playEffect(static_cast<SoundEffect>(effect));
  closePopup(block);
}

void DialogPopupViewController::btnOkPressed() { press(okEffect(), okBlock_); }
void DialogPopupViewController::btnAcceptPrressed() { press(2, yesBlock_); }
void DialogPopupViewController::btnRejectPressed() { press(3, noBlock_); }

void DialogPopupViewController::cancel() {
  // With Yes and No showing this does nothing, although canCancel is true.
  if (btnType_ == kOk) btnOkPressed();
}

}  // namespace kelvray::ui
