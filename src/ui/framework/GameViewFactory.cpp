/*
 * Maps identifiers to functions that make views, and offers ready-made helpers for the common
 * popups. Screens register themselves through addBuilder, while the framework's own popups are
 * there from the first use. The popup helpers make a view by identifier, fill in its text and
 * callbacks, and return it for the caller to present. buildOrRetrieve prefers a screen already on
 * the current window's stack and builds a new one only when none is found. Everything made by
 * build comes from the one map behind builders().
 */
#include "ui/framework/GameViewFactory.h"

#include <map>

#include "platform/Console.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/TQViewController.h"
#include "ui/framework/popups/DialogImagePopupViewController.h"
#include "ui/framework/popups/DialogPopupViewController.h"
#include "ui/framework/popups/HelpPopupViewController.h"
#include "ui/framework/popups/ProgressViewController.h"

namespace kelvray::ui {
namespace {

// What each identifier makes: the framework's popups here, every screen
// added by its area at start.
std::map<std::string, GameViewFactory::Builder>& builders() {
  // Built on the first call, so a registration made early in startup still finds the map ready.
  // Two identifiers share DialogImagePopupViewController and differ only in the flag given to its
  // constructor.
  static std::map<std::string, GameViewFactory::Builder> made = {
      {"HelpPopupViewController", [] { return new HelpPopupViewController; }},
      {"DialogPopupViewController", [] { return new DialogPopupViewController; }},
      {"DialogImagePopupViewController", [] { return new DialogImagePopupViewController(false); }},
      {"HorizontalDialogImagePopupViewController", [] { return new DialogImagePopupViewController(true); }},
      {"ProgressViewController", [] { return new ProgressViewController; }},
  };
  return made;
}

// Common setup for the plain and the image dialogs, which is why it takes the base class. Callers
// pass an empty block for each button their type does not use, so all three are set every time.
DialogPopupViewController* dialog(DialogPopupViewController* popup, unsigned type, const std::string& text,
                                  GameViewFactory::Block ok, GameViewFactory::Block yes,
                                  GameViewFactory::Block no) {
  popup->setBtnType(type);
  popup->setMessage(text);
  popup->setOkBlock(std::move(ok));
  popup->setYesBlock(std::move(yes));
  popup->setNoBlock(std::move(no));
  return popup;
}

DialogImagePopupViewController* imageDialog(const char* identifier, unsigned type, const std::string& text,
                                            const std::string& img, GameViewFactory::Block ok,
                                            GameViewFactory::Block yes, GameViewFactory::Block no) {
  auto* popup = GameViewFactory::make<DialogImagePopupViewController>(identifier);
  // The returned pointer is ignored because it has the base type; popup keeps the derived type
  // that setImage and the caller need.
  dialog(popup, type, text, std::move(ok), std::move(yes), std::move(no));
  popup->setImage(img);
  return popup;
}

}  // namespace

// A listing only: a row here does not make an identifier buildable. DownloadPopupViewController,
// for instance, has a row but no entry in the initial builder map, so build returns null for it
// until addBuilder supplies one. The last flag is true for exactly the rows in the "Popups" group,
// so keep the two in step when adding a row.
const std::vector<GameViewFactory::Scene>& GameViewFactory::scenes() {
  static const std::vector<Scene> all = {
      {"MainMenuViewController", "Main", false, false},
      {"AboutViewController", "Main", false, false},
      {"CountrySelectViewController", "Main", false, false},
      {"CreateClubViewController", "Main", false, false},
      {"ClubSelectViewController", "Main", false, false},
      {"SuperLeagueViewController", "Game1", false, false},
      {"SquadViewController", "Game1", true, false},
      {"FixturesViewController", "Game1", false, false},
      {"GoalScorersViewController", "Game1", false, false},
      {"PlayerSearchViewController", "Game1", false, false},
      {"MatchViewController", "Game1", false, false},
      {"GameMenuViewController", "Game2", true, false},
      {"MessageViewController", "Game2", false, false},
      {"FinanceViewController", "Game2", false, false},
      {"ShopViewController", "Game2", false, false},
      {"StatsViewController", "Game2", false, false},
      {"UpgradeTransferInViewController", "Game3", false, false},
      {"UpgradeTransferOutViewController", "Game3", false, false},
      {"UpgradeStadiumViewController", "Game3", false, false},
      {"RewardViewController", "Game3", false, false},
      {"AchievementViewController", "Game3", false, false},
      {"UpgradeFinanceViewController", "Game3", false, false},
      {"UpgradeFootyViewController", "Game4", false, false},
      {"MatchSummaryViewController", "Game4", false, false},
      {"SeasonSummaryViewController", "Game4", false, false},
      {"UpgradePerformanceViewController", "Game4", false, false},
      {"LogoImportViewController", "Editor", false, false},
      {"HelpPopupViewController", "Popups", false, true},
      {"DialogPopupViewController", "Popups", false, true},
      {"DialogImagePopupViewController", "Popups", false, true},
      {"HorizontalDialogImagePopupViewController", "Popups", false, true},
      {"ProgressViewController", "Popups", false, true},
      {"DownloadPopupViewController", "Popups", false, true},
      {"PositionSelectPopupViewController", "Popups", false, true},
      {"PlayerPopupViewController", "Popups", false, true},
      {"ManagerPopupViewController", "Popups", false, true},
  };
  return all;
}

// Tells whether a builder is registered, not whether a view of that kind exists at the moment.
bool GameViewFactory::isBuilt(const std::string& identifier) { return builders().contains(identifier); }

void GameViewFactory::addBuilder(const std::string& identifier, Builder builder) {
  // The latest registration wins, so a second call for the same identifier replaces the earlier
  // builder, including one of the built-in popups. A plain insert would keep the old one.
  builders().insert_or_assign(identifier, std::move(builder));
}

// Each call runs the builder again and no pointer to the result is kept here, so looking after the
// widget falls to the caller. An unknown identifier is logged and gives null.
QWidget* GameViewFactory::build(const std::string& identifier) {
  const auto it = builders().find(identifier);
  if (it == builders().end()) {
    platform::Console::line("GameViewFactory: no view for the identifier " + identifier);
    return nullptr;
  }
  return it->second();
}

TQViewController* GameViewFactory::getViewControllerFromStack(const QMetaObject& kind) {
  GameWindow* window = GameWindow::current();
  // Without a window there is no stack to search; buildOrRetrieve then goes on to build a new
  // view.
  if (!window) return nullptr;
  // While a popup is up it is the top-most view, and it is on no stack.
  if (window->topViewController() != window->screenStack()->top()) return nullptr;
  // inherits also accepts subclasses of kind, and the first match in the order of screens() is
  // returned. Asking for a broad base class can therefore yield a different screen than expected.
  for (TQViewController* screen : window->screenStack()->screens())
    if (screen->metaObject()->inherits(&kind)) return screen;
  return nullptr;
}

// The search goes by class and the building by identifier, so callers must pass a pair that
// belongs together. A stacked screen comes back as it is, with whatever state it already holds.
TQViewController* GameViewFactory::buildOrRetrieve(const QMetaObject& kind, const std::string& identifier) {
  if (TQViewController* stacked = getViewControllerFromStack(kind)) return stacked;
  // qobject_cast passes null through, so an unknown identifier ends as null here too.
  return qobject_cast<TQViewController*>(build(identifier));
}

HelpPopupViewController* GameViewFactory::popupHelpMessage(const std::string& text, Block completeBlock) {
  auto* popup = make<HelpPopupViewController>("HelpPopupViewController");
  popup->setMessage(text);
  popup->setCompleteBlock(std::move(completeBlock));
  return popup;
}

// Gives exactly the same popup as popupHelpMessage.
HelpPopupViewController* GameViewFactory::popupCustomHelpMessage(const std::string& text, Block completeBlock) {
  return popupHelpMessage(text, std::move(completeBlock));
}

DialogPopupViewController* GameViewFactory::popupDialogWithMessage(const std::string& text, Block okBlock) {
  // Only the OK block is filled; the empty yes and no blocks go with the kOk button type.
  return dialog(make<DialogPopupViewController>("DialogPopupViewController"), DialogPopupViewController::kOk, text,
                std::move(okBlock), {}, {});
}

DialogPopupViewController* GameViewFactory::popupQuestionWithMessage(const std::string& text, Block yesBlock,
                                                                     Block noBlock) {
  // The reverse of the plain message: the OK block is empty and the two answers carry the
  // callbacks.
  return dialog(make<DialogPopupViewController>("DialogPopupViewController"), DialogPopupViewController::kYesNo,
                text, {}, std::move(yesBlock), std::move(noBlock));
}

DialogImagePopupViewController* GameViewFactory::popupImageDialogWithMessage(const std::string& text,
                                                                             const std::string& img, Block okBlock) {
  // The identifier chooses the layout flag and the type chooses the buttons, so the four image
  // helpers are the combinations of two identifiers with kOk and kYesNo.
  return imageDialog("DialogImagePopupViewController", DialogPopupViewController::kOk, text, img,
                     std::move(okBlock), {}, {});
}

DialogImagePopupViewController* GameViewFactory::popupQuestionImageWithMessage(const std::string& text,
                                                                               const std::string& img,
                                                                               Block yesBlock, Block noBlock) {
  // The argument order is ok, yes, no. All three have the same type, so the compiler would not
  // notice a swap.
  return imageDialog("DialogImagePopupViewController", DialogPopupViewController::kYesNo, text, img, {},
                     std::move(yesBlock), std::move(noBlock));
}

DialogImagePopupViewController* GameViewFactory::popupHorizontalImageDialogWithMessage(const std::string& text,
                                                                                       const std::string& img,
                                                                                       Block okBlock) {
  // Same class as the other image dialogs, but this identifier's builder passes true to the
  // constructor.
  return imageDialog("HorizontalDialogImagePopupViewController", DialogPopupViewController::kOk, text, img,
                     std::move(okBlock), {}, {});
}

DialogImagePopupViewController* GameViewFactory::popupHorizontalQuestionImageWithMessage(const std::string& text,
                                                                                         const std::string& img,
                                                                                         Block yesBlock,
                                                                                         Block noBlock) {
  // The empty block stands in the OK position, as in popupQuestionImageWithMessage.
  return imageDialog("HorizontalDialogImagePopupViewController", DialogPopupViewController::kYesNo, text, img, {},
                     std::move(yesBlock), std::move(noBlock));
}

// Hands the work and its settings to the popup without calling workload or completed itself. Both
// blocks are moved into the popup, so whatever they capture by reference must still exist when the
// popup runs them, after this method has returned.
ProgressViewController* GameViewFactory::popupProgressWithTitle(const std::string& title, bool useMainThread,
                                                                float duration, Block workload, Block completed) {
  auto* popup = make<ProgressViewController>("ProgressViewController");
  popup->setTitleString(title);
  popup->setUseMainThead(useMainThread);
  popup->setMinBarTime(duration);
  popup->setWorkloadBlock(std::move(workload));
  popup->setCompletedBlock(std::move(completed));
  return popup;
}

}  // namespace kelvray::ui
