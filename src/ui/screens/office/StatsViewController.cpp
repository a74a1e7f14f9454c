/*
 * Shows the club's record as one scrolling list of season history and statistics. languageSetup
 * does all the filling: it takes the rows from StatsRules, keeps them in statRowKeys_, and hands
 * each one to the builder for its kind. The builders share plainRow for the frame and cellLabel
 * for the texts, and historyRow lays out the six columns for both the history header and the
 * seasons. The row widgets follow the order of statRowKeys_, so one index serves for both.
 */
#include "ui/screens/office/StatsViewController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <array>

#include "model/career/GameFactory.h"
#include "model/world/Team.h"
#include "rules/common/Palette.h"
#include "ui/framework/ScreenShortcuts.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/controls/SummaryWidgets.h"

namespace kelvray::ui {

namespace {

// Season history columns: season, league and position are short; the three
// players' names share what is left.
constexpr std::array<int, 6> kColumnWidths = {44, 96, 40, 0, 0, 0};
// The names run parallel to kColumnWidths and to the texts of a history row, so a column has to be
// moved in all three together.
constexpr std::array<const char*, 6> kColumnNames = {"lblSeasonNo", "lblLeague", "lblPos",
                                                     "lblApps",     "lblAssists", "lblGoals"};
// A player's name with his count shares under a fifth of the smallest
// window: a long one is written smaller on two lines before it is cut.
constexpr std::size_t kFirstNameColumn = 3;
// Passed to setStepDown for the three name columns of a season row.
constexpr int kNameStepDown = 3;

// The frame for every kind of row. The index counts the whole list, not the rows of one kind, so a
// StatsCell in sixth place is called StatsCell5. Callers may cast the row's layout to QHBoxLayout
// because it is created as one here.
ShadedRow* plainRow(QWidget* parent, const StatsRules::Row& row, const char* kind, int index) {
  auto* made = new ShadedRow(parent, row.height);
  made->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(kind)).arg(index));
  made->setShade(row.shade);
  made->setProperty("cell", QString::fromLatin1(kind));
  auto* layout = new QHBoxLayout(made);
  layout->setContentsMargins(8, 0, 8, 0);
  layout->setSpacing(6);
  return made;
}

ElidedLabel* cellLabel(ShadedRow* row, const char* name, const std::string& text, const QFont& font,
                       std::uint32_t colour) {
  auto* label = new ElidedLabel(row);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(font);
  OfficeChrome::setTextColour(label, colour);
  label->setFullText(QString::fromStdString(text));
  return label;
}

// The six columns of the history's header or of one season.
ShadedRow* historyRow(QWidget* parent, const StatsRules::Row& row, const char* kind, int index, const QFont& font,
                      std::uint32_t colour) {
  ShadedRow* made = plainRow(parent, row, kind, index);
  auto* layout = static_cast<QHBoxLayout*>(made->layout());
  // Stops at the shorter of the two lists, so a row with fewer than six texts gets fewer cells and
  // is never read past its end.
  for (std::size_t column = 0; column < kColumnNames.size() && column < row.texts.size(); ++column) {
    ElidedLabel* label = cellLabel(made, kColumnNames[column], row.texts[column], font, colour);
    // A width of 0 means a share of the rest. The fixed columns take 44 + 96 + 40 = 180, the five
    // gaps 30 and the margins 16, so in a row 526 wide each name gets (526 - 226) / 3 = 100.
    if (kColumnWidths[column] > 0) {
      label->setFixedWidth(kColumnWidths[column]);
      layout->addWidget(label);
    } else {
      layout->addWidget(label, 1);
    }
  }
  return made;
}

}  // namespace

StatsViewController::StatsViewController(QWidget* parent) : TQViewController(parent) {
  chrome_ = OfficeChrome::build(this);
  tblStats_ = new RowList(this);
  tblStats_->setObjectName(QStringLiteral("tblStats"));
  chrome_.column->addWidget(tblStats_, 1);
  connect(chrome_.btnBack, &QAbstractButton::clicked, this, &StatsViewController::btnBackPressed);
}

// Rebuilds the whole list on each call, so running it again leaves no old rows behind.
void StatsViewController::languageSetup() {
  chrome_.languageSetup();
  // The record is the club's: its name heads the list, as the player typed it.
  const Team* club = GameFactory::sharedInstance().userPlayer().getTeam();
  // Without a club the title is cleared, so no earlier name stays on show.
  chrome_.lblTitle->setText(club ? QString::fromStdString(club->name()) : QString());
  statRowKeys_ = getRowKeys();
  tblStats_->scrollToTop();
  tblStats_->clearRows();
  for (std::size_t i = 0; i < statRowKeys_.size(); ++i) {
    const StatsRules::Row& row = statRowKeys_[i];
    const auto index = static_cast<int>(i);
    // Each kind adds exactly one widget. A new kind needs its own case here, or the widgets after
    // it no longer match their index in statRowKeys_.
    switch (row.kind) {
      case StatsRules::Kind::SeasonHistoryHeader:
        tblStats_->addRow(handleStatsSeasonHistoryHeaderRow(row, index));
        break;
      case StatsRules::Kind::SeasonHistory:
        tblStats_->addRow(handleSeasonHistoryRow(row, index));
        break;
      case StatsRules::Kind::Header:
        tblStats_->addRow(handleStatsHeaderRow(row, index));
        break;
      case StatsRules::Kind::Stat:
        tblStats_->addRow(handleStatsRow(row, index));
        break;
    }
  }
}

std::vector<StatsRules::Row> StatsViewController::getRowKeys() const {
  return StatsRules::getRowKeys(GameFactory::sharedInstance().userStats());
}

QWidget* StatsViewController::rowAt(int index) const { return tblStats_->rowAt(index); }

ShadedRow* StatsViewController::handleStatsSeasonHistoryHeaderRow(const StatsRules::Row& row, int index) {
  ShadedRow* made = historyRow(tblStats_->content(), row, "SeasonHistoryHeaderCell", index,
                               TQAppearance::getFontAvenirDemiBold(12, 11), palette::kTextDim);
  // Column titles sit on the rows they head.
  made->layout()->setContentsMargins(8, 0, 8, 3);
  // Only the row's own labels are wanted, hence the search through direct children. Bottom
  // alignment with the margin of 3 sets the titles just above the first season.
  for (ElidedLabel* label : made->findChildren<ElidedLabel*>(Qt::FindDirectChildrenOnly))
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  return made;
}

ShadedRow* StatsViewController::handleSeasonHistoryRow(const StatsRules::Row& row, int index) {
  ShadedRow* made = historyRow(tblStats_->content(), row, "SeasonHistoryCell", index,
                               TQAppearance::getFontAvenirMedium(12, 11), palette::kText);
  // Columns 3 to 5 hold the names. The lookup by object name may find nothing, since a row with
  // too few texts has no label there.
  for (std::size_t column = kFirstNameColumn; column < kColumnNames.size(); ++column)
    if (auto* name = made->findChild<ElidedLabel*>(QString::fromLatin1(kColumnNames[column]))) {
      name->setStepDown(kNameStepDown);
      name->setTwoLines(true);
    }
  return made;
}

ShadedRow* StatsViewController::handleStatsHeaderRow(const StatsRules::Row& row, int index) {
  ShadedRow* made = plainRow(tblStats_->content(), row, "StatsHeaderCell", index);
  // The only widget in the row, so it fills the width without a stretch. A row without texts gets
  // an empty heading.
  made->layout()->addWidget(cellLabel(made, "lblHeader", row.texts.empty() ? std::string() : row.texts.front(),
                                      TQAppearance::getFontAvenirBold(15, 14), palette::kUserClub));
  return made;
}

// The first text is the name and the second the value. Either may be absent and is then shown
// empty, which keeps the row in the list.
ShadedRow* StatsViewController::handleStatsRow(const StatsRules::Row& row, int index) {
  ShadedRow* made = plainRow(tblStats_->content(), row, "StatsCell", index);
  auto* layout = static_cast<QHBoxLayout*>(made->layout());
  const QFont font = TQAppearance::getFontAvenirMedium(13, 12);
  layout->addWidget(cellLabel(made, "lblName", row.texts.size() > 0 ? row.texts[0] : std::string(), font, palette::kText),
                    1);
  ElidedLabel* value = cellLabel(made, "lblValue", row.texts.size() > 1 ? row.texts[1] : std::string(),
                                 TQAppearance::getFontAvenirDemiBold(13, 12), row.valueColour);
  value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Name and value have equal stretch and so split the row in halves, the value against the right
  // edge.
  layout->addWidget(value, 1);
  return made;
}

void StatsViewController::btnBackPressed() {
  click();
  vcBack();
}

}  // namespace kelvray::ui
