/*
 * Connects the two summary screens to the view factory, both for creating them and for registering
 * their identifiers.
 */
#include "ui/screens/summaries/SummaryViews.h"

#include "ui/framework/GameViewFactory.h"
#include "ui/screens/summaries/MatchSummaryViewController.h"
#include "ui/screens/summaries/SeasonSummaryViewController.h"

namespace kelvray::ui {

TQViewController* GameViewFactory::matchSummaryView(Reports weeklyReports) {
  auto* summary = make<MatchSummaryViewController>("MatchSummaryViewController");
  // The reports are moved in before the screen is returned, so the caller can show it straight
  // away.
  summary->setWeeklyReports(std::move(weeklyReports));
  return summary;
}

TQViewController* GameViewFactory::seasonSummaryView() {
  return make<SeasonSummaryViewController>("SeasonSummaryViewController");
}

void addSummaryViews() {
  // These identifiers have to match the ones passed to make above.
  GameViewFactory::add<MatchSummaryViewController>("MatchSummaryViewController");
  GameViewFactory::add<SeasonSummaryViewController>("SeasonSummaryViewController");
}

}  // namespace kelvray::ui
