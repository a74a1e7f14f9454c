/*
 * Lays out and paints the league table in two forms, the sporting one with form and counts, and
 * the one with money. LeagueColumns::forRow() turns a rectangle and the money flag into column
 * positions, and both the header's place() and paintRow() go through it, which is what keeps
 * headings above their values. The header and its rows must therefore be given the same flag and
 * the same width. Nothing is cached: positions are worked out again at each resize and each
 * painted row.
 */
#include "ui/screens/leagues/LeagueTableView.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "foundation/LanguageHelper.h"
#include "rules/common/Palette.h"
#include "ui/framework/ScreenShortcuts.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/TextFit.h"
#include "ui/screens/leagues/RowPaint.h"
#include "ui/framework/controls/SummaryWidgets.h"

namespace kelvray::ui {
namespace {

constexpr int kRightMargin = 4;
constexpr int kFormBoxWidth = 13;
constexpr int kFormBoxHeight = 15;
constexpr int kFormGap = 1;
constexpr int kMoneyWidth = 96;
// Played, won, drawn, lost, for, against, difference, points.
constexpr std::array<int, LeagueColumns::kStatCount> kStatWidths = {22, 20, 20, 20, 23, 23, 26, 27};
// These keys, the widths above and the object names below share one index with
// LeagueColumns::stats and the counts in paintRow(). A column moved in one has to move in all of
// them.
constexpr std::array<const char*, LeagueColumns::kStatCount> kStatKeys = {
    "League_TitlePlayedShort",   "League_TitleWonShort",          "League_TitleDrawnShort",
    "League_TitleLostShort",     "League_TitleGoalsForShort",     "League_TitleGoalsAgainstShort",
    "League_TitleGoalDiffShort", "League_TitlePointsShort"};
constexpr std::array<const char*, LeagueColumns::kStatCount> kStatNames = {
    "lblHeadPlayed", "lblHeadW", "lblHeadD", "lblHeadL", "lblHeadGF", "lblHeadGA", "lblHeadGD", "lblHeadPts"};


}  // namespace

// ---- Columns ----

LeagueColumns LeagueColumns::forRow(const QRect& row, bool money) {
  // The columns of the form not asked for stay as empty rectangles.
  LeagueColumns columns;
  const int top = row.top();
  const int height = row.height();
  columns.position = QRect(row.left() + 2, top, 32, height);
  columns.logo = QRect(row.left() + 38, top, 22, height);
  columns.flag = QRect(row.left() + 63, top, 16, height);
  // From here `right` is the edge just past the free space, and each column placed moves it left.
  int right = row.right() + 1 - kRightMargin;
  // In a row at x 0 and 400 wide, the merit money starts at 300 and the TV money at 204; `right`
  // ends at 200, so the name gets 118 from x 82.
  if (money) {
    columns.meritMoney = QRect(right - kMoneyWidth, top, kMoneyWidth, height);
    right -= kMoneyWidth;
    columns.tvMoney = QRect(right - kMoneyWidth, top, kMoneyWidth, height);
    right -= kMoneyWidth + 4;
  } else {
    // Filled from the last column back, so index 0 ends up leftmost. The widths add up to 181: in
    // a row 400 wide, points start at 369 and played at 215.
    for (int i = kStatCount - 1; i >= 0; --i) {
      const int width = kStatWidths[static_cast<std::size_t>(i)];
      columns.stats[static_cast<std::size_t>(i)] = QRect(right - width, top, width, height);
      right -= width;
    }
    right -= 4;
    // Each box takes 14 with its gap, and the highest index lies nearest the counts.
    for (int i = LeagueTableRules::kFormLength - 1; i >= 0; --i) {
      columns.form[static_cast<std::size_t>(i)] = QRect(right - kFormBoxWidth, top, kFormBoxWidth, height);
      right -= kFormBoxWidth + kFormGap;
    }
    right -= 4;
  }
  const int nameLeft = row.left() + 82;
  // A row too narrow for its right-hand columns gives the name a width of 0, not a negative one.
  columns.name = QRect(nameLeft, top, std::max(0, right - nameLeft), height);
  return columns;
}

// ---- Header ----

LeagueTableHeader::LeagueTableHeader(QWidget* parent, bool money) : QWidget(parent), money_(money) {
  setObjectName(money ? QStringLiteral("viewHeadMoney") : QStringLiteral("viewHeadLeague"));
  setFixedHeight(kHeight);
  if (money) {
    position_ = heading("lblHeadMoneyPos", Qt::AlignRight);
    team_ = heading("lblHeadMoneyTeam", Qt::AlignLeft);
    tv_ = heading("lblHeadMoneyTV", Qt::AlignRight);
    merit_ = heading("lblHeadMoneyPosition", Qt::AlignRight);
  } else {
    position_ = heading("lblHeadPos", Qt::AlignRight);
    team_ = heading("lblHeadTeam", Qt::AlignLeft);
    form_ = heading("lblHeadForm", Qt::AlignCenter);
    for (std::size_t i = 0; i < stats_.size(); ++i) stats_[i] = heading(kStatNames[i], Qt::AlignCenter);
  }
}

QLabel* LeagueTableHeader::heading(const char* name, Qt::Alignment alignment) {
  QLabel* label = summary_look::label(this, name, TQAppearance::getFontAvenirDemiBold(11, 10), palette::kTextDim);
  label->setAlignment(alignment | Qt::AlignVCenter);
  return label;
}

void LeagueTableHeader::languageSetup() {
  position_->setText(qtext("League_TitlePositionShort"));
  team_->setText(qtext("League_TitleTeam"));
  if (money_) {
    tv_->setText(qtext("League_TitleTV"));
    merit_->setText(qtext("League_TitlePositionMoney"));
  } else {
    form_->setText(qtext("League_TitleForm"));
    for (std::size_t i = 0; i < stats_.size(); ++i) stats_[i]->setText(qtext(kStatKeys[i]));
  }
  const QFont font = TQAppearance::getFontAvenirDemiBold(11, 10);
  // Goes through the child labels instead of the members, so it needs no test for which form was
  // built.
  for (QLabel* label : findChildren<QLabel*>()) label->setFont(font);
  place();
}

// The labels are in no layout, so a new width reaches them through place() alone.
void LeagueTableHeader::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void LeagueTableHeader::place() {
  const LeagueColumns columns = LeagueColumns::forRow(rect(), money_);
  position_->setGeometry(columns.position);
  // The club heading starts over the badge, as the name follows it.
  team_->setGeometry(columns.logo.left(), 0, columns.name.right() - columns.logo.left(), height());
  if (money_) {
    tv_->setGeometry(columns.tvMoney);
    merit_->setGeometry(columns.meritMoney);
    return;
  }
  // The first form box is the leftmost and the last the rightmost, so their union spans the whole
  // group and the heading is centred over it.
  form_->setGeometry(columns.form.front().united(columns.form.back()));
  for (std::size_t i = 0; i < stats_.size(); ++i) stats_[i]->setGeometry(columns.stats[i]);
}

// ---- Rows ----

namespace league_table {

// Paints from ready-made strings and colours; apart from the bold points and the fitted name font,
// the row decides how it looks.
void paintRow(QPainter& painter, const QRect& rect, const LeagueTableRules::Row& row, bool money) {
  const LeagueColumns columns = LeagueColumns::forRow(rect, money);
  // The background comes first, or it would cover what is drawn after it.
  row_paint::shade(painter, rect, row.background);
  const QFont font = TQAppearance::getFontAvenirMedium(13, 12);
  const QFont small = TQAppearance::getFontAvenirMedium(12, 11);
  row_paint::ordinal(painter, columns.position, row.position, font, small, row.textColour);
  row_paint::picture(painter, row_paint::centred(columns.logo, QSize(22, 22)), row.logo);
  row_paint::picture(painter, row_paint::centred(columns.flag, QSize(16, 11)), row.flag);
  // A long name is written up to two pixels smaller before it is cut.
  const QFont nameFont = TextFit::steppedDown(font, QString::fromStdString(row.name), columns.name.width(), 2);
  row_paint::text(painter, "leagueTable.name", columns.name, row.name, nameFont, row.textColour, Qt::AlignLeft);
  if (money) {
    const QFont amount = TQAppearance::getFontAvenirMedium(12, 11);
    row_paint::text(painter, "leagueTable.tvMoney", columns.tvMoney, row.tvMoney, amount, row.textColour, Qt::AlignRight);
    row_paint::text(painter, "leagueTable.meritMoney", columns.meritMoney, row.meritMoney, amount, row.textColour, Qt::AlignRight);
    // The money form has no rectangles for form boxes and counts, so painting stops here.
    return;
  }
  const QFont boxFont = TQAppearance::getFontAvenirDemiBold(10, 9);
  // The loop follows the row's own form entries, which must not outnumber the columns,
  // kFormLength. A row with fewer leaves the boxes on the right undrawn.
  for (std::size_t i = 0; i < row.form.size(); ++i) {
    const QRect box = row_paint::centred(columns.form[i], QSize(kFormBoxWidth, kFormBoxHeight));
    row_paint::box(painter, "leagueTable.form", box, row.form[i].text, boxFont, row.form[i].background, row.textColour);
  }
  // Pointers into the row avoid copying eight strings per repaint; they are used up before the
  // call returns.
  const std::array<const std::string*, LeagueColumns::kStatCount> counts = {
      &row.played, &row.won, &row.drawn, &row.lost, &row.goalsFor, &row.goalsAgainst, &row.goalDifference,
      &row.points};
  const QFont count = TQAppearance::getFontAvenirMedium(12, 11);
  for (std::size_t i = 0; i < counts.size(); ++i) {
    // True for the last entry, index 7 of 8, which is the points and gets the bolder font.
    const bool points = i + 1 == counts.size();
    row_paint::text(painter, "leagueTable.counts", columns.stats[i], *counts[i], points ? TQAppearance::getFontAvenirDemiBold(12, 11) : count,
                    row.textColour, Qt::AlignCenter);
  }
}

}  // namespace league_table

}  // namespace kelvray::ui
