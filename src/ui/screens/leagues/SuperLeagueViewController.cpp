/*
 * Shows one league's table and lets the user walk to other leagues, switch to finances or open
 * related screens. The league is kept as an index and looked up again on each use. refreshLeague
 * is the central path: it stores the index, sets the title, builds leagueStanding_ and gives the
 * list its row heights, after which the list calls back to paint each row from leagueStanding_.
 * The table and finance modes share those rows and differ only in the flag the painter reads and
 * the header on show.
 */
#include "ui/screens/leagues/SuperLeagueViewController.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "model/world/GameData.h"
#include "model/world/SuperLeague.h"
#include "services/SoundFactory.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/ScreenShortcuts.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/screens/leagues/LeagueNavigation.h"
#include "ui/screens/leagues/LeagueTableView.h"
#include "ui/screens/leagues/PaintedList.h"
#include "rules/common/SummaryCareer.h"
#include "ui/framework/controls/SummaryWidgets.h"

namespace kelvray::ui {
namespace {

void play(SoundEffect effect) { SoundFactory::sharedInstance().playEffect(effect); }
GameFactory& hub() { return GameFactory::sharedInstance(); }

}  // namespace

SuperLeagueViewController::SuperLeagueViewController(QWidget* parent)
    : TQViewController(parent), chrome_(LeagueChrome::build(this, "lblTitle", true)) {
  // Up and down the pyramid, one tier or ten at a time, and home.
  struct Walk {
    const char* name;
    int degrees;
    bool twice;
    int count;
  };
  // The count's sign carries the direction, positive for the up buttons and negative for the down
  // ones, and reaches LeagueTableRules::step unchanged.
  for (const Walk& walk : {Walk{"btnLeagueUpPlus", 90, true, 10}, Walk{"btnLeagueUp", 90, false, 1},
                           Walk{"btnLeagueDown", -90, false, -1}, Walk{"btnLeagueDownPlus", -90, true, -10}}) {
    TQButton* button = LeagueChrome::chevronButton(chrome_.header, walk.name, walk.degrees, walk.twice);
    chrome_.headerButtons->addWidget(button);
    // Copied out because `walk` refers to a temporary that is gone once the loop ends, while the
    // click handler lives on with the button.
    const int count = walk.count;
    connect(button, &QAbstractButton::clicked, this, [this, count] { showLeagueUpOrDown(count); });
  }
  btnHome_ = LeagueChrome::iconButton(chrome_.header, "btnHome", "Home");
  chrome_.headerButtons->addWidget(btnHome_);

  // Both headers sit in the same column above the list; setShowLeague and setShowFinances keep one
  // hidden while the other shows.
  viewHeadLeague_ = new LeagueTableHeader(this, false);
  viewHeadMoney_ = new LeagueTableHeader(this, true);
  chrome_.body->addWidget(viewHeadLeague_);
  chrome_.body->addWidget(viewHeadMoney_);
  table_ = new PaintedList(this);
  table_->setObjectName(QStringLiteral("table"));
  // Rows and mode are read at paint time, so a change of mode needs only a repaint. The bound
  // matters while refreshLeague has replaced the standing but the list still has its old row
  // count, as when going from 24 clubs to 20.
  table_->setRowPainter([this](QPainter& painter, const QRect& rect, int row) {
    if (row < static_cast<int>(leagueStanding_.size()))
      league_table::paintRow(painter, rect, leagueStanding_[static_cast<std::size_t>(row)], showFInances_);
  });
  chrome_.body->addWidget(table_, 1);

  btnFixtures_ = LeagueChrome::textButton(this, "btnFixtures");
  btnTopScorers_ = LeagueChrome::textButton(this, "btnTopScorers");
  btnFinances_ = LeagueChrome::textButton(this, "btnFinances");
  for (TQButton* button : {btnFixtures_, btnTopScorers_, btnFinances_}) chrome_.footer->addWidget(button, 1);

  connect(chrome_.btnBack, &QAbstractButton::clicked, this, &SuperLeagueViewController::btnBackPressed);
  connect(btnHome_, &QAbstractButton::clicked, this, &SuperLeagueViewController::btnHomePressed);
  connect(btnFixtures_, &QAbstractButton::clicked, this, &SuperLeagueViewController::btnFixturesPressed);
  connect(btnTopScorers_, &QAbstractButton::clicked, this, &SuperLeagueViewController::btnTopScorersPressed);
  connect(btnFinances_, &QAbstractButton::clicked, this, &SuperLeagueViewController::btnFinancesPressed);
  connect(table_, &PaintedList::rowTapped, this, &SuperLeagueViewController::rowTapped);
  // Comes last, since it touches the finance button and both headers, which must exist by then.
  setShowLeague();
}

SuperLeagueViewController::~SuperLeagueViewController() = default;

// ---- The league shown ----

void SuperLeagueViewController::setDisplayedLeague(SuperLeague* league) {
  displayedLeague_ = summary_career::leagueIndex(hub(), league);
  leagueGiven_ = true;
}

SuperLeague* SuperLeagueViewController::displayedLeague() const {
  return summary_career::leagueAt(hub(), displayedLeague_);
}

// ---- Appearance ----

void SuperLeagueViewController::onFirstShow() {
  // Opened without a league (from the hub's button), it shows the user's.
  if (!leagueGiven_) setDisplayedLeague(league_navigation::userLeague());
}

// Also fills the table, not just the captions. Calling it again returns the screen to the table
// mode and scrolls to the top, without moving to the user's club.
void SuperLeagueViewController::languageSetup() {
  chrome_.languageSetup();
  LeagueChrome::setCaption(btnTopScorers_, qtext("Misc_GoalScorers") + QLatin1Char('/') + qtext("Misc_GoalAssists"));
  LeagueChrome::setCaption(btnFinances_, qtext("League_Finances"));
  LeagueChrome::setCaption(btnFixtures_, qtext("Misc_SeasonFixtures"));
  viewHeadLeague_->languageSetup();
  viewHeadMoney_->languageSetup();
  setShowLeague();
  refreshLeague(displayedLeague(), false);
}

void SuperLeagueViewController::didAppear() {
  scrollToUserTeamIfThere();
  displayHelpPanel("HELP_POPUP_LEAGUES");
}

// The steps build on each other: the rows must be in leagueStanding_ before reload counts them,
// and the heights must be set before a scroll to the user's club can be worked out. A null league
// leaves the title empty.
void SuperLeagueViewController::refreshLeague(SuperLeague* league, bool scrollToUser) {
  displayedLeague_ = summary_career::leagueIndex(hub(), league);
  chrome_.lblTitle->setFullText(league ? QString::fromStdString(league->name()) : QString());
  leagueStanding_ = LeagueTableRules::rows(league, hub().gameData(), hub().userTeamUuid());
  // This also ends a glide that was heading for a row of the previous league.
  table_->scrollToTop();
  reload();
  if (scrollToUser) scrollToUserTeamIfThere();
}

void SuperLeagueViewController::reload() {
  // Every row has the same height, so only the number of clubs matters; setting the heights also
  // repaints the list when that number is unchanged.
  table_->setRowHeights(std::vector<int>(leagueStanding_.size(), league_table::kRowHeight));
}

void SuperLeagueViewController::scrollToUserTeamIfThere() {
  // When the row found lies outside the list, scrollToRow ignores it and the table stays where it
  // is.
  table_->scrollToRow(LeagueTableRules::userRow(leagueStanding_, hub().userTeamUuid()), PaintedList::Place::Middle,
                      true);
}

// Leaves the finance button alone, unlike setShowLeague, so the caller has to highlight it.
void SuperLeagueViewController::setShowFinances() {
  showFInances_ = true;
  viewHeadLeague_->hide();
  viewHeadMoney_->show();
}

void SuperLeagueViewController::setShowLeague() {
  showFInances_ = false;
  btnFinances_->showDeselected();
  viewHeadMoney_->hide();
  viewHeadLeague_->show();
}

// ---- Presses ----

void SuperLeagueViewController::showLeagueUpOrDown(int count) {
  // The step brings its own sound, played even when there is no league to move to; the table is
  // then left as it is, scroll position included.
  const LeagueTableRules::Step step = LeagueTableRules::step(displayedLeague(), count);
  play(step.sound);
  if (step.moved) refreshLeague(step.league, false);
}

void SuperLeagueViewController::btnBackPressed() {
  play(SoundEffect::Counter);
  vcBack();
}

void SuperLeagueViewController::btnHomePressed() {
  play(SoundEffect::Counter);
  // Without a team for the user there is no home league to go to, so the press sounds but the
  // table stays.
  if (!hub().getTeamWithUUID(hub().userTeamUuid())) return;
  refreshLeague(league_navigation::userLeague(), true);
}

void SuperLeagueViewController::btnFixturesPressed() {
  play(SoundEffect::Counter);
  const SuperLeague* league = displayedLeague();
  // With no league shown, the fixtures screen still opens, with an empty list.
  FixtureList fixtures = league ? hub().gameData().getFixturesForSuperLeague(*league) : FixtureList{};
  vcShow(GameViewFactory::fixturesView(std::move(fixtures), LanguageHelper::get("Misc_SeasonFixtures")));
}

void SuperLeagueViewController::btnTopScorersPressed() {
  play(SoundEffect::Counter);
  // The null team leaves the scorers screen with the league alone as its selection.
  vcShow(GameViewFactory::goalScorersView(nullptr, displayedLeague()));
}

void SuperLeagueViewController::btnFinancesPressed() {
  play(SoundEffect::Counter);
  displayHelpPanel("HELP_POPUP_LEAGUE_FINANCES");
  if (showFInances_) {
    btnFinances_->showDeselected();
    setShowLeague();
  } else {
    btnFinances_->showHighlighted();
    setShowFinances();
  }
  // Row heights are the same in both modes, so a repaint is enough and the scroll position is
  // kept.
  table_->viewport()->update();
}

void SuperLeagueViewController::rowTapped(int row) {
  // The row indexes the same vector the painter draws from, so the squad opened is that of the
  // club seen under the tap.
  if (row < 0 || row >= static_cast<int>(leagueStanding_.size())) return;
  play(SoundEffect::Counter);
  league_navigation::showSquad(*this, leagueStanding_[static_cast<std::size_t>(row)].teamUuid);
}

}  // namespace kelvray::ui
