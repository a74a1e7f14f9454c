/*
 * Turns prepared result and table rows into widgets. Both setRows methods clear the list and build
 * it again from the vector, so no widget is reused between leagues. Colours, texts and image names
 * come mostly from the row data; this code decides sizes, fonts and alignment. The small helpers
 * at the top keep pictures, names and margins alike in the match, event and team rows.
 */
#include "ui/screens/summaries/SummaryRows.h"

#include <QHBoxLayout>

#include "foundation/StyledText.h"
#include "ui/framework/Images.h"
#include "rules/common/Palette.h"
#include "ui/framework/RichText.h"
#include "ui/framework/TQAppearance.h"

namespace kelvray::ui {
namespace {

using summary_look::setTextColour;

// The size is fixed even when there is no image, so a missing logo or flag leaves a gap and the
// columns still line up.
QLabel* picture(QWidget* parent, const QString& name, const std::string& image, QSize size) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setFixedSize(size);
  label->setAlignment(Qt::AlignCenter);
  if (!image.empty()) label->setPixmap(Images::pixmap(image, size, *parent));
  return label;
}

ElidedLabel* name(QWidget* parent, const QString& objectName, const std::string& text, const QFont& font,
                  std::uint32_t colour, Qt::Alignment alignment) {
  auto* label = new ElidedLabel(parent);
  label->setObjectName(objectName);
  label->setFont(font);
  // Callers choose only left or right; the vertical centring is added here for every name.
  label->setAlignment(alignment | Qt::AlignVCenter);
  setTextColour(label, colour);
  label->setFullText(QString::fromStdString(text));
  // A club name beside the score has under a quarter of the smallest
  // window, which is also the default window on a common screen: in the
  // wider Cyrillic and CJK faces the longest names take two lines only a few
  // pixels smaller, and small but whole reads better than cut.
  label->setStepDown(5);
  label->setTwoLines(true);
  return label;
}

QHBoxLayout* rowLayout(QWidget* row, int left, int right, int spacing) {
  auto* layout = new QHBoxLayout(row);
  // There is no vertical margin, because the row heights are fixed and as small as 16 points.
  layout->setContentsMargins(left, 0, right, 0);
  layout->setSpacing(spacing);
  return layout;
}

}  // namespace

// ---- ResultsList ----

ResultsList::ResultsList(QWidget* parent) : RowList(parent) { setObjectName(QStringLiteral("tblScores")); }

void ResultsList::setRows(const std::vector<WeeklyResults::Row>& rows, int userTeamUuid) {
  clearRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const WeeklyResults::Row& row = rows[i];
    // The index counts rows of both kinds, so a match, one event row and another match are named
    // fixtureRow0, infoRow1 and fixtureRow2.
    addRow(row.kind == WeeklyResults::Row::Kind::Match ? matchRow(row, static_cast<int>(i), userTeamUuid)
                                                       : infoRow(row, static_cast<int>(i)));
  }
}

QWidget* ResultsList::matchRow(const WeeklyResults::Row& row, int index, int userTeamUuid) {
  auto* cell = new ShadedRow(content(), kMatchRowHeight);
  cell->setObjectName(QStringLiteral("fixtureRow%1").arg(index));
  cell->setProperty("cell", QStringLiteral("FixtureCell"));
  cell->setShade(row.background);
  // Reads through row.report, so a row of kind Match must carry a report. The user's team id goes
  // along for the cell's contents.
  const WeeklyResults::MatchCell match = WeeklyResults::matchCell(*row.report, userTeamUuid);
  const QFont font = TQAppearance::getFontAvenirMedium(12, 11);
  auto* layout = rowLayout(cell, 4, 4, 4);
  layout->addWidget(picture(cell, QStringLiteral("imgHomeLogo"), match.homeLogo, QSize(22, 22)));
  // Both names have stretch 1 and the score has a fixed width, with equal logos at the ends, so
  // the score stays in the middle whatever the names' lengths.
  layout->addWidget(name(cell, QStringLiteral("lblHomeName"), match.homeName, font, match.homeColour, Qt::AlignRight),
                    1);
  QLabel* score = summary_look::label(cell, "lblScore", TQAppearance::getFontAvenirBold(13, 12), match.scoreColour);
  score->setText(QString::fromStdString(match.score));
  score->setAlignment(Qt::AlignCenter);
  score->setFixedWidth(40);
  layout->addWidget(score);
  layout->addWidget(name(cell, QStringLiteral("lblAwayName"), match.awayName, font, match.awayColour, Qt::AlignLeft),
                    1);
  layout->addWidget(picture(cell, QStringLiteral("imgAwayLogo"), match.awayLogo, QSize(22, 22)));
  return cell;
}

QWidget* ResultsList::infoRow(const WeeklyResults::Row& row, int index) {
  auto* cell = new ShadedRow(content(), kInfoRowHeight);
  cell->setObjectName(QStringLiteral("infoRow%1").arg(index));
  cell->setProperty("cell", QStringLiteral("InfoCell"));
  cell->setShade(row.background);
  const QFont font = TQAppearance::getFontAvenirRegular(10, 10);
  auto* layout = rowLayout(cell, 8, 8, 3);
  const QSize iconSize(10, 10);
  QLabel* homeIcon = picture(cell, QStringLiteral("imgHomeEvent"), row.home.icon(), iconSize);
  // A hidden widget takes no room in a Qt layout, so the text moves out to the edge. This differs
  // from an empty picture, which keeps its space.
  homeIcon->setVisible(!row.home.isIconHidden());
  QLabel* awayIcon = picture(cell, QStringLiteral("imgAwayEvent"), row.away.icon(), iconSize);
  awayIcon->setVisible(!row.away.isIconHidden());
  layout->addWidget(homeIcon);
  // The alignment mirrors that of the match row: event texts sit at the outer edges beside their
  // icons, whereas club names lean in towards the score.
  layout->addWidget(name(cell, QStringLiteral("lblHomeEvent"), row.home.text, font, palette::kTextDim, Qt::AlignLeft),
                    1);
  layout->addWidget(name(cell, QStringLiteral("lblAwayEvent"), row.away.text, font, palette::kTextDim, Qt::AlignRight),
                    1);
  layout->addWidget(awayIcon);
  return cell;
}

// ---- LeagueTableList ----

LeagueTableList::LeagueTableList(QWidget* parent) : RowList(parent) { setObjectName(QStringLiteral("tblLeague")); }

void LeagueTableList::setRows(const std::vector<LeagueTableRowStyle::Row>& rows) {
  clearRows();
  const QFont font = TQAppearance::getFontAvenirMedium(13, 12);
  const QFont ordinal = TQAppearance::getFontAvenirMedium(12, 11);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const LeagueTableRowStyle::Row& row = rows[i];
    auto* cell = new ShadedRow(content(), kRowHeight);
    cell->setObjectName(QStringLiteral("teamRow%1").arg(i));
    cell->setProperty("cell", QStringLiteral("TeamCell"));
    cell->setShade(row.background);
    auto* layout = rowLayout(cell, 4, 8, 4);

    // The ordinal letters smaller than the number: "1" then "st".
    auto* position = new QLabel(cell);
    position->setObjectName(QStringLiteral("lblPosition"));
    position->setFixedWidth(34);
    position->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    position->setFont(font);
    StyledText styled;
    styled.text = row.position;
    // The last two characters count as the ordinal. For "12th" the size is 4, so digits is 2 and
    // the runs cover 0 to 1 and 2 to 3. A text shorter than two characters has no number part and
    // falls wholly into the second run; the check also keeps the unsigned subtraction from
    // wrapping.
    const std::size_t digits = row.position.size() >= 2 ? row.position.size() - 2 : 0;
    styled.runs.push_back({0, digits, StyledText::Style::Main, row.textColour, std::nullopt});
    styled.runs.push_back({digits, row.position.size() - digits, StyledText::Style::Highlight, row.textColour, 0});
    // The number uses the row's font and the letters the smaller ordinal font, both in the row's
    // text colour.
    RichText::show(*position, styled, RichTextFonts{font, std::nullopt, ordinal});
    layout->addWidget(position);

    layout->addWidget(picture(cell, QStringLiteral("imgLogo"), row.logo, QSize(24, 24)));
    layout->addWidget(picture(cell, QStringLiteral("imgFlag"), row.flag, QSize(18, 12)));
    layout->addWidget(name(cell, QStringLiteral("lblName"), row.name, font, row.textColour, Qt::AlignLeft), 1);
    QLabel* points = summary_look::label(cell, "lblPoints", font, row.textColour);
    points->setText(QString::fromStdString(row.points));
    points->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A fixed width with right alignment keeps the units of the points under each other from row
    // to row.
    points->setFixedWidth(28);
    layout->addWidget(points);
    addRow(cell);
  }
}

}  // namespace kelvray::ui
