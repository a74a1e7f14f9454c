/*
 * Plays a decided match back minute by minute for a listener that draws it. Preparing builds the
 * squad rows and one event list per half, then an engine whose ticks call back here: one callback
 * moves the clock or loads an event's lines, the other shows a line and, after the last, applies
 * the event and drops it from its list. The event that ends a half moves the state from first half
 * to second half to finished, and the finish leads to ratings and the way out. The score, the
 * rows, the current minute and the front of the active list are shared by all these steps.
 */
#include "match/MatchPlayback.h"

#include <algorithm>
#include <string>
#include <utility>

#include "foundation/HelperMaths.h"
#include "foundation/LanguageHelper.h"
#include "match/RTMatchConverter.h"
#include "match/RTMatchScenarioFactory.h"
#include "match/TeamSelection.h"
#include "model/career/GameFactory.h"
#include "model/career/UpgradeType.h"
#include "model/world/FixtureEntry.h"
#include "model/world/FootyPlayer.h"
#include "model/world/Team.h"
#include "platform/Console.h"
#include "services/SoundFactory.h"

namespace kelvray {
namespace {

using platform::Console;

const std::string kDashes(40, '-');

// Moves the colour up one byte and fills the lowest with full alpha: 0x112233 becomes 0x112233FF.
std::uint32_t opaque(std::uint32_t rgb) { return (rgb << 8) | 0xFFu; }

FootyPlayer* captainOf(const MatchLineup& lineup) { return lineup.selection ? lineup.selection->captain() : nullptr; }

void logHalf(const std::vector<RTMatchEvent>& events) {
  Console::line(kDashes);
  for (const RTMatchEvent& event : events) Console::line(event.toString());
  Console::line(kDashes);
}

}  // namespace

MatchPlayback::MatchPlayback(MatchReportPtr report, MatchReportList weeklyReports, MatchPlaybackListener& listener)
    : report_(std::move(report)), weeklyReports_(std::move(weeklyReports)), listener_(listener) {}

// ---- Preparing and the start button ----

void MatchPlayback::prepare() {
  Console::line(kDashes);
  report_->fixture()->debug();
  Console::line(kDashes);
  // The result is not used; asking for it here makes sure the factory exists before the clock
  // runs.
  RTMatchScenarioFactory::sharedInstance();
  buildViewContainers();
  buildMatchEvents();
  // Both callbacks hold this object's address, so it must stay in place for as long as the engine
  // can tick.
  matchEngine_ = std::make_unique<RTMatchEngine>(
      [this] { return processMin(); },
      [this](const CommentaryChunk& chunk, bool lastChunk) { return processChunk(chunk, lastChunk); });
  updateEventDescTime(LanguageHelper::get("Match_RefReady"));
  // Comes after the engine is made, so that its current chunk is cleared too, and sets the clock
  // to 0.
  setMatchState(kFirstHalf);
  homeGoals_ = 0;
  awayGoals_ = 0;
  leaving_ = false;
}

void MatchPlayback::btnStartEndPressed() {
  // Once the way out has begun, a second press must not call the next screen again.
  if (leaving_ || !matchEngine_) return;
  if (matchState_ == kFinished) {
    // The clock has stopped for good; the summary takes over.
    leaving_ = true;
    matchEngine_->clearTimer();
    matchEngine_->clearCurrentChunk();
    listener_.toNextScreen();
    return;
  }
  listener_.showGameSpeedPanel();
  // A press while the clock runs just brings up the speed panel.
  if (!matchEngine_->isRunning()) matchEngine_->start();
}

void MatchPlayback::didAppear() {
  if (upgradeIsOn(upgrade_type::kMatchAutoStart)) listener_.pressStart();
}

// ---- Building ----

void MatchPlayback::buildMatchEvents() {
  // Gives 45 to 48, as the upper bound is not drawn. The report supplies the end of the second
  // half only.
  mins1stHalfEnd_ = 45 + HelperMaths::randomInt(0, 4);
  mins2ndHalfEnd_ = report_->minNormalTimeEnd();
  Team* home = homeTeam();
  Team* away = awayTeam();
  events1stHalf_ = RTMatchConverter::toRealTimeEventsStartMin(0, mins1stHalfEnd_, home, report_->homeEvents(), away,
                                                              report_->awayEvents());
  // Starts one past the first half's end so that the two ranges do not overlap: with a first half
  // up to 47, this one begins at 48.
  events2ndHalf_ = RTMatchConverter::toRealTimeEventsStartMin(mins1stHalfEnd_ + 1, mins2ndHalfEnd_, home,
                                                              report_->homeEvents(), away, report_->awayEvents());
  logHalf(events1stHalf_);
  logHalf(events2ndHalf_);
}

void MatchPlayback::buildViewContainers() {
  const auto rowsOf = [](const Team* club, const MatchLineup& lineup) {
    std::vector<RTMatchViewContainer> rows;
    // A fixture side without a club gets an empty squad, which the look-ups below treat as nobody
    // found.
    if (!club) return rows;
    rows = RTMatchConverter::toMatchViewContainer(*club, lineup.startingPlayers, lineup.subPlayers,
                                                  static_cast<unsigned>(lineup.formation));
    if (const FootyPlayer* captain = captainOf(lineup))
      for (RTMatchViewContainer& row : rows)
        if (row.isPlayer() && row.asPlayer() == captain) row.setCaptain(true);
    return rows;
  };
  homeSquad_ = rowsOf(homeTeam(), report_->homeSquad());
  awaySquad_ = rowsOf(awayTeam(), report_->awaySquad());
}

// ---- Clock callbacks ----

bool MatchPlayback::processMin() {
  // The event is looked for before the minute moves on. Two events at 23 therefore play one after
  // the other, the second found on the tick after the first was removed, and only then comes 24.
  if (const RTMatchEvent* event = getEventForMin(currentMin_)) {
    // The clock holds its minute while the event's lines are shown.
    goalCounted_ = false;
    matchEngine_->setCurrentChunk(getEventChunks(*event));
    return true;
  }
  ++currentMin_;
  updateEventDescTime(matchState_, currentMin_);
  return true;
}

bool MatchPlayback::processChunk(const CommentaryChunk& chunk, bool lastChunk) {
  const RTMatchEvent* shown = getEventForMin(currentMin_);
  if (!shown) return true;
  // Held by value: the event leaves its half's list below.
  const RTMatchEvent event = *shown;
  // Must run before the check for an uncounted goal, because a goal marker in this chunk does the
  // counting.
  bool pause = updateEventDescText(chunk, event);
  if (!lastChunk) return !pause;

  // A goal whose lines never reached the moment it went in still counts.
  if (event.isGoal() && !goalCounted_) countGoal(event);
  updatePlayerWithEvent(event);
  // Never null here, since an event was found in it. The removal has to come before halfFinished,
  // which changes the state and with it the list this look-up returns.
  std::vector<RTMatchEvent>& half = *getEventsForHalf();
  half.erase(half.begin());
  if (event.eventType() == RTMatchEvent::kHalfEnd) {
    halfFinished();
    // The clock waits at the break for the start button.
    pause = true;
  }
  // The rows are reloaded later in this case, once the ratings have been revealed.
  if (matchState_ == kFinished) {
    matchFinished();
  } else {
    listener_.refreshScore();
    listener_.reloadRows();
  }
  return !pause;
}

// ---- Look-ups ----

std::vector<RTMatchEvent>* MatchPlayback::getEventsForHalf() {
  if (matchState_ == kFirstHalf) return &events1stHalf_;
  if (matchState_ == kSecondHalf) return &events2ndHalf_;
  // A finished match has no list, so no more events are found.
  return nullptr;
}

const RTMatchEvent* MatchPlayback::getEventForMin(int minute) {
  const std::vector<RTMatchEvent>* half = getEventsForHalf();
  // Only the front is compared, so each list must be in order of minute. An event earlier than the
  // clock's minute would never match and would hold back all those behind it. The pointer is good
  // until the list changes.
  if (!half || half->empty() || half->front().eventTime() != minute) return nullptr;
  return &half->front();
}

std::vector<CommentaryChunk> MatchPlayback::getEventChunks(const RTMatchEvent& event) {
  // Only the event's own side is passed, with its keeper, as it stands on the pitch before this
  // event is applied.
  std::vector<CommentaryChunk> chunks = RTMatchScenarioFactory::sharedInstance().getScenarioForEvent(
      event, getPlayersOnFieldForTeam(event.team(), true), matchState_ == kFirstHalf);
  // With no line at all the clock would load the same event for ever.
  if (chunks.empty()) chunks.push_back({});
  return chunks;
}

std::vector<FootyPlayer*> MatchPlayback::getPlayersOnFieldForTeam(const Team* club, bool includeGK) const {
  // A null club, or one that is not the home club, reads as the away side here and in
  // getTeamContainers.
  const std::vector<RTMatchViewContainer>& rows = isHomeClub(club) ? homeSquad_ : awaySquad_;
  std::vector<FootyPlayer*> players;
  for (const RTMatchViewContainer& row : rows) {
    if (!row.isPlayer() || !row.isPlayerOnPitch()) continue;
    FootyPlayer* player = row.asPlayer();
    if (!includeGK && player->isGoalKeeper()) continue;
    players.push_back(player);
  }
  return players;
}

std::vector<RTMatchViewContainer>& MatchPlayback::getTeamContainers(const Team* club) {
  return isHomeClub(club) ? homeSquad_ : awaySquad_;
}

RTMatchViewContainer* MatchPlayback::getContinerForPlayer(const FootyPlayer* player) {
  if (!player) return nullptr;
  // Both squads are searched, so callers need not know the side. Players are matched by address,
  // and callers must allow for null.
  for (std::vector<RTMatchViewContainer>* rows : {&homeSquad_, &awaySquad_})
    for (RTMatchViewContainer& row : *rows)
      if (row.isPlayer() && row.asPlayer() == player) return &row;
  return nullptr;
}

std::vector<RTMatchViewContainer>* MatchPlayback::getUserSquad() {
  const Team* user = report_->fixture()->getUserTeam();
  // Points at the member list itself, so changes made through it show in the playback; null when
  // the user has no team in this fixture.
  return user ? &getTeamContainers(user) : nullptr;
}

std::vector<RTMatchViewContainer>* MatchPlayback::getOpponentSquad() {
  const Team* opponent = report_->fixture()->getUserOpponent();
  return opponent ? &getTeamContainers(opponent) : nullptr;
}

Team* MatchPlayback::homeTeam() const { return report_->fixture()->getHomeTeam(); }
Team* MatchPlayback::awayTeam() const { return report_->fixture()->getAwayTeam(); }

bool MatchPlayback::isHomeClub(const Team* club) const {
  // Clubs are compared by id, so two objects for the same club count as equal.
  return club && club->uuid() == report_->fixture()->getHomeTeamUUID();
}

// ---- Changes ----

void MatchPlayback::updatePlayerWithEvent(const RTMatchEvent& event) {
  // May be null, for an event without a player or a man in neither squad; the cases below then
  // leave his row out and still handle the second man.
  RTMatchViewContainer* row = getContinerForPlayer(event.player());
  switch (event.eventType()) {
    case RTMatchEvent::kChanceGoal:
    case RTMatchEvent::kPenGoal:
    case RTMatchEvent::kFreeKickGoal:
      if (row) row->setGoals(row->goals() + 1);
      if (RTMatchViewContainer* assister = getContinerForPlayer(event.playerAssist()))
        assister->setAssists(assister->assists() + 1);
      break;
    case RTMatchEvent::kYellowCard:
      if (row) row->setYellowCard(true);
      break;
    case RTMatchEvent::kRedCard:
      if (row) row->setRedCard(true);
      break;
    case RTMatchEvent::kInjury:
      if (row) row->setInjured(true);
      break;
    case RTMatchEvent::kSub:
      if (row) row->setSubOff(true);
      if (RTMatchViewContainer* on = getContinerForPlayer(event.playerSub())) {
        on->setSubOn(true);
        // He takes over the position of the man he replaced.
        if (row) on->setPlayingPos(row->playingPos());
      }
      break;
    // Misses and the end of a half change no row.
    default:
      break;
  }
}

void MatchPlayback::setMatchState(std::uint32_t state) {
  matchState_ = state;
  // Lines left over from the previous state must not be shown in the new one.
  if (matchEngine_) matchEngine_->clearCurrentChunk();
  // The second half's first tick moves the clock on to 45.
  if (state == kFirstHalf) currentMin_ = 0;
  if (state == kSecondHalf) currentMin_ = 44;
}

void MatchPlayback::halfFinished() {
  // The else matters: setMatchState changes the value being tested, and two separate checks would
  // run through both halves in one call.
  if (matchState_ == kFirstHalf) {
    SoundFactory::sharedInstance().playEffect(SoundEffect::Whistle1Quietest);
    setMatchState(kSecondHalf);
  } else if (matchState_ == kSecondHalf) {
    SoundFactory::sharedInstance().playEffect(SoundEffect::Whistle2Quietest);
    setMatchState(kFinished);
  }
  listener_.showStartPanel();
  // The panel is shown before the automatic press. At full time that press waits for
  // onRatingsShown, so the ratings are seen first.
  if (matchState_ != kFinished && upgradeIsOn(upgrade_type::kMatchAutoStartHalf)) listener_.pressStart();
}

void MatchPlayback::matchFinished() {
  // Has to run before the ratings and the best player are read below.
  report_->generatePlayerRatings();
  for (const auto* ratings : {&report_->homeRatings(), &report_->awayRatings()}) {
    // A side may have no ratings, and its rows then stay as they are.
    if (!ratings->has_value()) continue;
    for (const MatchRating& rating : **ratings)
      if (RTMatchViewContainer* row = getContinerForPlayer(rating.player())) row->setRating(rating.rating());
  }
  if (report_->motm())
    if (RTMatchViewContainer* row = getContinerForPlayer(report_->motm()->player())) row->setMotm(true);
  // The start panel comes back only when the listener calls this function at the end of the
  // reveal.
  listener_.revealRatings([this] { onRatingsShown(); });
}

void MatchPlayback::onRatingsShown() {
  listener_.reloadRows();
  listener_.showStartPanel();
  if (upgradeIsOn(upgrade_type::kMatchAutoEnd)) listener_.pressStart();
}

void MatchPlayback::updateEventDescTime(const std::string& text) {
  listener_.showEventText(text, kClockBackground, kClockText);
}

void MatchPlayback::updateEventDescTime(std::uint32_t state, int minute) {
  updateEventDescTime(clockText(state, minute));
}

std::string MatchPlayback::clockText(std::uint32_t state, int minute) {
  const int regular = state == kFirstHalf ? 45 : 90;
  // First-half minute 47 reads "45+2 mins" and second-half minute 93 "90+3 mins". Minute 45 itself
  // stays plain, and so does any minute in the finished state.
  if (state <= kSecondHalf && minute > regular)
    return std::to_string(regular) + "+" + std::to_string(minute - regular) + " mins";
  return std::to_string(minute) + " mins";
}

std::pair<std::uint32_t, std::uint32_t> MatchPlayback::eventColours(const RTMatchEvent& event) {
  // Cards and the end of a half have fixed colours whichever club is involved, so they are settled
  // before the club is looked at. The pair is background first, then text.
  switch (event.eventType()) {
    case RTMatchEvent::kYellowCard:
      return {kYellowCardBackground, kYellowCardText};
    case RTMatchEvent::kRedCard:
      return {kRedCardBackground, kRedCardText};
    case RTMatchEvent::kHalfEnd:
      return {kClockBackground, kClockText};
    default:
      break;
  }
  const Team* club = event.team();
  if (!club) return {kClockBackground, kClockText};
  // The club's fore colour fills the background and its back colour the text, the same way round
  // as the first step of the goal flash.
  return {opaque(static_cast<std::uint32_t>(club->foreColour())), opaque(club->getBackColour())};
}

bool MatchPlayback::updateEventDescText(const CommentaryChunk& chunk, const RTMatchEvent& event) {
  if (chunk.goal) {
    // The goal marker is never shown. Only a goal pauses for the flash, and
    // only once: a stray marker anywhere else must not stop the clock.
    if (!event.isGoal() || goalCounted_) return false;
    countGoal(event);
    const Team* club = event.team();
    const auto fore = static_cast<std::uint32_t>(club ? club->foreColour() : 0x555555);
    const std::uint32_t back = club ? club->getBackColour() : 0xFFFFFFu;
    // Returning true stops the clock, and the last step of the flash starts it again.
    animGoal(fore, back, 0);
    return true;
  }
  const auto [background, text] = eventColours(event);
  listener_.showEventText(chunk.text, background, text);
  return false;
}

void MatchPlayback::countGoal(const RTMatchEvent& event) {
  // Set with the score so that a second marker, or the check at the last line, does not count the
  // same goal twice.
  goalCounted_ = true;
  if (isHomeClub(event.team()))
    ++homeGoals_;
  else
    ++awayGoals_;
}

void MatchPlayback::animGoal(std::uint32_t foreColour, std::uint32_t backColour, int step) {
  // Steps run from 0 to kGoalFlashSteps - 1. The call after that restarts the clock, unless the
  // player has already moved on to the next screen.
  if (step >= kGoalFlashSteps) {
    if (matchEngine_ && !leaving_) matchEngine_->start();
    return;
  }
  // Even steps show the club's colours as they are and odd ones swap them, which makes the flash.
  const bool even = step % 2 == 0;
  listener_.showEventText(LanguageHelper::get("Match_Goal"), opaque(even ? foreColour : backColour),
                          opaque(even ? backColour : foreColour));
  // The speed is read at every step, as the clock reads it at every tick.
  goalFlash_.start(RTMatchEngine::getGoalFlashSpeed(),
                   [this, foreColour, backColour, step] { animGoal(foreColour, backColour, step + 1); });
}

bool MatchPlayback::upgradeIsOn(std::uint32_t type) {
  const GameUpgrade* upgrade = GameFactory::sharedInstance().userUpgrades().getUpgrade(type);
  // An upgrade that is not found counts as switched off.
  return upgrade && upgrade->getCurrentValueAsBool();
}

}  // namespace kelvray
