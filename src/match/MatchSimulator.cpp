/*
 * Plays fixtures: picks both line-ups, turns the gap between their strengths into win and draw
 * chances, draws the score and wraps it in a MatchReport. The score is settled first and handed to
 * the report, which builds its events from it. With doPostProcess, the consequences then reach the
 * clubs and players: results, bans, injuries, goals, assists and appearances. The order of those
 * steps matters, because later ones look at suspensions that earlier ones have served or given.
 */
#include "match/MatchSimulator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "foundation/HelperMaths.h"
#include "match/TeamSelection.h"
#include "model/career/GameFactory.h"
#include "model/career/UserPlayer.h"
#include "model/world/FootyPlayer.h"
#include "model/world/Team.h"

namespace kelvray {
namespace {

using Events = MatchSimulator::Events;

// Values and weights are paired by index, here and in the tables below, so both lists of a pair
// must have the same length. A draw ends 1-1 with a chance of 0.35 and 0-0 with 0.23.
const std::vector<int> kDrawGoals = {0, 1, 2, 3, 4, 5};
const std::vector<float> kDrawGoalWeights = {0.23f, 0.35f, 0.27f, 0.10f, 0.04f, 0.01f};
// The winner's goals when far stronger, when the weaker side pulls off an
// upset, and for everything in between.
const std::vector<int> kRoutGoals = {1, 2, 3, 4, 5, 6};
const std::vector<float> kRoutGoalWeights = {0.26f, 0.35f, 0.25f, 0.10f, 0.03f, 0.01f};
const std::vector<int> kUpsetGoals = {1, 2, 3};
const std::vector<float> kUpsetGoalWeights = {0.45f, 0.36f, 0.19f};
const std::vector<int> kWinGoals = {1, 2, 3, 4};
const std::vector<float> kWinGoalWeights = {0.30f, 0.35f, 0.25f, 0.10f};
const std::vector<int> kRedCardBans = {1, 2, 3, 4};
const std::vector<float> kRedCardBanWeights = {0.4f, 0.3f, 0.2f, 0.1f};
const std::vector<float> kInjuryWeights = {0.45f, 0.32f, 0.12f, 0.07f, 0.03f, 0.01f};

constexpr float kRoutMargin = 5;
constexpr int kMaxRedCards = 3;

// Events of the given types, home side first, type by type, gathered into
// one buffer that the week's post-processing reuses.
const Events& collect(const MatchReport& report, std::initializer_list<std::uint32_t> types, Events& into) {
  // The result is the caller's own buffer, so the next call with it overwrites the events returned
  // before.
  into.clear();
  for (const std::uint32_t type : types) {
    for (const Events* side : {&report.homeEvents(), &report.awayEvents()})
      for (const MatchEvent& event : *side)
        if (event.type() == type) into.push_back(event);
  }
  return into;
}

// The counters are 16 bits in the saved game; they are read, raised by one
// and written back as such.
std::int16_t plusOne(std::int16_t value) { return static_cast<std::int16_t>(value + 1); }

}  // namespace

MatchReportList MatchSimulator::playFixtures(const FixtureList& fixtures, bool doPostProcess) {
  MatchReportList reports;
  reports.reserve(fixtures.size());
  // Report i belongs to fixture i. With post-processing on, a match's bans and injuries are
  // already recorded when the next line-ups are picked.
  for (const FixturePtr& fixture : fixtures) reports.push_back(playFixture(fixture, doPostProcess));
  return reports;
}

MatchReportPtr MatchSimulator::playFixture(const FixturePtr& fixture, bool doPostProcess) {
  Team& homeClub = *fixture->getHomeTeam();
  Team& awayClub = *fixture->getAwayTeam();
  TeamSelection homeSelection(homeClub, awayClub, true, true);
  TeamSelection awaySelection(awayClub, homeClub, true, true);

  // Only the home side gets the bonus: that is the whole home advantage.
  float home = homeSelection.getSquadReputation() + HelperMaths::randomFloat(0, 1);
  float away = awaySelection.getSquadReputation();

  // Drawn before the score so that red cards weaken their side: each takes 2 to 4 percent off its
  // strength. The same counts go to the report below.
  const int homeRedCards = getRedCardCount(11);
  const int awayRedCards = getRedCardCount(11);
  for (int i = 0; i < homeRedCards; ++i) home *= HelperMaths::randomFloat(0.96f, 0.98f);
  for (int i = 0; i < awayRedCards; ++i) away *= HelperMaths::randomFloat(0.96f, 0.98f);

  const float difference = home - away;
  const float drawChance = getDrawChance(difference);
  // With level strengths the draw chance is 0.25 and the home win 0.75 * 0.505, about 0.379. A u
  // below 0.379 is then a home win, below 0.75 an away win, and anything above that a draw.
  const float homeWinChance = getHomeWinChance(difference, drawChance);
  const float u = HelperMaths::randomFloat0to1();
  int homeGoals = 0;
  int awayGoals = 0;
  if (u < homeWinChance) {
    homeGoals = getWinningGoals(difference);
    awayGoals = getLosingGoals(difference, homeGoals);
  } else if (u < homeWinChance + (1 - (drawChance + homeWinChance))) {
    // The goal functions see the gap from the winner's side, hence the changed sign.
    awayGoals = getWinningGoals(-difference);
    homeGoals = getLosingGoals(-difference, awayGoals);
  } else {
    homeGoals = awayGoals = HelperMaths::pickWeightedRandom(kDrawGoals, kDrawGoalWeights).value_or(0);
  }
  // Must come before the report is built, as its constructor reads the goals from the fixture.
  fixture->setResult(homeGoals, awayGoals);

  // The selections are moved away here, so their reputations had to be read earlier. The line-ups
  // carry the plain reputation, without the home bonus or the red-card cuts.
  auto report = std::make_shared<MatchReport>(fixture, MatchLineup::fromSelection(std::move(homeSelection)),
                                              MatchLineup::fromSelection(std::move(awaySelection)), homeRedCards, awayRedCards);
  if (doPostProcess) performPostProcessing(*report);
  return report;
}

// Run it once per report: a second pass would count the cards, goals and appearances again.
void MatchSimulator::performPostProcessing(const MatchReport& report) {
  const FixtureEntry& fixture = *report.fixture();
  const auto homeParticipants = getParticipatedPlayers(
      report.homeSquad().startingPlayers, MatchReport::getEvents(report.homeEvents(), MatchEvent::kSubbieOn));
  const auto awayParticipants = getParticipatedPlayers(
      report.awaySquad().startingPlayers, MatchReport::getEvents(report.awayEvents(), MatchEvent::kSubbieOn));

  // The clubs book the match first, serving current bans, so a ban given
  // below starts with the club's next match.
  if (Team* home = fixture.getHomeTeam())
    home->matchPlayed(fixture.getResultForTeamUUID(fixture.getHomeTeamUUID()), homeParticipants);
  if (Team* away = fixture.getAwayTeam())
    away->matchPlayed(fixture.getResultForTeamUUID(fixture.getAwayTeamUUID()), awayParticipants);

  Events events;
  events.reserve(report.homeEvents().size() + report.awayEvents().size());
  // Red cards go before yellow ones, so that a ban for a sending-off is already in place when the
  // yellow-card limit is checked.
  processRedCards(collect(report, {MatchEvent::kRedCard}, events));
  processYellowCards(collect(report, {MatchEvent::kYellowCard}, events));
  processInjuries(collect(report, {MatchEvent::kInjury}, events));
  Team* userTeam = getUserTeam(report);
  processGoalsAndAssists(collect(report, {MatchEvent::kGoal, MatchEvent::kGoalPen, MatchEvent::kGoalFreeKick}, events),
                         fixture.fixtureType(), userTeam);
  processAppearances(report, userTeam);
}

std::vector<FootyPlayer*> MatchSimulator::getParticipatedPlayers(const std::vector<FootyPlayer*>& startingPlayers,
                                                                 const Events& subOnEvents) {
  std::vector<FootyPlayer*> players = startingPlayers;
  for (const MatchEvent& event : subOnEvents) players.push_back(event.player());
  return players;
}

// Eleven tries at 1 percent leave a side without a red card in about 90 matches out of 100.
int MatchSimulator::getRedCardCount(int tries) {
  int count = 0;
  for (int i = 0; i < tries; ++i)
    if (HelperMaths::percentChance(0.01f)) ++count;
  return std::min(count, kMaxRedCards);
}

float MatchSimulator::getDrawChance(float difference) {
  return HelperMaths::map(std::fabs(difference), 0, 8, 0.25f, 0.06f);
}

float MatchSimulator::getHomeWinChance(float difference, float drawChance) {
  return (1 - drawChance) * HelperMaths::map(difference, -8, 8, 0.05f, 0.96f);
}

int MatchSimulator::getWinningGoals(float difference) {
  // A gap of exactly 5 already counts as a rout. A winner who is 5 or more weaker gets the upset
  // table, which stops at 3 goals.
  if (difference >= kRoutMargin) return HelperMaths::pickWeightedRandom(kRoutGoals, kRoutGoalWeights).value_or(1);
  if (difference <= -kRoutMargin) return HelperMaths::pickWeightedRandom(kUpsetGoals, kUpsetGoalWeights).value_or(1);
  return HelperMaths::pickWeightedRandom(kWinGoals, kWinGoalWeights).value_or(1);
}

int MatchSimulator::getLosingGoals(float difference, int winningGoals) {
  int ceiling = winningGoals;
  // A rout narrows the loser's range: when the winner scores 6, the ceiling is a fresh draw
  // between 2 and 4 instead of 6. An upset has no such cap.
  if (difference >= kRoutMargin) ceiling = std::min(winningGoals, HelperMaths::randomInt(2, 4));
  return HelperMaths::randomInt(0, ceiling);
}

void MatchSimulator::processRedCards(const Events& redCards) {
  for (const MatchEvent& event : redCards) {
    const int matches = HelperMaths::pickWeightedRandom(kRedCardBans, kRedCardBanWeights).value_or(1);
    if (event.player()) event.player()->addSuspendMatches(matches);
  }
}

void MatchSimulator::processYellowCards(const Events& yellowCards) {
  for (const MatchEvent& event : yellowCards) {
    FootyPlayer* player = event.player();
    if (!player) continue;
    player->addYellowCard();
    if (!player->isYellowLimitReached()) continue;
    // Cleared even when no ban follows, so the same cards cannot trigger one later.
    player->clearYellows();
    // A man already banned (say, sent off in this match) serves only that.
    if (!player->isSuspended()) player->addSuspendMatches(1);
  }
}

void MatchSimulator::processInjuries(const Events& injuries) {
  for (const MatchEvent& event : injuries) {
    // Six lengths are drawn for each injury, then one is picked by weight: the 2 to 4 week range
    // with a chance of 0.45, the 12 to 24 week one with 0.01.
    const std::vector<int> lengths = {HelperMaths::randomInt(2, 4),  HelperMaths::randomInt(3, 7),
                                      HelperMaths::randomInt(5, 9),  HelperMaths::randomInt(7, 11),
                                      HelperMaths::randomInt(9, 13), HelperMaths::randomInt(12, 24)};
    const int weeks = HelperMaths::pickWeightedRandom(lengths, kInjuryWeights).value_or(lengths.front());
    if (event.player()) event.player()->addInjuryWeeks(weeks);
  }
}

void MatchSimulator::processGoalsAndAssists(const Events& goals, std::uint64_t /*fixtureType*/,
                                            const Team* /*userTeam*/) {
  for (const MatchEvent& event : goals) {
    // Scorer and assister are handled apart, so a goal that lacks one still credits the other.
    if (FootyPlayer* scorer = event.player()) scorer->setStatGoalsSuperLeague(plusOne(scorer->statGoalsSuperLeague()));
    if (FootyPlayer* assister = event.assist())
      assister->setStatAssistsSuperLeague(plusOne(assister->statAssistsSuperLeague()));
  }
}

void MatchSimulator::processAppearances(const MatchReport& report, const Team* /*userTeam*/) {
  std::vector<FootyPlayer*> appeared = report.homeSquad().startingPlayers;
  const auto& awayStarters = report.awaySquad().startingPlayers;
  appeared.insert(appeared.end(), awayStarters.begin(), awayStarters.end());
  // Sent off or taken off still counts; a substitute left on the bench does not.
  Events subsOn;
  for (const MatchEvent& event : collect(report, {MatchEvent::kSubbieOn}, subsOn)) appeared.push_back(event.player());
  for (FootyPlayer* player : appeared)
    if (player) player->setStatAppsClub(plusOne(player->statAppsClub()));
}

Team* MatchSimulator::getUserTeam(const MatchReport& report) {
  if (!report.fixture()->involvesUserTeam()) return nullptr;
  return GameFactory::sharedInstance().userPlayer().getTeam();
}

// The pointer leads into the list passed in, so it is valid only while that list lives unchanged;
// null when the player has no rating there.
const MatchRating* MatchSimulator::getPlayerRating(const MatchReport::Ratings& ratings, const FootyPlayer* player) {
  for (const MatchRating& rating : ratings)
    if (rating.player() == player) return &rating;
  return nullptr;
}

}  // namespace kelvray
