/*
 * Builds the three league screens (table, fixtures and scorers) and finds the painted lists inside
 * a view. addLeaguesViews registers each class under the same string that the matching maker
 * passes to make, so the two must be changed together. Each maker fills its screen before
 * returning it, so callers receive one that is ready to show.
 */
#include "ui/screens/leagues/LeaguesViews.h"

#include <algorithm>

#include "model/world/SuperLeague.h"
#include "model/world/Team.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/screens/leagues/FixturesViewController.h"
#include "ui/screens/leagues/GoalScorersViewController.h"
#include "ui/screens/leagues/PaintedList.h"
#include "ui/screens/leagues/SuperLeagueViewController.h"

namespace kelvray::ui {

TQViewController* GameViewFactory::superLeagueView(SuperLeague* league) {
  auto* screen = make<SuperLeagueViewController>("SuperLeagueViewController");
  // A null league is not passed on: setDisplayedLeague would mark a league as given, and
  // onFirstShow would then no longer fall back to the user's.
  if (screen && league) screen->setDisplayedLeague(league);
  return screen;
}

TQViewController* GameViewFactory::fixturesView(std::vector<std::shared_ptr<FixtureEntry>> fixtures,
                                                const std::string& title) {
  auto* screen = make<FixturesViewController>("FixturesViewController");
  if (!screen) return nullptr;
  screen->setFixtures(std::move(fixtures));
  screen->setHeaderTitle(title);
  return screen;
}

TQViewController* GameViewFactory::goalScorersView(Team* team, SuperLeague* league) {
  auto* screen = make<GoalScorersViewController>("GoalScorersViewController");
  if (!screen) return nullptr;
  screen->setSelectedTeam(team);
  screen->setSelectedLeague(league);
  return screen;
}

std::vector<QAbstractScrollArea*> paintedLists(const QWidget* view) {
  std::vector<QAbstractScrollArea*> lists;
  // findChildren searches the whole tree below the view, so lists nested in inner panels are found
  // too, but not the view itself.
  for (PaintedList* list : view->findChildren<PaintedList*>()) lists.push_back(list);
  return lists;
}

bool isAnyListGliding(const QWidget* view) {
  const auto lists = view->findChildren<PaintedList*>();
  return std::any_of(lists.begin(), lists.end(), [](const PaintedList* list) { return list->isGliding(); });
}

void addLeaguesViews() {
  GameViewFactory::add<SuperLeagueViewController>("SuperLeagueViewController");
  GameViewFactory::add<FixturesViewController>("FixturesViewController");
  GameViewFactory::add<GoalScorersViewController>("GoalScorersViewController");
}

}  // namespace kelvray::ui
