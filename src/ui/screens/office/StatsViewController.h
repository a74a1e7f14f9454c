#pragma once

#include <vector>

#include "ui/framework/TQViewController.h"
#include "ui/screens/office/OfficeChrome.h"
#include "rules/office/StatsRules.h"

namespace kelvray::ui {

class RowList;
class ShadedRow;

// The club's record: its finished seasons, then its football and money
// statistics, read afresh each time the screen appears.
class StatsViewController : public TQViewController {
  Q_OBJECT
 public:
  explicit StatsViewController(QWidget* parent = nullptr);

  void languageSetup() override;

  std::vector<StatsRules::Row> getRowKeys() const;

  void btnBackPressed();

  const std::vector<StatsRules::Row>& statRowKeys() const { return statRowKeys_; }
  // The list's row widgets, in list order.
  QWidget* rowAt(int index) const;

 private:
  ShadedRow* handleStatsSeasonHistoryHeaderRow(const StatsRules::Row& row, int index);
  ShadedRow* handleSeasonHistoryRow(const StatsRules::Row& row, int index);
  ShadedRow* handleStatsHeaderRow(const StatsRules::Row& row, int index);
  ShadedRow* handleStatsRow(const StatsRules::Row& row, int index);

  std::vector<StatsRules::Row> statRowKeys_;

  OfficeChrome chrome_;
  RowList* tblStats_ = nullptr;
};

}  // namespace kelvray::ui
