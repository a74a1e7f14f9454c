/*
 * Gives the view factory its six upgrade tabs in two ways, a getter that makes one tab's screen
 * and a registration of the same class, with both using the same identifier string for a tab.
 */
#include "ui/screens/upgrades/UpgradeViews.h"

#include "ui/framework/GameViewFactory.h"
#include "ui/screens/upgrades/UpgradeListViewController.h"
#include "ui/screens/upgrades/UpgradeTransferViewController.h"

namespace kelvray::ui {

// A tab is a new screen at each opening; showing one already stacked goes
// back to that one.
TQViewController* GameViewFactory::upgradeTransferInView() { return make<UpgradeTransferInViewController>("UpgradeTransferInViewController"); }
TQViewController* GameViewFactory::upgradeTransferOutView() { return make<UpgradeTransferOutViewController>("UpgradeTransferOutViewController"); }
TQViewController* GameViewFactory::upgradeStadiumView() { return make<UpgradeStadiumViewController>("UpgradeStadiumViewController"); }
TQViewController* GameViewFactory::upgradeFinanceView() { return make<UpgradeFinanceViewController>("UpgradeFinanceViewController"); }
TQViewController* GameViewFactory::upgradeFootyView() { return make<UpgradeFootyViewController>("UpgradeFootyViewController"); }
TQViewController* GameViewFactory::upgradePerformanceView() { return make<UpgradePerformanceViewController>("UpgradePerformanceViewController"); }

// The classes are not registered by linking this code in: it takes a call to this function.
void addUpgradeViews() {
  // Class and identifier are paired by hand, and a mismatched string still compiles, so a tab that
  // is added or renamed needs its line here and its getter above changed together.
  GameViewFactory::add<UpgradeTransferInViewController>("UpgradeTransferInViewController");
  GameViewFactory::add<UpgradeTransferOutViewController>("UpgradeTransferOutViewController");
  GameViewFactory::add<UpgradeStadiumViewController>("UpgradeStadiumViewController");
  GameViewFactory::add<UpgradeFinanceViewController>("UpgradeFinanceViewController");
  GameViewFactory::add<UpgradeFootyViewController>("UpgradeFootyViewController");
  GameViewFactory::add<UpgradePerformanceViewController>("UpgradePerformanceViewController");
}

}  // namespace kelvray::ui
