/*
 * Works out the user's season-end money, reveals it row by row beside a league table, and turns
 * the season when Next is pressed. languageSetup fills facts_, payout_ and moneyEntries_ and shows
 * the user's league; didAppear then starts the reveal over those entries, so it has to come
 * second. The reveal's callback enables Next, and btnNextPressed hands the stored facts and payout
 * to SeasonEndService. The league buttons change the title and the table but leave the money
 * alone.
 */
#include "ui/screens/summaries/SeasonSummaryViewController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "model/career/GameFactory.h"
#include "model/world/SuperLeague.h"
#include "services/SoundFactory.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/controls/TQButton.h"
#include "rules/summaries/RevealSchedule.h"
#include "rules/summaries/SeasonEndService.h"
#include "rules/common/SummaryCareer.h"
#include "ui/screens/summaries/SummaryChrome.h"
#include "ui/screens/summaries/SummaryRows.h"
#include "ui/framework/controls/SummaryWidgets.h"

namespace kelvray::ui {
namespace {

void play(SoundEffect effect) { SoundFactory::sharedInstance().playEffect(effect); }
GameFactory& hub() { return GameFactory::sharedInstance(); }

}  // namespace

SeasonSummaryViewController::SeasonSummaryViewController(QWidget* parent) : TQViewController(parent) {
  SummaryChrome chrome = SummaryChrome::build(this, "lblLeague");
  lblLeague_ = chrome.listTitle;
  lblMoneyTitle_ = chrome.moneyTitle;
  btnNext_ = chrome.btnNext;
  tblLeague_ = new LeagueTableList(chrome.listArea);
  chrome.listArea->layout()->addWidget(tblLeague_);
  tblMoney_ = new MoneyTable(chrome.moneyArea);
  chrome.moneyArea->layout()->addWidget(tblMoney_);

  // One left chevron serves both arrows: Qt turns clockwise for positive degrees, so 90 points it
  // up and -90 points it down.
  btnLeagueUp_ = SummaryChrome::iconButton(this, "btnLeagueUp", "IconLeftChevronWhite", 90);
  btnLeagueDown_ = SummaryChrome::iconButton(this, "btnLeagueDown", "IconLeftChevronWhite", -90);
  btnHome_ = SummaryChrome::iconButton(this, "btnHome", "Home");
  for (TQButton* button : {btnLeagueUp_, btnLeagueDown_, btnHome_}) chrome.listButtons->addWidget(button);

  connect(btnNext_, &QAbstractButton::clicked, this, &SeasonSummaryViewController::btnNextPressed);
  connect(btnLeagueUp_, &QAbstractButton::clicked, this, &SeasonSummaryViewController::btnLeagueUpPressed);
  connect(btnLeagueDown_, &QAbstractButton::clicked, this, &SeasonSummaryViewController::btnLeagueDownPressed);
  connect(btnHome_, &QAbstractButton::clicked, this, &SeasonSummaryViewController::btnHomePressed);
  setNextEnabled(false);
}

SeasonSummaryViewController::~SeasonSummaryViewController() = default;

// ---- Appearance ----

void SeasonSummaryViewController::languageSetup() {
  GameFactory& career = hub();
  facts_ = SeasonEndFacts::fromCareer(career);
  // The same upgrades feed the sums and the lines, so the two agree. Without facts the payout
  // stays at its defaults and the money table is empty.
  const SeasonEndUpgrades upgrades = SeasonEndUpgrades::fromCareer(career.userUpgrades());
  payout_ = facts_ ? SeasonEndPayout::calcUserFinances(*facts_, upgrades) : SeasonEndPayout{};
  moneyEntries_ = facts_ ? SeasonEndPayout::buildMoneyEntries(payout_, upgrades) : std::vector<MoneyLine>{};
  tblMoney_->setLines(moneyEntries_);
  lblMoneyTitle_->setText(summary_look::text("Season_MoneyTitle"));
  btnNext_->setText(summary_look::text("Misc_Next"));
  setNextEnabled(false);
  refreshLeague(summary_career::userLeague(career), true);
}

void SeasonSummaryViewController::didAppear() {
  displayHelpPanel("HELP_POPUP_SEASON_SUMMARY");
  animateMoneyRows();
}

void SeasonSummaryViewController::willDisappear() { tblMoney_->stopAnimation(); }

// The flag, the look and Qt's own enabled state change together. Qt's state stops clicks, while
// the flag also stops a direct call to btnNextPressed.
void SeasonSummaryViewController::setNextEnabled(bool enabled) {
  nextEnabled_ = enabled;
  enabled ? btnNext_->showDeselected() : btnNext_->showDisabled();
  btnNext_->setEnabled(enabled);
}

// ---- Money rows ----

void SeasonSummaryViewController::animateMoneyRows() {
  // There is one delay per money line, but the delay that enables Next is passed separately and
  // does not grow with the number of lines.
  tblMoney_->animateMoneyRows(RevealSchedule::revealDelays(static_cast<int>(moneyEntries_.size())),
                              RevealSchedule::kSeasonSummaryEnableDelay, [this] { rowAnimationComplete(); });
}

void SeasonSummaryViewController::rowAnimationComplete() {
  // A callback that comes after the booking must not bring Next back to life.
  if (!booked_) setNextEnabled(true);
}

// ---- League table ----

SuperLeague* SeasonSummaryViewController::displayedLeague() const {
  return summary_career::leagueAt(hub(), displayedLeague_);
}

void SeasonSummaryViewController::refreshLeague(SuperLeague* league, bool scrollToUser) {
  // The index is stored, not the pointer, and displayedLeague looks it up afresh on each call. A
  // null league gives an empty title and no rows.
  displayedLeague_ = summary_career::leagueIndex(hub(), league);
  lblLeague_->setFullText(league ? QString::fromStdString(league->name()) : QString());
  leagueStanding_ = league ? LeagueTableRowStyle::rows(*league, hub().gameData(), hub().userTeamUuid())
                           : std::vector<LeagueTableRowStyle::Row>{};
  tblLeague_->setRows(leagueStanding_);
  tblLeague_->scrollToTop();
  if (scrollToUser) scrollToUserTeamIfThere();
}

void SeasonSummaryViewController::scrollToUserTeamIfThere() {
  // The row is searched in leagueStanding_, so refreshLeague fills that before calling here.
  tblLeague_->scrollToRow(LeagueTableRowStyle::userRow(leagueStanding_), true);
}

// ---- Buttons ----

void SeasonSummaryViewController::btnLeagueUpPressed() {
  SuperLeague* shown = displayedLeague();
  // No league shown and no league above end the same way: the error sound, with the table left as
  // it is.
  SuperLeague* above = shown ? shown->getPromoteLeague() : nullptr;
  if (!above) {
    play(SoundEffect::Error);
    return;
  }
  play(SoundEffect::Counter);
  refreshLeague(above, true);
}

void SeasonSummaryViewController::btnLeagueDownPressed() {
  SuperLeague* shown = displayedLeague();
  SuperLeague* below = shown ? shown->getReleagteLeague() : nullptr;
  if (!below) {
    play(SoundEffect::Error);
    return;
  }
  play(SoundEffect::Counter);
  refreshLeague(below, true);
}

void SeasonSummaryViewController::btnHomePressed() {
  play(SoundEffect::Counter);
  refreshLeague(summary_career::userLeague(hub()), true);
}

void SeasonSummaryViewController::btnNextPressed() {
  // The season turns once: a second press, or one while the screen fades
  // out, finds it already turned.
  if (booked_ || !nextEnabled_) return;
  // Set before any work, so nothing that runs during the booking can start a second one.
  booked_ = true;
  play(SoundEffect::Counter);
  setNextEnabled(false);
  tblMoney_->stopAnimation();
  // Books the payout computed in languageSetup, the one the rows show, rather than a new
  // calculation. Without facts the service gets a null pointer.
  SeasonEndService::newSeason(hub(), facts_ ? &*facts_ : nullptr, payout_);
  vcShow(GameViewFactory::gameMenuView());
}

}  // namespace kelvray::ui
