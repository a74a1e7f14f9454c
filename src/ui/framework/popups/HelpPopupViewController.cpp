/*
 * Shows a help text over a single centred button, and closes with a sound when that button is
 * pressed. viewDidLoad builds the widgets without any text; languageSetup fills in both the
 * message and the button's label, so it must run after it.
 */
#include "ui/framework/popups/HelpPopupViewController.h"

#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/LanguageHelper.h"
#include "services/SoundFactory.h"
#include "ui/framework/popups/PanelFrame.h"
#include "ui/framework/popups/PopupParts.h"

namespace kelvray::ui {

HelpPopupViewController::HelpPopupViewController(QWidget* parent) : GenericPopupViewController(parent) {}

void HelpPopupViewController::viewDidLoad() {
  auto* panel = new PanelFrame(this);
  panel->setMinimumWidth(300);
  panel->setMaximumWidth(400);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(18, 16, 18, 14);
  column->setSpacing(12);
  lblText_ = makeMessageLabel(panel, "lblText", 15);
  // Replaces the centred alignment that makeMessageLabel gives.
  lblText_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  column->addWidget(lblText_);
  btnDismiss_ = makePopupButton(panel, "btnDismiss", QString());
  column->addWidget(btnDismiss_, 0, Qt::AlignCenter);
  connect(btnDismiss_, &QAbstractButton::clicked, this, &HelpPopupViewController::btnDismissPressed);
  setParentPanel(panel);
}

void HelpPopupViewController::languageSetup() {
  lblText_->setText(QString::fromStdString(message_));
  btnDismiss_->setText(QString::fromStdString(LanguageHelper::get("Dialog_Close")));
}

void HelpPopupViewController::btnDismissPressed() {
  // The button and cancel both end here, so a second request during the close is dropped before it
  // can play the sound again.
  if (isClosing()) return;
  SoundFactory::sharedInstance().playEffect(SoundEffect::Counter);
  closePopup(completeBlock_);
}

}  // namespace kelvray::ui
