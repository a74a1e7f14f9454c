/*
 * Registers the live match screen with the view factory under one identifier, and builds it by
 * that identifier with its reports set before it is returned.
 */
#include "ui/screens/match/MatchViews.h"

#include "ui/framework/GameViewFactory.h"
#include "ui/screens/match/MatchViewController.h"

namespace kelvray::ui {

TQViewController* GameViewFactory::matchView(std::shared_ptr<MatchReport> report, Reports weeklyReports) {
  auto* screen = make<MatchViewController>("MatchViewController");
  screen->setReport(std::move(report), std::move(weeklyReports));
  return screen;
}

void addMatchViews() {
  GameViewFactory::add<MatchViewController>("MatchViewController");
}

}  // namespace kelvray::ui
