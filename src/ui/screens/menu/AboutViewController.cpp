/*
 * Builds a column of four buttons and connects each to a handler that calls click() and then goes
 * back, shows a dialog or asks before resetting the game. The constructor leaves the buttons
 * without text; languageSetup fills it in and can be run again when the language changes.
 */
#include "ui/screens/menu/AboutViewController.h"

#include <QVBoxLayout>

#include "foundation/GameKeyFactory.h"
#include "foundation/LanguageHelper.h"
#include "platform/BundleInfo.h"
#include "platform/Console.h"
#include "services/SoundFactory.h"
#include "ui/framework/ScreenShortcuts.h"
#include "ui/framework/controls/TQButton.h"
#include "rules/menu/AboutRules.h"

namespace kelvray::ui {
namespace {


// The fixed size suits the three centred buttons; a caller that needs another sets it afterwards.
TQButton* button(QWidget* parent, const char* name, const char* icon) {
  auto* made = new TQButton(parent);
  made->setObjectName(QString::fromLatin1(name));
  made->setDefaultProperties();
  made->setIconName(icon);
  made->setFixedSize(220, 44);
  return made;
}

}  // namespace

AboutViewController::AboutViewController(QWidget* parent) : TQViewController(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(10);
  btnBack_ = button(this, "btnBack", "IconLeftChevronWhite");
  // Replaces the 220 by 44 that the helper has just set.
  btnBack_->setFixedSize(90, 34);
  column->addWidget(btnBack_, 0, Qt::AlignLeft);
  // With a stretch of 1 here and 2 below, a third of the spare height goes above the three
  // buttons: of 300 spare pixels, 100 above and 200 below.
  column->addStretch(1);
  btnInfo_ = button(this, "btnInfo", "Info");
  btnVersion_ = button(this, "btnVersion", "Version");
  btnReset_ = button(this, "btnReset", "Cross");
  for (TQButton* made : {btnInfo_, btnVersion_, btnReset_}) column->addWidget(made, 0, Qt::AlignHCenter);
  column->addStretch(2);

  connect(btnBack_, &QAbstractButton::clicked, this, &AboutViewController::btnBackPressed);
  connect(btnInfo_, &QAbstractButton::clicked, this, &AboutViewController::btnInfoPressed);
  connect(btnVersion_, &QAbstractButton::clicked, this, &AboutViewController::btnVersionPressed);
  connect(btnReset_, &QAbstractButton::clicked, this, &AboutViewController::btnResetGamePressed);
}

void AboutViewController::languageSetup() {
  btnBack_->setText(QString::fromStdString(LanguageHelper::get("Misc_Back")));
  btnInfo_->setText(QString::fromStdString(LanguageHelper::get("About_Info")));
  btnVersion_->setText(QString::fromStdString(LanguageHelper::get("About_Version")));
  btnReset_->setText(QString::fromStdString(LanguageHelper::get("About_Reset")));
}

void AboutViewController::btnBackPressed() {
  click();
  vcBack();
}

void AboutViewController::btnInfoPressed() {
  click();
  displayDialog(LanguageHelper::get("About_Title1"));
}

void AboutViewController::btnVersionPressed() {
  click();
  const std::string version =
      AboutRules::versionText(GameKeyFactory::getGameUUID(), platform::BundleInfo::buildVersion());
  // The console line and the dialog use the same string, so what is logged matches what the player
  // reads.
  platform::Console::line("UUID: " + version);
  displayHorizontalImageDialog(version, "Version");
}

void AboutViewController::btnResetGamePressed() {
  click();
  // The press itself resets nothing; the work sits in the dialog's callback. That callback
  // captures nothing, so it does not depend on this screen still being there. The music is started
  // only after the reset.
  displayQuestionDialog(LanguageHelper::get("About_ResetGameDesc"), [] {
    AboutRules::resetGame();
    SoundFactory::sharedInstance().playMusicPlayListShuffled(true, false);
  });
}

}  // namespace kelvray::ui
