/*
 * Shows a list of fixtures as painted rows, with buttons to jump to the top, the next fixtures or
 * the end. languageSetup sorts the fixtures, and reload turns them into rows_ and a matching list
 * of heights for the painted list. The list then calls back into paintRow by index, so rows_ and
 * the heights must change together. Once the screen has appeared, it moves to the next fixtures by
 * itself.
 */
#include "ui/screens/leagues/FixturesViewController.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "model/career/GameFactory.h"
#include "services/SoundFactory.h"
#include "rules/common/Palette.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/screens/leagues/PaintedList.h"
#include "ui/screens/leagues/RowPaint.h"
#include "ui/framework/controls/SummaryWidgets.h"

namespace kelvray::ui {
namespace {

constexpr std::uint32_t kHeadingShade = 0xFFFFFF14;
constexpr int kLogoSide = 22;
constexpr int kScoreWidth = 48;
constexpr int kGap = 2;

void play(SoundEffect effect) { SoundFactory::sharedInstance().playEffect(effect); }

}  // namespace

// chrome_ is built in the initialiser list because the constructor body already places buttons in
// its header and the list in its body. The base class is ready by then, so `this` can serve as the
// parent.
FixturesViewController::FixturesViewController(QWidget* parent)
    : TQViewController(parent), chrome_(LeagueChrome::build(this, "lblTitle", false)) {
  TQButton* btnUp = LeagueChrome::chevronButton(chrome_.header, "btnUp", 90, true);
  TQButton* btnHome = LeagueChrome::iconButton(chrome_.header, "btnHome", "Home");
  TQButton* btnDown = LeagueChrome::chevronButton(chrome_.header, "btnDown", -90, true);
  for (TQButton* button : {btnUp, btnHome, btnDown}) chrome_.headerButtons->addWidget(button);

  tblFixtures_ = new PaintedList(this);
  tblFixtures_->setObjectName(QStringLiteral("tblFixtures"));
  // The painter looks rows up in rows_ when it is called, so a reload needs no new painter.
  tblFixtures_->setRowPainter(
      [this](QPainter& painter, const QRect& rect, int row) { paintRow(painter, rect, row); });
  chrome_.body->addWidget(tblFixtures_, 1);

  connect(chrome_.btnBack, &QAbstractButton::clicked, this, &FixturesViewController::btnBackPressed);
  connect(btnUp, &QAbstractButton::clicked, this, &FixturesViewController::btnUpPressed);
  connect(btnHome, &QAbstractButton::clicked, this, &FixturesViewController::btnHomePressed);
  connect(btnDown, &QAbstractButton::clicked, this, &FixturesViewController::btnDownPressed);
}

// ---- Appearance ----

void FixturesViewController::languageSetup() {
  chrome_.languageSetup();
  chrome_.lblTitle->setFullText(QString::fromStdString(headerTitle_));
  // Sorted before the screen fades in, so it never shows an empty list.
  sortedFixtures_ = FixtureListRules::sortedFixtures(fixtures_);
  reload();
}

// The first jump waits until the screen has appeared; languageSetup has filled the list by then.
void FixturesViewController::didAppear() { jumpToNextFixtures(); }

// Builds the rows afresh from the career's current data, but from the order sorted in
// languageSetup. A change to fixtures_ therefore shows only after languageSetup runs again.
void FixturesViewController::reload() {
  GameFactory& career = GameFactory::sharedInstance();
  rows_ = FixtureListRules::rows(sortedFixtures_, career.gameData(), career.userTeamUuid());
  std::vector<int> heights;
  heights.reserve(rows_.size());
  // A row with a heading is taller because it carries its fixture as well; headings have no rows
  // of their own.
  for (const FixtureListRules::Row& row : rows_) heights.push_back(row.header ? kHeaderRowHeight : kRowHeight);
  tblFixtures_->setRowHeights(std::move(heights));
}

void FixturesViewController::jumpToNextFixtures() {
  // Rebuilt before the scroll, so the row asked for is looked up in a list that matches
  // sortedFixtures_.
  reload();
  scrollToRow(FixtureListRules::nextFixturesRow(sortedFixtures_));
}

void FixturesViewController::scrollToRow(int row) { tblFixtures_->scrollToRow(row, PaintedList::Place::Top, true); }

// ---- Rows ----

void FixturesViewController::paintRow(QPainter& painter, const QRect& rect, int index) const {
  // An index outside rows_ paints nothing, which guards the lookup below.
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  const FixtureListRules::Row& row = rows_[static_cast<std::size_t>(index)];
  QRect line = rect;
  if (row.header) {
    // The heading takes what the taller row has beyond a plain one, which leaves the fixture
    // beneath it the normal row height.
    const QRect heading(rect.left(), rect.top(), rect.width(), kHeaderRowHeight - kRowHeight);
    row_paint::shade(painter, heading.adjusted(0, 2, 0, 0), kHeadingShade);
    row_paint::text(painter, "fixtures.heading", heading.adjusted(8, 2, -8, 0), row.headerText, TQAppearance::getFontAvenirDemiBold(12, 11),
                    palette::kText, Qt::AlignCenter);
    // QRect::bottom is the last pixel inside, hence the 1: a heading 20 high starting at 100 has
    // its bottom at 119, and the fixture starts at 120.
    line.setTop(heading.bottom() + 1);
  }
  // The score is centred, the logos sit at the ends and the names take what is left between them.
  // For a line from 0 to 319, the home logo covers 6 to 27, the home name 32 to 133, the score 136
  // to 183, the away name 186 to 286 and the away logo 292 to 313. The added and subtracted ones
  // allow for QRect::right being the last pixel inside.
  const int middle = line.left() + line.width() / 2;
  const QRect homeLogo(line.left() + 6, line.top(), kLogoSide, line.height());
  const QRect awayLogo(line.right() - 5 - kLogoSide, line.top(), kLogoSide, line.height());
  const QRect score(middle - kScoreWidth / 2, line.top() + kGap, kScoreWidth, line.height() - 2 * kGap);
  const QRect homeName(homeLogo.right() + 5, score.top(), score.left() - kGap - homeLogo.right() - 5, score.height());
  const QRect awayName(score.right() + 1 + kGap, score.top(), awayLogo.left() - 5 - score.right() - 1 - kGap,
                       score.height());
  // The cells are shaded first, since anything painted before them would be tinted by the shade.
  // The logos stand outside the shaded cells.
  for (const QRect& cell : {homeName, score, awayName}) row_paint::shade(painter, cell, row.background);

  const QFont font = TQAppearance::getFontAvenirMedium(13, 12);
  // The logo's column is as tall as the line, so a square is centred in it to keep the picture's
  // shape.
  row_paint::picture(painter, row_paint::centred(homeLogo, QSize(kLogoSide, kLogoSide)), row.homeLogo,
                     row.alphas.homeLogo);
  row_paint::picture(painter, row_paint::centred(awayLogo, QSize(kLogoSide, kLogoSide)), row.awayLogo,
                     row.alphas.awayLogo);
  // Both names lean towards the score, the home name to the right and the away name to the left,
  // with the wider inset of 6 on that side.
  row_paint::text(painter, "fixtures.homeName", homeName.adjusted(4, 0, -6, 0), row.homeName, font, row.homeColour, Qt::AlignRight,
                  row.alphas.homeName);
  row_paint::text(painter, "fixtures.awayName", awayName.adjusted(6, 0, -4, 0), row.awayName, font, row.awayColour, Qt::AlignLeft,
                  row.alphas.awayName);
  row_paint::text(painter, "fixtures.score", score, row.score, TQAppearance::getFontAvenirBold(13, 12), row.scoreColour,
                  Qt::AlignCenter);
}

// ---- Presses ----

void FixturesViewController::btnBackPressed() {
  play(SoundEffect::Counter);
  vcBack();
}

void FixturesViewController::btnUpPressed() {
  play(SoundEffect::Counter);
  scrollToRow(0);
}

// Unlike up and down, which only move within the rows already built, home rebuilds them from the
// career before it scrolls.
void FixturesViewController::btnHomePressed() {
  play(SoundEffect::Counter);
  jumpToNextFixtures();
}

void FixturesViewController::btnDownPressed() {
  play(SoundEffect::Counter);
  // Rows count from 0, so in a list of 38 the last is 37.
  scrollToRow(tblFixtures_->rowCount() - 1);
}

}  // namespace kelvray::ui
