#pragma once

#include <array>
#include <cstdint>

#include "model/career/UpgradeType.h"
#include "ui/framework/TQViewController.h"
#include "rules/upgrades/UpgradeTabs.h"

class QLabel;

namespace kelvray {
class GameUpgrade;
}

namespace kelvray::ui {

class CountingLabel;
class RowList;
class TQButton;

// What every upgrade tab shares: the header with the way back to the hub,
// the title, the levels-per-press button and the club's balance; the six
// tab buttons; the table; and the purchase of a row's upgrade, with its
// sounds, dialogs, balance count-down and flash.
//
// A tab is told apart by its layout (its rows, and where its purchases are
// booked). Each appearance remembers it as the tab last shown and reads
// every row from the career again.
class TQUpgradeViewController : public TQViewController {
  Q_OBJECT
 public:
  static constexpr double kMoneyCountSeconds = 1.0;

  const UpgradeTabLayout& tabLayout() const { return tabLayout_; }

  void languageSetup() override;
  void didAppear() override;

  // ---- Presses ----
  void btnBackPressed();
  void btnUpgradeTransferInPressed() { showTab(UpgradeTab::TransferIn); }
  void btnUpgradeTransferOutPressed() { showTab(UpgradeTab::TransferOut); }
  void btnUpgradeStadiumPressed() { showTab(UpgradeTab::Stadium); }
  void btnUpgradeFinancePressed() { showTab(UpgradeTab::Finance); }
  void btnUpgradeFootballPressed() { showTab(UpgradeTab::Football); }
  void btnUpgradePerformancePressed() { showTab(UpgradeTab::Performance); }
  void btnUpgradeCountPressed();

  // ---- Shared rules, as the tabs use them ----
  // Buys up to `count` levels of the career's track of that type, booked to
  // this tab; sounds and shows what a refusal needs. True when bought.
  bool promoteUpgrade(UpgradeType type, int count);
  int getUpgradeCount() const;
  void refreshCountButton();
  // Counts the balance label to the balance over a second, or at once.
  void refreshMoneyLabel(bool anim);
  // White at once, fading to the box's resting look over half a second.
  static void flashTableCell(QWidget* view);

 protected:
  explicit TQUpgradeViewController(UpgradeTab tab, QWidget* parent = nullptr);

  // The table's rows from the career as it is now.
  virtual void reloadTable() = 0;
  // Room for column heads over the table (the transfer screens).
  virtual int tableHeadHeight() const { return 0; }
  virtual void layoutTableHead(const QRect& /*area*/) {}
  // After a press bought levels: the rows read again, the balance counts
  // down, and unless the upgrade is now at its top, the given views of its
  // row flash in order (null ones are skipped).
  void afterPurchase(UpgradeType type, const std::array<QWidget*, 2>& flashViews);

  RowList* table() const { return tblEntries_; }
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showTab(UpgradeTab tab);
  void layoutViews();
  TQButton* tabButton(UpgradeTab tab) const { return tabButtons_[static_cast<std::size_t>(tab)]; }

  const UpgradeTabLayout& tabLayout_;
  QWidget* viewHeader_ = nullptr;
  TQButton* btnBack_ = nullptr;
  QLabel* lblTitle_ = nullptr;
  TQButton* btnUpgradeCount_ = nullptr;
  CountingLabel* lblMoneyTotal_ = nullptr;
  RowList* tblEntries_ = nullptr;
  std::array<TQButton*, kUpgradeTabCount> tabButtons_{};
};

}  // namespace kelvray::ui
