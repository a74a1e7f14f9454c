#pragma once

#include <vector>

#include "rules/common/LeagueTableRowStyle.h"
#include "ui/framework/controls/SummaryWidgets.h"
#include "rules/summaries/WeeklyResults.h"

namespace kelvray::ui {

// The week's results of one league: a 32-point row per match (logos, names,
// score) and 16-point rows of goals and red cards under it.
class ResultsList : public RowList {
  Q_OBJECT
 public:
  static constexpr int kMatchRowHeight = 32;
  static constexpr int kInfoRowHeight = 16;

  explicit ResultsList(QWidget* parent = nullptr);
  void setRows(const std::vector<WeeklyResults::Row>& rows, int userTeamUuid);

 private:
  QWidget* matchRow(const WeeklyResults::Row& row, int index, int userTeamUuid);
  QWidget* infoRow(const WeeklyResults::Row& row, int index);
};

// A final league table: position, logo, flag, name and points, 30 points a
// row, coloured by LeagueTableRowStyle.
class LeagueTableList : public RowList {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 30;

  explicit LeagueTableList(QWidget* parent = nullptr);
  void setRows(const std::vector<LeagueTableRowStyle::Row>& rows);
};

}  // namespace kelvray::ui
