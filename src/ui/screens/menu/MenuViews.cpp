/*
 * Connects the two screens of this area to the view factory: addMenuViews registers each class
 * under a string, and the getters make it by that same string, so both must match.
 */
#include "ui/screens/menu/MenuViews.h"

#include "ui/framework/GameViewFactory.h"
#include "ui/screens/menu/AboutViewController.h"
#include "ui/screens/menu/MainMenuViewController.h"

namespace kelvray::ui {

MainMenuViewController* GameViewFactory::mainMenuView() {
  return make<MainMenuViewController>("MainMenuViewController");
}

AboutViewController* GameViewFactory::aboutView() { return make<AboutViewController>("AboutViewController"); }

void addMenuViews() {
  GameViewFactory::add<MainMenuViewController>("MainMenuViewController");
  GameViewFactory::add<AboutViewController>("AboutViewController");
}

}  // namespace kelvray::ui
