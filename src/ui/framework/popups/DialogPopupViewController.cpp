#include "ui/framework/popups/DialogPopupViewController.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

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
  lblMessage_->setText(QString::fromStdString(message_));
}

void DialogPopupViewController::press(int effect, const Block& block) {
  if (isClosing()) return;
  SoundFactory::sharedInstance().playEffect(static_cast<SoundEffect>(effect));
  closePopup(block);
}

void DialogPopupViewController::btnOkPressed() { press(okEffect(), okBlock_); }
void DialogPopupViewController::btnAcceptPrressed() { press(2, yesBlock_); }
void DialogPopupViewController::btnRejectPressed() { press(3, noBlock_); }

void DialogPopupViewController::cancel() {
  if (btnType_ == kYesNo) {
    btnRejectPressed();
  } else if (btnType_ == kOk) {
    btnOkPressed();
  }
}

}  // namespace kelvray::ui
