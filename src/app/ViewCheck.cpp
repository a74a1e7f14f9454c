#include "app/ViewCheck.h"

#include <QApplication>

#include "foundation/GameOptions.h"
#include "model/career/GameFactory.h"
#include "model/career/NewClubSetup.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/GenericPopupViewController.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/TQViewController.h"
#include "rules/menu/NewCareer.h"

namespace kelvray {
namespace {

using platform::Console;
using ui::GameViewFactory;

bool newCareer() {
  if (!NewCareer::prepareFiles(platform::Platform::paths().bundleRoot).ok) return false;
  NewCareer::adopt();
  const NewClubSetup::Inputs inputs{-1, "ENG", {"FF1515", "BadgeRedWhite"}, "Check Town", "Check Road"};
  return NewClubSetup(inputs).startGame() != nullptr;
}

// Lets the view lay itself out and paint once, as it would on screen.
void settle(ui::GameWindow& window) {
  for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
  window.grab();
}

// Help panels a screen asks for on its first appearance queue up; each
// view is checked on its own.
void closePopups(ui::GameWindow& window) {
  while (window.popupHost()->current()) {
    window.popupHost()->dismissCurrent({});
    settle(window);
  }
}

}  // namespace

int ViewCheck::run(ui::GameWindow& window) {
  // The screens book what they show (a season summary starts the next
  // season), so the check plays only a career of its own.
  if (GameFactory::isLoadAvailable()) {
    Console::line("check-views: this home holds a saved career; run the check with KELVRAY_HOME set to a scratch folder");
    return 2;
  }
  if (!newCareer()) {
    Console::line("check-views: no career could be loaded");
    return 1;
  }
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
  int failed = 0;
  for (const GameViewFactory::Scene& scene : GameViewFactory::scenes()) {
    closePopups(window);
    QWidget* made = GameViewFactory::build(scene.identifier);
    if (scene.popup) {
      if (auto* popup = qobject_cast<ui::GenericPopupViewController*>(made)) {
        window.popupHost()->present(popup, false);
        settle(window);
        continue;
      }
    } else if (auto* screen = qobject_cast<ui::TQViewController*>(made)) {
      stack.pushController(screen, false);
      settle(window);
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
  return failed == 0 ? 0 : 1;
}

}  // namespace kelvray
