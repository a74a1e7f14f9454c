/*
 * Registers the hub and inbox screens with the view factory under their class names and asks for
 * them by the same names. The hub goes through buildOrRetrieve, the inbox through make.
 */
#include "ui/screens/hub/HubViews.h"

#include "ui/framework/GameViewFactory.h"
#include "ui/screens/hub/GameMenuViewController.h"
#include "ui/screens/hub/MessageViewController.h"

namespace kelvray::ui {

TQViewController* GameViewFactory::gameMenuView() {
  return buildOrRetrieve(GameMenuViewController::staticMetaObject, "GameMenuViewController");
}

TQViewController* GameViewFactory::messageView() { return make<MessageViewController>("MessageViewController"); }

void addHubViews() {
  GameViewFactory::add<GameMenuViewController>("GameMenuViewController");
  GameViewFactory::add<MessageViewController>("MessageViewController");
}

}  // namespace kelvray::ui
