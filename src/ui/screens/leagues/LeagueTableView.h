#pragma once

#include <QRect>
#include <QWidget>
#include <array>

#include "rules/leagues/LeagueTableRules.h"

class QLabel;
class QPainter;

namespace kelvray::ui {

// Where each column of the league table sits in a row, so that the headings
// and the rows line up: place, logo, flag and name on the left; the form
// boxes and the counts (or the two amounts of money) on the right.
struct LeagueColumns {
  static constexpr int kStatCount = 8;
  QRect position;
  QRect logo;
  QRect flag;
  QRect name;
  std::array<QRect, LeagueTableRules::kFormLength> form;
  // Played, won, drawn, lost, goals for, goals against, difference, points.
  std::array<QRect, kStatCount> stats;
  QRect tvMoney;
  QRect meritMoney;

  static LeagueColumns forRow(const QRect& row, bool money);
};

// The headings over the table or over the money, one label per column.
class LeagueTableHeader : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 18;
  LeagueTableHeader(QWidget* parent, bool money);
  // Every heading in the player's language.
  void languageSetup();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* heading(const char* name, Qt::Alignment alignment);
  void place();

  bool money_;
  QLabel* position_ = nullptr;
  QLabel* team_ = nullptr;
  QLabel* form_ = nullptr;
  std::array<QLabel*, LeagueColumns::kStatCount> stats_{};
  QLabel* tv_ = nullptr;
  QLabel* merit_ = nullptr;
};

namespace league_table {
// Row heights of the table.
inline constexpr int kRowHeight = 30;
// Paints one row of the table, or of the money.
void paintRow(QPainter& painter, const QRect& rect, const LeagueTableRules::Row& row, bool money);
}  // namespace league_table

}  // namespace kelvray::ui
