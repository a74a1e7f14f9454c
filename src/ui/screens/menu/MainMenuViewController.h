#pragma once

#include <optional>
#include <string>

#include "ui/framework/TQViewController.h"
#include "ui/screens/menu/IntroTween.h"

class QLabel;

namespace kelvray::ui {

class MenuBadge;
class TQButton;

// The main menu: new career, continue, sound and music, language, contact
// and about, under the club badge that builds itself at every appearance.
class MainMenuViewController : public TQViewController {
  Q_OBJECT
 public:
  explicit MainMenuViewController(QWidget* parent = nullptr);

  static constexpr double kAdDelay = 1.0;
  static constexpr double kPrepareLoadDelay = 0.5;
  static constexpr double kNewCareerBarTime = 2.0;
  // The buttons take presses once the panels have faded in.
  static constexpr double kPanelsReady = 1.2;
  // The Turkish credit line, in English whatever the language: it thanks
  // the translators rather than speaking to the player.
  static constexpr const char* kTurkishThanks = "Turkish translation by the Kelvray community - thank you!";

  void languageSetup() override;
  void didAppear() override;
  void willDisappear() override;

  void newGamePressed();
  void continueGamePressed();
  void aboutPressed();
  void soundPressed();
  void musicPressed();
  void btnLanguagePressed();
  void contactUsPressed();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refreshTexts();
  void refreshSoundBtns();
  void refreshContinueBtn();
  void refreshButtonsLabels();
  void refreshLangThanks();
  void animateBadgeInit();
  void animateBadgeIn();
  void layoutViews();
  bool isGameLocked();
  // Plays the refusal and says why; false, and nothing done, without one.
  bool refused(const std::optional<std::string>& why);
  void showSoftwareUpgradePopup();
  void newGame();
  void emailBug();
  void emailGeneral();
  void showAd();
  bool isTopScreen() const;
  void setPanelsBlocked(bool blocked);

  TQButton* btnNewGame_ = nullptr;
  TQButton* btnContinueGame_ = nullptr;
  TQButton* btnSound_ = nullptr;
  TQButton* btnMusic_ = nullptr;
  TQButton* btnLanguage_ = nullptr;
  TQButton* btnContactUs_ = nullptr;
  TQButton* btnAbout_ = nullptr;
  QLabel* lblLangThanks_ = nullptr;
  QWidget* viewButtonsLeft_ = nullptr;
  QWidget* viewButtonsRight_ = nullptr;
  MenuBadge* badge_ = nullptr;
  bool panelsBlocked_ = false;
  IntroTween intro_;
};

}  // namespace kelvray::ui
