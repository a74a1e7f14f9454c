/*
 * Shows the week's results beside the money the user's match earned, then books the week.
 * languageSetup works out the facts, the income and the money lines; didAppear reveals those lines
 * one after another, and the end of the reveal opens the Next button. Next books the same income
 * that was shown, or just advances the week when the user had no match, and goes on to the game
 * menu. The results side can move between leagues without touching the booking.
 */
#include "ui/screens/summaries/MatchSummaryViewController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "model/world/SuperLeague.h"
#include "platform/Console.h"
#include "services/SoundFactory.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/controls/TQButton.h"
#include "rules/summaries/MatchDayBooking.h"
#include "rules/summaries/MatchDayLines.h"
#include "rules/summaries/RevealSchedule.h"
#include "rules/common/SummaryCareer.h"
#include "ui/screens/summaries/SummaryChrome.h"
#include "ui/screens/summaries/SummaryRows.h"
#include "ui/framework/controls/SummaryWidgets.h"

namespace kelvray::ui {
namespace {

void play(SoundEffect effect) { SoundFactory::sharedInstance().playEffect(effect); }
GameFactory& hub() { return GameFactory::sharedInstance(); }

}  // namespace

MatchSummaryViewController::MatchSummaryViewController(QWidget* parent) : TQViewController(parent) {
  SummaryChrome chrome = SummaryChrome::build(this, "titleScores");
  titleScores_ = chrome.listTitle;
  lblMoneyTitle_ = chrome.moneyTitle;
  btnNext_ = chrome.btnNext;
  tblScores_ = new ResultsList(chrome.listArea);
  chrome.listArea->layout()->addWidget(tblScores_);
  tblMoney_ = new MoneyTable(chrome.moneyArea);
  chrome.moneyArea->layout()->addWidget(tblMoney_);

  // One chevron serves for both directions, turned a quarter one way for up and the other way for
  // down.
  btnUp_ = SummaryChrome::iconButton(this, "btnUp", "IconLeftChevronWhite", 90);
  btnDown_ = SummaryChrome::iconButton(this, "btnDown", "IconLeftChevronWhite", -90);
  btnHome_ = SummaryChrome::iconButton(this, "btnHome", "Home");
  btnShowEvents_ = SummaryChrome::iconButton(this, "btnShowEvents", "Goal");
  for (TQButton* button : {btnUp_, btnDown_, btnHome_, btnShowEvents_}) chrome.listButtons->addWidget(button);

  connect(btnNext_, &QAbstractButton::clicked, this, &MatchSummaryViewController::btnNextPressed);
  connect(btnShowEvents_, &QAbstractButton::clicked, this, &MatchSummaryViewController::btnShowEventsPressed);
  connect(btnUp_, &QAbstractButton::clicked, this, &MatchSummaryViewController::btnUpPressed);
  connect(btnDown_, &QAbstractButton::clicked, this, &MatchSummaryViewController::btnDownPressed);
  connect(btnHome_, &QAbstractButton::clicked, this, &MatchSummaryViewController::btnHomePressed);
  // Stays closed until the money rows have been revealed.
  setNextEnabled(false);
}

MatchSummaryViewController::~MatchSummaryViewController() = default;

// ---- Appearance ----

void MatchSummaryViewController::languageSetup() {
  GameFactory& career = hub();
  userReport_ = MatchDayFacts::getUserReport(weeklyReports_);
  // Everything below hangs on facts_: without a report of the user's match the income stays at its
  // default and the money list is empty, yet the screen still works and Next can advance the week.
  facts_ = userReport_ ? MatchDayFacts::fromReport(*userReport_, career.userTeamUuid()) : std::nullopt;
  if (!facts_) platform::Console::line("MatchSummary: no report of the user's match this week");
  const MatchDayUpgrades upgrades = MatchDayUpgrades::fromCareer(career.userUpgrades());
  // Worked out once here and kept, so btnNextPressed books the very figures on display. Nothing is
  // paid yet.
  income_ = facts_ ? MatchDayIncome::calcUserFinances(*facts_, upgrades) : MatchDayIncome{};
  moneyEntries_ = facts_ ? MatchDayLines::buildMoneyEntries(income_, *facts_, upgrades) : std::vector<MoneyLine>{};
  tblMoney_->setLines(moneyEntries_);
  lblMoneyTitle_->setText(summary_look::text("MatchSum_MoneyTitle"));
  btnNext_->setText(summary_look::text("Misc_Next"));
  setNextEnabled(false);
  refreshShowEventsButton();
  // The results open on the user's own league.
  refreshReports(summary_career::userLeague(career));
}

void MatchSummaryViewController::didAppear() {
  displayHelpPanel("HELP_POPUP_MATCH_SUMMARY");
  // Waits for the screen to appear so that the reveal is seen; languageSetup has filled
  // moneyEntries_ by then.
  animateMoneyRows();
}

void MatchSummaryViewController::willDisappear() { tblMoney_->stopAnimation(); }

void MatchSummaryViewController::setNextEnabled(bool enabled) {
  // Kept beside the button's own state because btnNextPressed checks it, so a direct call is also
  // refused while Next is closed.
  nextEnabled_ = enabled;
  enabled ? btnNext_->showDeselected() : btnNext_->showDisabled();
  btnNext_->setEnabled(enabled);
}

// ---- Money rows ----

void MatchSummaryViewController::animateMoneyRows() {
  // The row delays and the moment Next opens come from the same count, so the two stay in step.
  const int count = static_cast<int>(moneyEntries_.size());
  tblMoney_->animateMoneyRows(RevealSchedule::revealDelays(count), RevealSchedule::matchSummaryEnableDelay(count),
                              [this] { rowAnimationComplete(); });
}

void MatchSummaryViewController::rowAnimationComplete() {
  // Once the week is booked, the end of a reveal must not open Next again.
  if (!booked_) setNextEnabled(true);
}

// ---- Results ----

SuperLeague* MatchSummaryViewController::displayedLeague() const {
  return summary_career::leagueAt(hub(), displayedLeague_);
}

void MatchSummaryViewController::refreshReports(SuperLeague* league) {
  // The league is kept as an index into the career and turned back into a pointer by
  // displayedLeague when needed. It is stored before the null check, so that "no league" is
  // remembered too and the up and down buttons then find nothing.
  displayedLeague_ = summary_career::leagueIndex(hub(), league);
  const int userUuid = hub().userTeamUuid();
  if (!league) {
    titleScores_->setFullText(summary_look::text("Misc_Results"));
    rows_.clear();
    tblScores_->setRows(rows_, userUuid);
    return;
  }
  titleScores_->setFullText(QString::fromStdString(league->name() + " " + LanguageHelper::get("Misc_Results")));
  const MatchReportList reports = WeeklyResults::getReportsForLeague(weeklyReports_, *league);
  // The setting for match events shapes the rows themselves, so switching it means building them
  // again.
  rows_ = WeeklyResults::buildTableArray(reports, hub().userSettings().matchSummaryShowEvents());
  tblScores_->setRows(rows_, userUuid);
  tblScores_->scrollToTop();
  // Other leagues stay at the top. For the user's league the list has just been put at the top, so
  // the animated scroll runs down from there to the user's match.
  if (league == summary_career::userLeague(hub())) scrollToUserTeam(true);
}

void MatchSummaryViewController::scrollToUserTeam(bool animated) {
  // The index is searched for in rows_ as last built, so this must follow the rebuilding of the
  // rows.
  tblScores_->scrollToRow(static_cast<int>(WeeklyResults::getUserTeamIndex(rows_, hub().userTeamUuid())), animated);
}

void MatchSummaryViewController::refreshShowEventsButton() {
  hub().userSettings().matchSummaryShowEvents() ? btnShowEvents_->showHighlighted() : btnShowEvents_->showDeselected();
}

// ---- Buttons ----

void MatchSummaryViewController::btnShowEventsPressed() {
  play(SoundEffect::Counter);
  UserSettings& settings = hub().userSettings();
  settings.setMatchSummaryShowEvents(!settings.matchSummaryShowEvents());
  refreshShowEventsButton();
  // Goes back to the user's league, even if another one was on display.
  refreshReports(summary_career::userLeague(hub()));
}

void MatchSummaryViewController::btnUpPressed() {
  SuperLeague* shown = displayedLeague();
  // With no league above, or none shown, the error sound plays and the list stays as it is.
  // btnDownPressed does the same at the bottom.
  SuperLeague* above = shown ? shown->getPromoteLeague() : nullptr;
  if (!above) {
    play(SoundEffect::Error);
    return;
  }
  play(SoundEffect::Counter);
  refreshReports(above);
}

void MatchSummaryViewController::btnDownPressed() {
  SuperLeague* shown = displayedLeague();
  SuperLeague* below = shown ? shown->getReleagteLeague() : nullptr;
  if (!below) {
    play(SoundEffect::Error);
    return;
  }
  play(SoundEffect::Counter);
  refreshReports(below);
}

void MatchSummaryViewController::btnHomePressed() {
  play(SoundEffect::Counter);
  refreshReports(summary_career::userLeague(hub()));
}

void MatchSummaryViewController::btnNextPressed() {
  // One press books once: a second press, or one while the screen fades
  // out, finds the week already booked.
  if (booked_ || !nextEnabled_) return;
  // Set before the booking starts, so a press arriving during the steps below is already turned
  // away.
  booked_ = true;
  play(SoundEffect::Counter);
  setNextEnabled(false);
  // With facts the income is booked along with the match; without them there is nothing to pay,
  // but the week must still move on or the career would stay where it is.
  if (facts_)
    MatchDayBooking::book(hub(), *facts_, income_);
  else
    MatchDayBooking::advanceWeek(hub());
  // The hub's own appearance re-arms the background save.
  vcShow(GameViewFactory::gameMenuView());
}

}  // namespace kelvray::ui
