#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvray {
class FixtureEntry;
class MatchReport;
class SuperLeague;
class Team;
}

namespace kelvray::ui {

class AboutViewController;
class DialogImagePopupViewController;
class ClubSelectViewController;
class CountrySelectViewController;
class CreateClubViewController;
class DialogPopupViewController;
class HelpPopupViewController;
class MainMenuViewController;
class ProgressViewController;
class TQViewController;

// The one place screens and popups are made, by the game's identifiers for
// them. Each call makes a new instance and sets what the caller passed
// before the screen is shown, except the screens taken from the stack when
// one is already there (the weekly hub and the squad screen), so going to
// them returns to the screen the player left.
class GameViewFactory {
 public:
  using Block = std::function<void()>;
  using Builder = std::function<QWidget*()>;

  struct Scene {
    const char* identifier;
    // The group the screen belongs to (its layout file in the first design).
    const char* storyboard;
    bool stackFirst;
    bool popup;
  };
  // Every screen and popup of the game, built yet or not.
  static const std::vector<Scene>& scenes();
  static bool isBuilt(const std::string& identifier);
  // A new instance; null, with a console line, for an identifier the game
  // does not know or has no screen for.
  static QWidget* build(const std::string& identifier);
  // What an identifier makes. The factory knows only the framework's own
  // popups: each area of screens adds its builders when the program starts
  // (installScreens), so the framework never includes a screen.
  static void addBuilder(const std::string& identifier, Builder builder);
  template <class T>
  static void add(const std::string& identifier) {
    addBuilder(identifier, [] { return new T; });
  }
  // build() for the entry points below, which know the identifier's class.
  template <class T>
  static T* make(const char* identifier) {
    return static_cast<T*>(build(identifier));
  }

  // The screen of this kind on the stack when there is one (the stack of the
  // top-most screen: while a popup is up, none); otherwise a new instance.
  static TQViewController* buildOrRetrieve(const QMetaObject& kind, const std::string& identifier);
  static TQViewController* getViewControllerFromStack(const QMetaObject& kind);

  // ---- Popups; every text is already in the player's language ----
  static HelpPopupViewController* popupHelpMessage(const std::string& text, Block completeBlock);
  static HelpPopupViewController* popupCustomHelpMessage(const std::string& text, Block completeBlock);
  static DialogPopupViewController* popupDialogWithMessage(const std::string& text, Block okBlock);
  static DialogPopupViewController* popupQuestionWithMessage(const std::string& text, Block yesBlock, Block noBlock);
  static DialogImagePopupViewController* popupImageDialogWithMessage(const std::string& text, const std::string& img,
                                                                     Block okBlock);
  static DialogImagePopupViewController* popupQuestionImageWithMessage(const std::string& text,
                                                                       const std::string& img, Block yesBlock,
                                                                       Block noBlock);
  static DialogImagePopupViewController* popupHorizontalImageDialogWithMessage(const std::string& text,
                                                                               const std::string& img,
                                                                               Block okBlock);
  static DialogImagePopupViewController* popupHorizontalQuestionImageWithMessage(const std::string& text,
                                                                                 const std::string& img,
                                                                                 Block yesBlock, Block noBlock);
  // Runs `workload` under a bar that takes at least `duration` seconds, then
  // `completed` once the popup has gone.
  static ProgressViewController* popupProgressWithTitle(const std::string& title, bool useMainThread,
                                                        float duration, Block workload, Block completed);

  // Every screen's entry point below is defined beside its screen
  // (src/ui/screens/<area>/<Area>Views.cpp), so an area owns its entry points.

  // ---- Club creation ----
  static CreateClubViewController* createClubView();
  // Pickers that hand the player's choice to `completion`, then go back.
  static CountrySelectViewController* countrySelectView(std::function<void(const std::string& code)> completion);
  static ClubSelectViewController* clubSelectView(std::function<void(const Team& club)> completion);

  // ---- The main menu ----
  static MainMenuViewController* mainMenuView();
  static AboutViewController* aboutView();

  // ---- The week ----
  using Reports = std::vector<std::shared_ptr<MatchReport>>;
  // Stack first: the weekly hub already stacked, else a new one; null, with
  // a console line, while the game has none.
  static TQViewController* gameMenuView();
  static TQViewController* messageView();
  // The live screen for the user's match, with every report of the week for
  // the summary that follows it.
  static TQViewController* matchView(std::shared_ptr<MatchReport> report, Reports weeklyReports);
  static TQViewController* matchSummaryView(Reports weeklyReports);
  static TQViewController* seasonSummaryView();

  // ---- The career's other screens ----
  // Null: the league the user's club plays in.
  static TQViewController* superLeagueView(SuperLeague* league);
  // Stack first: the squad screen already stacked is shown again, with `team`.
  static TQViewController* squadView(Team* team);
  static TQViewController* fixturesView(std::vector<std::shared_ptr<FixtureEntry>> fixtures, const std::string& title);
  static TQViewController* goalScorersView(Team* team, SuperLeague* league);
  static TQViewController* playerSearchView();
  static TQViewController* financeView();
  static TQViewController* shopView();
  static TQViewController* statsView();
  static TQViewController* achievementView();
  static TQViewController* upgradeTransferInView();
  static TQViewController* upgradeTransferOutView();
  static TQViewController* upgradeStadiumView();
  static TQViewController* upgradeFinanceView();
  static TQViewController* upgradeFootyView();
  static TQViewController* upgradePerformanceView();
  static TQViewController* rewardView();
  static TQViewController* logoImportView();
};

}  // namespace kelvray::ui
