#pragma once

#include <vector>

#include "ui/screens/upgrades/TQUpgradeViewController.h"
#include "rules/upgrades/UpgradeRows.h"

namespace kelvray::ui {

class TransferCell;

// A transfer tab: one row per football role (the manager first), with that
// role's upgrade of each kind side by side, and a head over each column
// that explains it.
class UpgradeTransferViewController : public TQUpgradeViewController {
  Q_OBJECT
 public:
  void btnLeftPromotePressed(int row) { promote(row, true); }
  void btnRightPromotePressed(int row) { promote(row, false); }
  void btnHeadLeftPressed();
  void btnHeadRightPressed();
  TransferCell* cell(int row) const;

 protected:
  struct Columns {
    TransferColumnState::Kind left;
    TransferColumnState::Kind right;
    const char* leftHead;  // object names of the column heads
    const char* rightHead;
    const char* leftHeadKey;  // their captions
    const char* rightHeadKey;
    const char* leftHelpKey;  // and what they explain
    const char* rightHelpKey;
  };
  UpgradeTransferViewController(UpgradeTab tab, Columns columns, QWidget* parent);

  void languageSetup() override;
  void reloadTable() override;
  int tableHeadHeight() const override { return 24; }
  void layoutTableHead(const QRect& area) override;

 private:
  void promote(int row, bool left);

  Columns columns_;
  TQButton* btnHeadLeft_ = nullptr;
  TQButton* btnHeadRight_ = nullptr;
  std::vector<TransferCell*> cells_;
};

// Interest (which players will come) and discount (what they cost).
class UpgradeTransferInViewController final : public UpgradeTransferViewController {
  Q_OBJECT
 public:
  explicit UpgradeTransferInViewController(QWidget* parent = nullptr);
  void btnInterestPromotePressed(int row) { btnLeftPromotePressed(row); }
  void btnBuyPromotePressed(int row) { btnRightPromotePressed(row); }
  void btnHeadInterestPressed() { btnHeadLeftPressed(); }
  void btnHeadBuyPressed() { btnHeadRightPressed(); }
};

// Listing (how soon bids come) and sale bonus (what a sale adds).
class UpgradeTransferOutViewController final : public UpgradeTransferViewController {
  Q_OBJECT
 public:
  explicit UpgradeTransferOutViewController(QWidget* parent = nullptr);
  void btnListPromotePressed(int row) { btnLeftPromotePressed(row); }
  void btnSellPromotePressed(int row) { btnRightPromotePressed(row); }
  void btnHeadListPressed() { btnHeadLeftPressed(); }
  void btnHeadSalePressed() { btnHeadRightPressed(); }
};

}  // namespace kelvray::ui
