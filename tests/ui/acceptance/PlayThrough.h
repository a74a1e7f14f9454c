#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "acceptance/ConsoleWatch.h"
#include "acceptance/ShownTexts.h"
#include "foundation/GameLanguage.h"
#include "model/career/UserFinance.h"
#include "support/LoopbackServer.h"
#include "support/UiTest.h"

namespace kelvray {
class AppDelegate;
}

namespace kelvray {
class SuperLeague;
class Team;
}  // namespace kelvray

namespace kelvray::ui {
class FinanceViewController;
class FixturesViewController;
class GameMenuViewController;
class GoalScorersViewController;
class MatchSummaryViewController;
class PlayerSearchViewController;
class SquadViewController;
class SuperLeagueViewController;
class GameWindow;
class GenericPopupViewController;
class TQViewController;
}  // namespace kelvray::ui

namespace kelvray::testing {

// The whole game played as a player plays it, through the screens only:
// the boot, the menu, a club founded or taken over, three seasons week by
// week with a tour of every career screen now and then (each in another of
// the ten languages), and a quit to the menu and a Continue between
// seasons. The program's start-up runs as the desktop shell runs it, over
// the fakes of UiTest, with the maker's server a loopback one.
//
// What goes wrong on the way is collected as it is seen, once per fault,
// with the step that showed it: a console line that tells of a fault (an
// image or table missing, a screen not made or not shown), a text key shown
// in place of its text, a popup that no one closed. The career's
// invariants are checked at each season's end and again after each load.
class PlayThrough : public UiTest {
 public:
  enum class Founding { NewClub, TakeOver };
  // The one logo package the loopback server lists.
  static constexpr const char* kPackageName = "club";

 protected:
  PlayThrough();
  ~PlayThrough() override;

  void playCareer(Founding founding, std::uint64_t seed);

  // ---- The run's steps (PlayThrough.cpp) ----
  void boot();
  void foundClub(Founding founding);
  void playSeason(int season);
  void playWeek();
  void playLiveMatch();
  void endSeason();
  void quitAndContinue();
  void useLanguage(GameLanguage language);

  // ---- The tour of the career's screens (PlayThroughTour.cpp) ----
  void tourScreens();
  void visitMessages();
  void visitSquad();
  void visitMarket();
  void visitUpgrades();
  void visitLeagues();
  void visitAchievements();
  void visitFinance();
  void playCashBonus();
  void visitShop();
  void visitLogoPackages();
  void buyOneUpgradeLevel();

  // ---- Moving about ----
  ui::TQViewController* top() const;
  ui::GenericPopupViewController* popup() const;
  ui::GameMenuViewController* hub() const;
  // A press on the named control of `root`, then the clock run on by a
  // fade; help panels and notices that come up are read and closed.
  // False when the control is hidden or disabled, and not pressed. A press
  // that changes nothing seen (seenState, and `state` when the press only
  // changes something the screen keeps) is a fault.
  bool press(const QWidget* root, const char* name, const std::function<std::string()>& state = {});
  bool pressAndStay(const QWidget* root, const char* name, const std::function<std::string()>& state = {});
  // The top screen as `Screen` after a press, checked as it is shown.
  template <class Screen>
  Screen* opened(const char* what) {
    settleStack();
    auto* screen = qobject_cast<Screen*>(top());
    EXPECT_NE(screen, nullptr) << what << " did not open; on top: " << topName();
    if (screen) checkShown(what);
    return screen;
  }
  // What a press can change: the screens on top, the texts and lists they
  // show, the club's money and week.
  std::string seenState(const std::function<std::string()>& state) const;
  // Runs the clock until no screen is fading in or out and the top one
  // takes presses.
  void settleStack();
  // Back presses until the hub is on top, then the hub checked as shown.
  void backToHub(const std::string& from);
  void backTo(ui::TQViewController* screen, const std::string& from);
  // Answers a question or notice with the named button.
  void answer(const char* button);
  // Closes help panels and notices, declines the review prompt and any
  // other question; a popup with none of those buttons is a fault.
  void closePopups();
  // Runs the clock in steps until `done`; false at the limit.
  bool runUntil(const std::function<bool()>& done, double step = 0.25, double limit = 600);
  std::string topName() const;

  // ---- What is seen ----
  // The top screen and any popup read for text keys, the console for
  // faults since the last look.
  void checkShown(const std::string& step);
  // Writes a fault down once, with the first step that showed it.
  void fault(const std::string& what, const std::string& step);
  void expectNoPopupLeft(const std::string& step);
  // Every screen of the view factory shown this season.
  void expectEveryScreenSeen();
  void expectCareerWhole(const std::string& when, const std::map<int, std::string>* expectedLeagues);

  // ---- What the lists and money tables show (PlayThroughLists.cpp) ----
  // The kinds of money a match day and a season's end book.
  static const std::vector<FinanceType>& matchDayKinds();
  static const std::vector<FinanceType>& seasonEndKinds();
  // What the club's all-time ledger gained by kind since `before`.
  static std::map<FinanceType, std::int64_t> bookedSince(const UserFinance::Ledger& before);
  // The summary's money lines as shown, added up by kind; each line's text
  // and the total are checked on the way.
  std::map<FinanceType, std::int64_t> readMoneyLines(const QWidget& summary, const std::string& step);
  // What the lines of each kind add to is what the ledger gained of it.
  void expectBooked(const std::map<FinanceType, std::int64_t>& shown,
                    const std::map<FinanceType, std::int64_t>& booked, const std::vector<FinanceType>& kinds,
                    const std::string& step);
  void expectFinanceShown(const ui::FinanceViewController& screen, bool seasonOnly, const std::string& step);
  void expectLeagueTableShown(const ui::SuperLeagueViewController& screen, const std::string& step);
  // The league's fixtures, or only the club's when one is given.
  void expectFixturesShown(const ui::FixturesViewController& screen, const SuperLeague& league, const Team* club,
                           const std::string& step);
  void expectScorersShown(const ui::GoalScorersViewController& screen, const std::string& step);
  void expectResultsShown(const ui::MatchSummaryViewController& screen, const std::string& step);
  void expectMarketShown(const ui::PlayerSearchViewController& screen, const std::string& step);
  void expectSquadShown(const ui::SquadViewController& screen, const std::string& step);

  // Every line logged from the fixture's start.
  ConsoleWatch console;
  ShownKeys keys;
  LoopbackServer server;
  std::unique_ptr<AppDelegate> delegate;
  std::unique_ptr<ui::GameWindow> window;

  // The languages in the order the tours take them; each tour moves on one.
  std::vector<GameLanguage> languages;
  std::size_t nextLanguage = 0;
  // Names the run's screenshots.
  std::string runName;
  int season = 0;
  bool careerStarted = false;
  bool bonusOffered = false;
  // What the club carried into the season's ledger at its turn.
  std::int64_t carried = 0;
  // What the run did, for its report.
  int weeksPlayed = 0;
  int matchesWatched = 0;
  int tours = 0;
  int purchases = 0;
  int sales = 0;
  int listings = 0;
  int claims = 0;
  int bonusGames = 0;
  int upgradesBought = 0;
  int packsBought = 0;
  int logoInstalls = 0;
  // The leagues the clubs must be in since the last season's turn.
  std::map<int, std::string> lastTurn;
  std::map<std::string, std::string> faults;
  // The screens and popups shown this season, by class.
  std::set<std::string> screensSeen;
  // The popups shown over the whole run, by class.
  std::set<std::string> popupsSeen;
};

}  // namespace kelvray::testing
