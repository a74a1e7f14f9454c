/*
 * Runs the tabs that show one upgrade per row. The constructor makes one row for each entry of the
 * tab's list, and from then on a row number indexes both the list and cells_. A reload reads the
 * career and refills these same rows; a press goes from the row number to its upgrade type, then
 * through the shared purchase to the flash.
 */
#include "ui/screens/upgrades/UpgradeListViewController.h"

#include "model/career/GameFactory.h"
#include "model/career/GameUpgrade.h"
#include "model/career/UserUpgrades.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/controls/SummaryWidgets.h"
#include "ui/screens/upgrades/UpgradeCells.h"
#include "rules/upgrades/UpgradeRows.h"
#include "rules/upgrades/UpgradeRules.h"

namespace kelvray::ui {

UpgradeListViewController::UpgradeListViewController(UpgradeTab tab, QWidget* parent)
    : TQUpgradeViewController(tab, parent) {
  for (std::size_t row = 0; row < tabLayout().left.size(); ++row) {
    auto* made = new UpgradeCell(table()->content(), static_cast<int>(row));
    table()->addRow(made);
    cells_.push_back(made);
    // The row number is captured by value; the loop variable is gone by the time of a click.
    connect(made->button(), &QAbstractButton::clicked, this,
            [this, row] { btnPromotePressed(static_cast<int>(row)); });
  }
}

UpgradeCell* UpgradeListViewController::cell(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= cells_.size()) return nullptr;
  return cells_[static_cast<std::size_t>(row)];
}

// The rules, count and balance are read once, so all rows are judged against the same figures. A
// row whose upgrade is not found keeps what it showed before.
void UpgradeListViewController::reloadTable() {
  GameFactory& career = GameFactory::sharedInstance();
  const UpgradeRules rules = UpgradeRules::forCareer(career);
  const int count = getUpgradeCount();
  const std::int64_t balance = career.userFinance().getBalance();
  for (std::size_t row = 0; row < cells_.size(); ++row) {
    const GameUpgrade* upgrade = career.userUpgrades().getUpgrade(tabLayout().left[row]);
    if (!upgrade) continue;
    cells_[row]->fill(UpgradeRowState::make(rules, *upgrade, static_cast<int>(row), count, balance));
  }
  // The first rows were fitted against the names the later ones had before.
  for (UpgradeCell* made : cells_) made->fitName();
}

// The maxed case is asked first, since a tab may use that press for something else and end it
// there. If it does not, the press goes on to promoteUpgrade like any other. The rows are
// refilled, not rebuilt, so the flash views stay valid through a reload.
void UpgradeListViewController::btnPromotePressed(int row) {
  UpgradeCell* pressed = cell(row);
  if (!pressed) return;
  const UpgradeType type = tabLayout().left[static_cast<std::size_t>(row)];
  const GameUpgrade* upgrade = GameFactory::sharedInstance().userUpgrades().getUpgrade(type);
  if (!upgrade) return;
  if (upgrade->isMaxed() && handleMaxedPress(type)) return;
  if (!promoteUpgrade(type, getUpgradeCount())) return;
  afterPurchase(type, {pressed->flashView(UpgradeCell::kFlashNow), pressed->flashView(UpgradeCell::kFlashNext)});
}

bool UpgradeFootyViewController::handleMaxedPress(UpgradeType type) {
  if (type != upgrade_type::kMatchSpeed) return false;
  // A maxed match speed is sold in the shop: the press opens it.
  QWidget* made = GameViewFactory::build("ShopViewController");
  // Anything built that is not a TQViewController cannot be shown and is deleted; for null the
  // delete does nothing. The press counts as handled either way, so no purchase is tried.
  if (auto* shop = qobject_cast<TQViewController*>(made))
    vcShow(shop);
  else
    delete made;
  return true;
}

}  // namespace kelvray::ui
