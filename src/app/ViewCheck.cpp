#include "app/ViewCheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

#include "app/FilledLists.h"
#include "app/LongNames.h"
#include "foundation/GameLanguage.h"
#include "foundation/GameOptions.h"
#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "model/career/NewClubSetup.h"
#include "model/career/UserSettings.h"
#include "model/world/GameData.h"
#include "model/world/SuperLeague.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "platform/RandomSource.h"
#include "rules/common/SummaryCareer.h"
#include "rules/hub/WeekRunner.h"
#include "rules/menu/NewCareer.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/GenericPopupViewController.h"
#include "ui/framework/InputBlocker.h"
#include "ui/framework/LayoutCheck.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/TQViewController.h"
#include "ui/framework/popups/DialogImagePopupViewController.h"
#include "ui/framework/popups/DialogPopupViewController.h"
#include "ui/framework/popups/HelpPopupViewController.h"
#include "ui/framework/popups/ProgressViewController.h"
#include "ui/screens/leagues/LeaguesViews.h"

namespace kelvray {
namespace {

using platform::Console;
using ui::GameViewFactory;

constexpr std::uint64_t kWorldSeed = 20261218;
constexpr std::uint64_t kWeekSeed = 1;

// The check's draws, the same on every run: a new world draws its leagues,
// its squads and its captains, and a week draws every match's goals, cards
// and substitutions. With the kernel's draws a name that fits beside one
// row's marks but not beside another's failed only on the runs that gave
// that row those marks.
class RepeatableRandom final : public platform::RandomSource {
 public:
  explicit RepeatableRandom(std::uint64_t seed) : state_(seed) {}
  std::uint32_t next32() override {
    // Screens may draw from other threads; one stream for all of them.
    const std::lock_guard<std::mutex> lock(mutex_);
    // SplitMix64.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
  }

 private:
  std::mutex mutex_;
  std::uint64_t state_;
};

void useRepeatableRandom(std::uint64_t seed) { platform::Platform::setRandom(std::make_shared<RepeatableRandom>(seed)); }

bool newCareer() {
  if (!NewCareer::prepareFiles(platform::Platform::paths().bundleRoot).ok) return false;
  NewCareer::adopt();
  const NewClubSetup::Inputs inputs{-1, "ENG", {"FF1515", "BadgeRedWhite"}, "Check Town", "Check Road"};
  return NewClubSetup(inputs).startGame() != nullptr;
}

bool chooseLanguage(const std::string& code) {
  if (code.empty()) return true;
  for (int value = 0; value <= 9; ++value) {
    const auto language = static_cast<GameLanguage>(value);
    if (LanguageHelper::languageToString(language) != code) continue;
    GameOptions::setLangauge(language);
    LanguageHelper::setLanguage(language);
    return true;
  }
  return false;
}

// Lets the view lay itself out and paint once, as it would on screen.
void settle(ui::GameWindow& window) {
  for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
  window.grab();
}

// Screens that come in over a few seconds (the menu's intro, the money
// rows of the summaries) are looked at once they are in.
double introSeconds(const std::string& identifier) {
  if (identifier == "MainMenuViewController") return 2.5;
  if (identifier == "MatchSummaryViewController" || identifier == "SeasonSummaryViewController") return 4.5;
  return 0;
}

// The application's own loop turned by hand until `done` answers yes or the
// time is up. The check runs in place of the application's exec(), so this
// is the program's only loop, never one nested inside another. False when
// the time ran out first.
bool waitUntil(ui::GameWindow& window, const std::function<bool()>& done, double seconds) {
  bool due = false;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [&due] { due = true; });
  deadline.start(static_cast<int>(seconds * 1000));
  while (!due && !done()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  settle(window);
  return !due;
}

void wait(ui::GameWindow& window, double seconds) {
  if (seconds > 0) waitUntil(window, [] { return false; }, seconds);
}

// A control pressed as a tap presses it; false when the view has no such
// control the player could press.
bool press(const QWidget* view, const char* name) {
  auto* button = view->findChild<QAbstractButton*>(QString::fromLatin1(name));
  if (!button || !button->isVisible() || !button->isEnabled()) return false;
  button->click();
  return true;
}

// Every list of the view that scrolls, moved to its end (down and across),
// so its last rows and columns are looked at too. False when none scrolls.
bool scrollToEnds(const QWidget* view) {
  bool moved = false;
  for (QAbstractScrollArea* list : view->findChildren<QAbstractScrollArea*>())
    if (list->isVisible())
      for (QScrollBar* bar : {list->horizontalScrollBar(), list->verticalScrollBar()})
        if (bar->value() < bar->maximum()) {
          bar->setValue(bar->maximum());
          moved = true;
        }
  return moved;
}

// Taps the item with the longest name, pressed and let go where a finger
// would: what the picker hands back is then the hardest for the view that
// shows it. False when the view lists nothing.
bool tapLongestItem(const QWidget* view) {
  auto* list = view->findChild<QAbstractItemView*>();
  if (!list || !list->model() || list->model()->rowCount() == 0) return false;
  const QAbstractItemModel& model = *list->model();
  QModelIndex longest = model.index(0, 0);
  for (int row = 1; row < model.rowCount(); ++row)
    if (model.index(row, 0).data().toString().size() > longest.data().toString().size()) longest = model.index(row, 0);
  list->scrollTo(longest);
  const QPoint point = list->visualRect(longest).center();
  const QPoint global = list->viewport()->mapToGlobal(point);
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent tap(type, point, global, Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &tap);
  }
  return true;
}

std::string className(const QWidget* view) {
  const std::string name = view->metaObject()->className();
  return name.substr(name.rfind(':') + 1);
}

// Help panels a screen asks for on its first appearance queue up; each
// view is checked on its own.
void closePopups(ui::GameWindow& window) {
  while (window.popupHost()->current()) {
    window.popupHost()->dismissCurrent({});
    settle(window);
  }
}

// The views that show nothing worth looking at unless given something: the
// week's match and its results, the user league's fixtures and scorers as
// its table's buttons open them, and popups with a text of the game's. The
// longest help text shows whether a popup's text fits.
QWidget* buildWithContent(const std::string& identifier, const WeekRunner::Outcome& week) {
  const std::string help = LanguageHelper::get("Help_UpgradeStadium");
  const std::string question = LanguageHelper::get("MainMenu_NewGameWarn");
  const std::string squadFull = LanguageHelper::get("Misc_SquadCapacity");
  const auto none = [] {};
  if (identifier == "MatchViewController" && week.userReport)
    return GameViewFactory::matchView(week.userReport, week.weeklyReports);
  if (identifier == "MatchSummaryViewController") return GameViewFactory::matchSummaryView(week.weeklyReports);
  GameFactory& career = GameFactory::sharedInstance();
  SuperLeague* league = summary_career::userLeague(career);
  if (identifier == "FixturesViewController" && league)
    return GameViewFactory::fixturesView(career.gameData().getFixturesForSuperLeague(*league),
                                         LanguageHelper::get("Misc_SeasonFixtures"));
  if (identifier == "GoalScorersViewController" && league) return GameViewFactory::goalScorersView(nullptr, league);
  if (identifier == "HelpPopupViewController") return GameViewFactory::popupHelpMessage(help, none);
  if (identifier == "DialogPopupViewController") return GameViewFactory::popupQuestionWithMessage(question, none, none);
  if (identifier == "DialogImagePopupViewController")
    return GameViewFactory::popupQuestionImageWithMessage(LanguageHelper::get("Misc_QuitDesc"), "ColourFloppyDisk", none,
                                                          none);
  if (identifier == "HorizontalDialogImagePopupViewController")
    return GameViewFactory::popupHorizontalQuestionImageWithMessage(squadFull, "Squad", none, none);
  if (identifier == "ProgressViewController")
    return GameViewFactory::popupProgressWithTitle(LanguageHelper::get("Misc_PleaseWait"), true, 60, none, none);
  return GameViewFactory::build(identifier);
}

class Walk {
 public:
  Walk(ui::GameWindow& window, const ViewCheck::Options& options) : window_(window), options_(options) {}

  // What the layout check finds in the window as it stands, said once.
  void inspect(const std::string& identifier) {
    if (options_.layout)
      for (const std::string& fault : ui::LayoutCheck::inspect(&window_))
        if (said_.insert(fault).second) {
          Console::line("check-views: " + tag() + identifier + ": " + fault);
          ++faults_;
        }
    if (!options_.shots.empty())
      window_.grab().save(QDir(QString::fromStdString(options_.shots))
                              .filePath(QString::fromStdString(identifier + "-" + tagFile() + ".png")));
  }
  // A list that glides to its place as the screen appears is looked at
  // once it is there, so every run sees the same rows.
  void waitForLists(const QWidget* screen) { waitUntil(window_, [&] { return !ui::isAnyListGliding(screen); }, 5); }
  // A screen as it rests once its lists are still, then page by page.
  void inspectAtRest(const std::string& identifier, const QWidget* screen) {
    waitForLists(screen);
    inspect(identifier);
    pageThrough(identifier, screen);
  }
  int faults() const { return faults_; }
  int unreached() const { return unreached_; }

  // The views a screen opens itself, which the factory alone never shows
  // in the state a player finds them.
  void viewsOpenedBy(const std::string& identifier, ui::TQViewController* screen) {
    if (identifier == "CreateClubViewController") clubCreationPickers(screen);
    if (identifier == "MatchViewController") matchToItsRatings(screen);
    if (identifier == "GoalScorersViewController") pressedAndLookedAt(identifier, screen, "btnAssists", "assists");
    // The season's first week, the week played, shows its results.
    if (identifier == "FixturesViewController") pressedAndLookedAt(identifier, screen, "btnUp", "first");
  }

  // A painted list draws only the rows in view: each list of the view is
  // looked at a page at a time from its top, so every row it shows is seen,
  // up to a few pages (a season's fixtures name the same clubs week after
  // week).
  void pageThrough(const std::string& identifier, const QWidget* view) {
    for (QAbstractScrollArea* list : ui::paintedLists(view)) {
      if (!list->isVisible()) continue;
      QScrollBar* bar = list->verticalScrollBar();
      bar->setValue(0);
      for (int page = 1; page <= kPages; ++page) {
        settle(window_);
        inspect(identifier + "." + list->objectName().toStdString() + ".page" + std::to_string(page));
        if (bar->value() >= bar->maximum()) break;
        bar->setValue(bar->value() + list->viewport()->height());
      }
    }
  }

 private:
  void unreachable(const std::string& what) {
    Console::line("check-views: " + tag() + "could not reach " + what);
    ++unreached_;
  }

  // A press on the view's control, then the view looked at as it stands
  // once its lists are still.
  void pressedAndLookedAt(const std::string& identifier, ui::TQViewController* screen, const char* control,
                          const std::string& tag) {
    if (!press(screen, control)) return unreachable(identifier + "'s " + control);
    inspectScreen(identifier + "." + tag, screen);
  }

  // With any help panel it asked for up, then alone, its lists still; then
  // page by page, and with its lists at their ends.
  void inspectScreen(const std::string& identifier, const QWidget* screen) {
    waitForLists(screen);
    inspect(identifier);
    closePopups(window_);
    inspectAtRest(identifier, screen);
    if (scrollToEnds(screen)) {
      settle(window_);
      inspect(identifier + ".end");
    }
  }

  // The form with its panel open, then each picker it opens, by the presses
  // a player makes. A picker goes back when a name is tapped; the longest
  // is, so the form is then looked at holding it.
  void clubCreationPickers(ui::TQViewController* form) {
    ui::ScreenStack& stack = *window_.screenStack();
    if (!press(form, "btnNewTeam")) return unreachable("the new club's panel");
    settle(window_);
    inspectScreen("CreateClubViewController.newClub", form);
    for (const char* opener : {"btnNationality", "btnExistingTeam"}) {
      const std::string from = std::string("CreateClubViewController.") + opener;
      const auto opened = [&] { return stack.top() != form && !stack.isFading(); };
      if (!press(form, opener) || !waitUntil(window_, opened, 5)) return unreachable("the picker of " + from);
      const ui::TQViewController* picker = stack.top();
      inspectScreen(from + "." + className(picker), picker);
      const auto back = [&] { return stack.top() == form && !stack.isFading(); };
      if (!tapLongestItem(picker) || !waitUntil(window_, back, 5)) return unreachable("the form back from " + from);
      inspectScreen(from + ".picked", form);
    }
  }

  // The week's match played out at the fastest speed the game offers, by
  // the presses a player makes, and looked at while the ratings column
  // opens and counts up, and once it is open.
  void matchToItsRatings(ui::TQViewController* screen) {
    const auto* column = screen->findChild<QWidget*>(QStringLiteral("tblRatingsCenter"));
    const auto* startPanel = screen->findChild<QWidget*>(QStringLiteral("viewStartEndPanel"));
    if (!column || !startPanel) return unreachable("the live match's ratings column");
    UserSettings& settings = GameFactory::sharedInstance().userSettings();
    const std::uint32_t speed = settings.matchSpeed();
    settings.setMatchSpeed(kFastestMatchSpeed);
    // The column opens with the screen closed to presses, the moment the
    // final whistle goes; until then each half's kick-off is pressed.
    const auto revealing = [&] { return ui::InputBlocker::isBlocked(screen) || column->width() > 0; };
    const bool reached = waitUntil(window_, [&] {
      if (!revealing() && startPanel->isVisible()) press(screen, "btnStartEndMatch");
      return revealing();
    }, 60);
    if (reached) {
      for (int look = 1; ui::InputBlocker::isBlocked(screen) && look <= 8; ++look) {
        inspect("MatchViewController.ratingsOpening" + std::to_string(look));
        wait(window_, kRevealLook);
      }
      waitUntil(window_, [&] { return !ui::InputBlocker::isBlocked(screen); }, 5);
      inspectScreen("MatchViewController.ratings", screen);
    } else {
      unreachable("the live match's full time");
    }
    settings.setMatchSpeed(speed);
  }

  // Enough for the scorers of a whole league and a season's first weeks.
  static constexpr int kPages = 8;
  // 25x; the reveal is looked at about every tenth of a second.
  static constexpr std::uint32_t kFastestMatchSpeed = 4;
  static constexpr double kRevealLook = 0.1;

  std::string tag() const {
    return options_.language.empty() && !options_.width ? std::string() : tagFile() + " ";
  }
  std::string tagFile() const {
    return (options_.language.empty() ? std::string("en") : options_.language) + "-" +
           std::to_string(window_.width()) + "x" + std::to_string(window_.height());
  }

  ui::GameWindow& window_;
  const ViewCheck::Options& options_;
  std::set<std::string> said_;
  int faults_ = 0;
  int unreached_ = 0;
};

}  // namespace

bool ViewCheck::parse(const std::vector<std::string>& arguments, Options& options) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (option == "--layout") {
      options.layout = true;
    } else if (option == "--language" && hasValue) {
      options.language = arguments[++i];
    } else if (option == "--shots" && hasValue) {
      options.shots = arguments[++i];
    } else if (option == "--size" && hasValue) {
      const std::string& size = arguments[++i];
      const std::size_t x = size.find('x');
      if (x == std::string::npos) return false;
      options.width = std::atoi(size.substr(0, x).c_str());
      options.height = std::atoi(size.substr(x + 1).c_str());
      if (options.width < ui::GameWindow::kCanvasWidth || options.height < ui::GameWindow::kCanvasHeight) return false;
    } else {
      return false;
    }
  }
  return true;
}

int ViewCheck::run(ui::GameWindow& window, const Options& options) {
  // The screens book what they show (a season summary starts the next
  // season), so the check plays only a career of its own.
  if (GameFactory::isLoadAvailable()) {
    Console::line("check-views: this home holds a saved career; run the check with KELVRAY_HOME set to a scratch folder");
    return 2;
  }
  if (!chooseLanguage(options.language)) {
    Console::line("check-views: no language " + options.language);
    return 2;
  }
  useRepeatableRandom(kWorldSeed);
  if (!newCareer()) {
    Console::line("check-views: no career could be loaded");
    return 1;
  }
  // The same widest names on every run, where they are hardest to fit.
  LongNames::placeInCareer(GameFactory::sharedInstance());
  if (!options.shots.empty()) QDir().mkpath(QString::fromStdString(options.shots));
  // The window opens at the size asked for, as a player's would.
  if (options.width) window.resize(options.width, options.height);
  window.show();
  // The hub is the floor every screen is shown over, as in play.
  ui::ScreenStack& stack = *window.screenStack();
  ui::TQViewController* hub = GameViewFactory::gameMenuView();
  if (!hub) {
    Console::line("check-views: the hub could not be built");
    return 1;
  }
  stack.pushController(hub, false);
  settle(window);
  // The week's match is played at once, as the hub's press plays it; the
  // live screen and the summary show it.
  // Drawn afresh, so whatever the screens drew until now, the week's
  // matches are the same.
  useRepeatableRandom(kWeekSeed);
  const WeekRunner::Outcome week = WeekRunner::startWeek(WeekRunner::getWeeklyFixtures());
  // Then the lists a new career shows empty are filled, whatever the week
  // gave, so each shows the widest names.
  FilledLists::placeInCareer(GameFactory::sharedInstance());
  Walk walk(window, options);
  int failed = 0;
  for (const GameViewFactory::Scene& scene : GameViewFactory::scenes()) {
    closePopups(window);
    QWidget* made = buildWithContent(scene.identifier, week);
    if (scene.popup) {
      if (auto* popup = qobject_cast<ui::GenericPopupViewController*>(made)) {
        window.popupHost()->present(popup, false);
        settle(window);
        walk.inspect(scene.identifier);
        continue;
      }
    } else if (auto* screen = qobject_cast<ui::TQViewController*>(made)) {
      stack.pushController(screen, false);
      settle(window);
      // With its help panel up, then alone.
      walk.waitForLists(screen);
      walk.inspect(scene.identifier);
      closePopups(window);
      wait(window, introSeconds(scene.identifier));
      walk.inspectAtRest(scene.identifier, screen);
      walk.viewsOpenedBy(scene.identifier, screen);
      closePopups(window);
      stack.popToController(hub, false);
      settle(window);
      continue;
    }
    delete made;
    Console::line(std::string("check-views: could not build ") + scene.identifier);
    ++failed;
  }
  closePopups(window);
  GameOptions::setSaveOnBackground(false);
  Console::line("check-views: " + std::to_string(GameViewFactory::scenes().size() - failed) + " of " +
                std::to_string(GameViewFactory::scenes().size()) + " views built");
  if (options.layout)
    Console::line("check-views: " + std::to_string(walk.faults()) + " layout faults");
  return failed == 0 && walk.unreached() == 0 && walk.faults() == 0 ? 0 : 1;
}

}  // namespace kelvray
