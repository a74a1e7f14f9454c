/*
 * Ties the squad screen and the two people popups to the view factory. addSquadViews registers
 * each class under a name, and the functions above it ask for the views by those same names, so
 * the strings must match.
 */
#include "ui/screens/squad/SquadViews.h"

#include "model/world/Team.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/screens/squad/PeoplePopups.h"
#include "ui/screens/squad/SquadPopups.h"
#include "ui/screens/squad/SquadViewController.h"

namespace kelvray::ui {

TQViewController* GameViewFactory::squadView(Team* team) {
  // The squad screen already on the stack shows the new club; showing it
  // then goes back to it.
  auto* screen = qobject_cast<SquadViewController*>(
      buildOrRetrieve(SquadViewController::staticMetaObject, "SquadViewController"));
  // Stores the club's uuid and nothing more; the rows follow at the screen's next refresh. A null
  // team means "no club" here, not the user's club.
  if (screen) screen->setTeam(team);
  return screen;
}

PlayerPopupViewController* SquadPopups::popupPlayer(const FootyPlayer& player, Completion completedBlock) {
  auto* popup = GameViewFactory::make<PlayerPopupViewController>("PlayerPopupViewController");
  popup->setPlayer(player);
  // The completion arrives by value, so it is moved on to the popup instead of copied.
  popup->setCompletedBlock(std::move(completedBlock));
  return popup;
}

ManagerPopupViewController* SquadPopups::popupManager(const FootyManager& manager, Completion completedBlock) {
  auto* popup = GameViewFactory::make<ManagerPopupViewController>("ManagerPopupViewController");
  popup->setManager(manager);
  popup->setCompletedBlock(std::move(completedBlock));
  return popup;
}

void addSquadViews() {
  GameViewFactory::add<SquadViewController>("SquadViewController");
  GameViewFactory::add<PlayerPopupViewController>("PlayerPopupViewController");
  GameViewFactory::add<ManagerPopupViewController>("ManagerPopupViewController");
}

}  // namespace kelvray::ui
