#pragma once

#include <string>

#include "model/world/FixtureEntry.h"
#include "ui/framework/TQViewController.h"

class QLabel;

namespace kelvray::ui {

class NotifyBadge;
class TQButton;

// The weekly hub, where the player comes back to between matches: the next
// opponent and the week, the league place, the money or the vault, three
// badges, every other career screen, the cash vault and the cash-bonus
// game, the quit with a save, and the press that plays the week.
//
// Everything shown is read again from the career at each appearance (and
// after a vault collection); the hub keeps only the week's fixtures it
// showed, and a mark that the week has been started.
class GameMenuViewController : public TQViewController {
  Q_OBJECT
 public:
  explicit GameMenuViewController(QWidget* parent = nullptr);

  void languageSetup() override;

  // ---- Presses ----
  void btnNextMatchPressed();
  void btnFinancePressed();
  void btnMainMenuPressed();
  void btnMessagesPressed();
  void btnSquadPressed();
  void btnLeaguePressed();
  void btnPlayerSearchPressed();
  void btnUpgradesPressed();
  void btnAchievementsPressed();
  void btnShopPressed();
  void btnDataEditorPressed();

  // ---- Refreshes from the career ----
  void refreshNextMatchButton();
  void refreshNotifications();
  void refreshFinanceButton();
  void refreshLeagueButton();
  void showOrHideDataEditor();

  const FixtureList& weeklyFixtures() const { return weeklyFixtures_; }
  int titleTrailing() const { return titleTrailing_; }
  // The picture on the next-match button: the opponent's badge, or the game's.
  const std::string& nextMatchImage() const { return nextMatchImage_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refreshTexts();
  void refreshNotifyMessages();
  void refreshNotifyBids();
  void refreshNotifyAchieve();
  void showReviewGamePopup();
  void nextWeek();
  // Shows a screen the factory made; a screen the game does not have yet
  // comes back null, and the press then does nothing.
  void open(QWidget* made);
  void open(const char* identifier);
  void layoutViews();
  void fitCaptions();

  FixtureList weeklyFixtures_;
  // The week has been played and its match is on its way: a second press
  // before the hub appears again must not play it twice.
  bool weekStarted_ = false;
  int titleTrailing_ = 2;

  QLabel* lblTitle_ = nullptr;
  TQButton* btnMainMenu_ = nullptr;
  TQButton* btnDataEditor_ = nullptr;
  TQButton* btnMessages_ = nullptr;
  TQButton* btnSquad_ = nullptr;
  TQButton* btnLeague_ = nullptr;
  TQButton* btnSearch_ = nullptr;
  TQButton* btnFinance_ = nullptr;
  TQButton* btnUpgrades_ = nullptr;
  TQButton* btnAchievements_ = nullptr;
  TQButton* btnShop_ = nullptr;
  TQButton* btnNextMatch_ = nullptr;
  NotifyBadge* viewNotifyMessages_ = nullptr;
  NotifyBadge* viewNotifyBids_ = nullptr;
  NotifyBadge* viewNotifyAchieve_ = nullptr;
  QLabel* lblLeague_ = nullptr;
  QLabel* lblCashBonusWeeks_ = nullptr;
  QLabel* imgNextMatch_ = nullptr;
  QLabel* lblNewGame_ = nullptr;
  QLabel* lblGameCounter_ = nullptr;
  std::string nextMatchImage_;
};

}  // namespace kelvray::ui
