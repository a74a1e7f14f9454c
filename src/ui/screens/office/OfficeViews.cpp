#include "ui/screens/office/OfficeViews.h"

#include "ui/framework/GameViewFactory.h"
#include "ui/screens/office/AchievementViewController.h"
#include "ui/screens/office/FinanceViewController.h"
#include "ui/screens/office/StatsViewController.h"

// The office's entry points in the view factory: the finance, achievements
// and statistics screens, each a new instance.
namespace kelvray::ui {

TQViewController* GameViewFactory::financeView() { return make<FinanceViewController>("FinanceViewController"); }

TQViewController* GameViewFactory::achievementView() { return make<AchievementViewController>("AchievementViewController"); }

TQViewController* GameViewFactory::statsView() { return make<StatsViewController>("StatsViewController"); }

void addOfficeViews() {
  GameViewFactory::add<FinanceViewController>("FinanceViewController");
  GameViewFactory::add<StatsViewController>("StatsViewController");
  GameViewFactory::add<AchievementViewController>("AchievementViewController");
}

}  // namespace kelvray::ui
