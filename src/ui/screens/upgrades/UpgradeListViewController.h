#pragma once

#include <vector>

#include "ui/screens/upgrades/TQUpgradeViewController.h"

namespace kelvray::ui {

class UpgradeCell;

// A tab with one upgrade per row: stadium, finance, football and
// performance. The rows follow the tab's list, not the type order.
class UpgradeListViewController : public TQUpgradeViewController {
  Q_OBJECT
 public:
  void btnPromotePressed(int row);
  UpgradeCell* cell(int row) const;

 protected:
  explicit UpgradeListViewController(UpgradeTab tab, QWidget* parent = nullptr);
  void reloadTable() override;
  // A press on a row whose upgrade is at its top; nothing by default.
  virtual bool handleMaxedPress(UpgradeType /*type*/) { return false; }

 private:
  std::vector<UpgradeCell*> cells_;
};

class UpgradeStadiumViewController final : public UpgradeListViewController {
  Q_OBJECT
 public:
  explicit UpgradeStadiumViewController(QWidget* parent = nullptr)
      : UpgradeListViewController(UpgradeTab::Stadium, parent) {}
};

class UpgradeFinanceViewController final : public UpgradeListViewController {
  Q_OBJECT
 public:
  explicit UpgradeFinanceViewController(QWidget* parent = nullptr)
      : UpgradeListViewController(UpgradeTab::Finance, parent) {}
};

// A press on the match speed once it is at its top opens the shop instead.
class UpgradeFootyViewController final : public UpgradeListViewController {
  Q_OBJECT
 public:
  explicit UpgradeFootyViewController(QWidget* parent = nullptr)
      : UpgradeListViewController(UpgradeTab::Football, parent) {}

 protected:
  bool handleMaxedPress(UpgradeType type) override;
};

class UpgradePerformanceViewController final : public UpgradeListViewController {
  Q_OBJECT
 public:
  explicit UpgradePerformanceViewController(QWidget* parent = nullptr)
      : UpgradeListViewController(UpgradeTab::Performance, parent) {}
};

}  // namespace kelvray::ui
