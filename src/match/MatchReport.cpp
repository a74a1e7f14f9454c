/*
 * Builds the story of a fixture whose score is already decided and later marks its players. The
 * constructor draws the crowd and the end of normal time, shares out the missed chances by squad
 * reputation and has MatchEventGenerator make an event list per side. Look-ups scan those lists
 * home side first, and the ratings turn their goals, assists, substitutions and red cards into
 * marks. Ratings stay empty until generatePlayerRatings() runs, and it reads the events as they
 * stand then. Random draws are involved throughout, so rating the same match twice can give
 * different marks.
 */
#include "match/MatchReport.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/HelperMaths.h"
#include "foundation/SortHelper.h"
#include "match/MatchEventGenerator.h"
#include "match/TeamSelection.h"
#include "model/career/GameFactory.h"
#include "model/career/UpgradeType.h"
#include "model/world/FootyPlayer.h"
#include "model/world/Team.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

using Events = MatchReport::Events;
using Ratings = MatchReport::Ratings;

// A range of rating points a contribution is worth; an empty range is none.
struct Bonus {
  float from = 0;
  float to = 0;
};

// By line: keeper, defenders, midfielders, attackers.
struct BonusByLine {
  Bonus line[4];
};

constexpr BonusByLine kGoalBonus = {{{0.6f, 1.0f}, {0.4f, 0.8f}, {0.3f, 0.6f}, {0.3f, 0.6f}}};
constexpr BonusByLine kPenaltyBonus = {{{0.3f, 0.5f}, {0.2f, 0.4f}, {0.15f, 0.3f}, {0.15f, 0.3f}}};
constexpr BonusByLine kAssistBonus = {{{0.3f, 0.5f}, {0.2f, 0.4f}, {0.2f, 0.4f}, {0.1f, 0.3f}}};
// Attackers have the empty range, so a clean sheet adds nothing to their rating and uses up no
// random draw.
constexpr BonusByLine kCleanSheetBonus = {{{0.3f, 0.5f}, {0.3f, 0.5f}, {0.1f, 0.2f}, {0, 0}}};

// The result indexes BonusByLine, so the order must match the tables. A player who is no keeper,
// defender or midfielder counts as an attacker.
int lineIndex(const FootyPlayer& player) {
  if (player.isGoalKeeper()) return 0;
  if (player.isDefender()) return 1;
  if (player.isMidfielder()) return 2;
  return 3;
}

// One draw per contribution, none for a line the contribution is not worth
// anything to. Each draw joins the rating on its own: summing a player's
// goals first and adding the total rounds differently in the last bit, and
// a man of the match can be decided by that bit.
void addBonus(float& rating, const BonusByLine& table, const FootyPlayer& player, std::size_t times) {
  const Bonus& bonus = table.line[lineIndex(player)];
  if (bonus.from == 0 && bonus.to == 0) return;
  for (std::size_t i = 0; i < times; ++i) rating += HelperMaths::randomFloat(bonus.from, bonus.to);
}

void append(Events& to, const Events& from) { to.insert(to.end(), from.begin(), from.end()); }

}  // namespace

MatchLineup MatchLineup::fromSelection(TeamSelection selection) {
  auto kept = std::make_shared<const TeamSelection>(std::move(selection));
  MatchLineup lineup;
  lineup.formation = static_cast<int>(kept->formation());
  lineup.startingPlayers = kept->startingPlayers();
  lineup.subPlayers = kept->subPlayers();
  lineup.penaltyTaker = kept->penaltyTaker();
  lineup.freeKickTaker = kept->freeKickTaker();
  lineup.squadReputation = kept->getSquadReputation();
  lineup.selection = std::move(kept);
  return lineup;
}

MatchReport::MatchReport(FixturePtr fixture, MatchLineup homeSquad, MatchLineup awaySquad, int homeRedCards,
                         int awayRedCards)
    : fixture_(std::move(fixture)) {
  // Reads the member, not the parameter, which was moved from in the initialiser list and is null
  // by now. The same goes for the line-ups, so the chances below are worked out from homeSquad_
  // and awaySquad_.
  attendance_ = getMatchAttendance(*fixture_);
  minNormalTimeEnd_ = 90 + HelperMaths::randomInt(1, 4);
  homeSquad_ = std::move(homeSquad);
  awaySquad_ = std::move(awaySquad);

  const int totalChances = HelperMaths::randomInt(2, 8);
  const int homeChances = getHomeChances(homeSquad_, awaySquad_, totalChances);
  const int awayChances = totalChances - homeChances;

  // The goals come from the stored score, and both sides receive the same end of normal time,
  // which must therefore be set before this.
  homeEvents_ = MatchEventGenerator::buildMatchEventsForPlayers(
      homeSquad_.startingPlayers, homeSquad_.formation, homeSquad_.penaltyTaker, homeSquad_.freeKickTaker,
      fixture_->getHomeGoals(), homeChances, minNormalTimeEnd_, homeSquad_.subPlayers, homeRedCards);
  awayEvents_ = MatchEventGenerator::buildMatchEventsForPlayers(
      awaySquad_.startingPlayers, awaySquad_.formation, awaySquad_.penaltyTaker, awaySquad_.freeKickTaker,
      fixture_->getAwayGoals(), awayChances, minNormalTimeEnd_, awaySquad_.subPlayers, awayRedCards);
}

MatchReportPtr MatchReport::findReport(const MatchReportList& reports, const Team& club) {
  for (const MatchReportPtr& report : reports)
    if (report && report->fixture()->involvesTeamUUID(club.uuid())) return report;
  return nullptr;
}

int MatchReport::getMatchAttendance(const FixtureEntry& fixture) {
  GameFactory& hub = GameFactory::sharedInstance();
  // Only home matches of the user's club take this path; when the user plays away, the crowd
  // follows the host's stadium and both reputations.
  if (hub.userPlayer().teamUUID() == fixture.getHomeTeamUUID()) {
    // The user's own ground: its crowd is what the stadium upgrades allow.
    UserUpgrades& upgrades = hub.userUpgrades();
    const auto value = [&upgrades](UpgradeType type) {
      const GameUpgrade* upgrade = upgrades.getUpgrade(type);
      return upgrade ? upgrade->getCurrentValueAsInt() : 0;
    };
    const int capacity = value(upgrade_type::kStadiumCapacity);
    const int drawn = HelperMaths::randomInt(value(upgrade_type::kStadiumAttMin), value(upgrade_type::kStadiumAttMax));
    return std::min(capacity, drawn);
  }
  // A missing club counts as a club of no reputation.
  const Team* home = fixture.getHomeTeam();
  const Team* away = fixture.getAwayTeam();
  const float homeReputation = home ? home->getReputation() : 0;
  const float awayReputation = away ? away->getReputation() : 0;
  // A stronger visitor fills the ground more.
  float fill =
      HelperMaths::randomFloat(0.85f, 0.9f) + HelperMaths::map(awayReputation - homeReputation, -6, 10, -0.05f, 0.15f);
  // Between equal clubs the reputation term adds 0.025, so the fill lies between 0.875 and 0.925:
  // with 20000 seats, a crowd of 17500 to 18500. A visitor 10 points stronger adds 0.15, which can
  // pass 1, and the cap keeps the crowd within the capacity.
  fill = std::min(fill, 1.0f);
  const float floor = HelperMaths::randomFloat(0.5f, 0.65f);
  const float capacity = home ? static_cast<float>(home->stadiumCapacity()) : 0;
  return static_cast<int>(std::lround(std::max(fill, floor) * capacity));
}

int MatchReport::getHomeChances(const MatchLineup& homeSquad, const MatchLineup& awaySquad, int totalChances) {
  // Equal squads give 0.5, a home side 5 points stronger 0.65. Each chance is then decided on its
  // own, so the weaker side can still get most of them.
  const float p =
      HelperMaths::map(homeSquad.getSquadReputation() - awaySquad.getSquadReputation(), -10, 10, 0.2f, 0.8f);
  int home = 0;
  for (int i = 0; i < totalChances; ++i)
    if (HelperMaths::percentChance(p)) ++home;
  return home;
}

void MatchReport::generatePlayerRatings() {
  const int homeGoals = fixture_->getHomeGoals();
  const int awayGoals = fixture_->getAwayGoals();
  // The goals swap places for the away side, as the first number is the rated team's own. New
  // lists replace the old ones, so pointers from getPlayerRating() must not be kept across this
  // call.
  homeRatings_ = generatePlayerRatings(homeSquad_, homeEvents_, homeGoals, awayGoals, minNormalTimeEnd_);
  awayRatings_ = generatePlayerRatings(awaySquad_, awayEvents_, awayGoals, homeGoals, minNormalTimeEnd_);
  motm_ = getManOfTheMatch(*homeRatings_, *awayRatings_);
}

Ratings MatchReport::generatePlayerRatings(const MatchLineup& squad, const Events& events, int yourTeamGoals,
                                           int otherTeamGoals, int matchDuration) const {
  // The loop below dereferences every participant, so neither the starters nor the substitute-on
  // events may hold a null player. Substitutes who stayed on the bench get no rating.
  std::vector<FootyPlayer*> participants = squad.startingPlayers;
  for (const MatchEvent& event : events)
    if (event.type() == MatchEvent::kSubbieOn) participants.push_back(event.player());

  // The scale covers both line-ups with their unused substitutes, so either end may belong to
  // someone who did not play. The best known come first, hence back() for the low end.
  const std::vector<FootyPlayer*> everyone = sortAllPlayersByReputation();
  const float lo = everyone.empty() ? 0 : everyone.back()->getReputation();
  const float hi = everyone.empty() ? 0 : everyone.front()->getReputation();
  const auto duration = static_cast<float>(matchDuration);

  Ratings ratings;
  for (FootyPlayer* player : participants) {
    // In a 3-1 win, a winner who is the best known of both squads starts at 7.0 + 0.5 + 0.4 = 7.9;
    // a loser who is the least known starts at 7.0 - 0.5 - 0.4 = 6.1.
    float r = 7.0f + 0.25f * static_cast<float>(yourTeamGoals - otherTeamGoals) +
              HelperMaths::map(player->getReputation(), lo, hi, -0.4f, 0.4f);

    // Less time on the pitch, less of a say in the match.
    if (const auto off = getEventOfType(MatchEvent::kSubbieOff, player))
      r *= HelperMaths::map(static_cast<float>(off->time()), 0, 80, 0.3f, 1.0f);
    // Coming on halfway keeps 0.7 of the mark so far. The factors multiply, so a man brought on
    // and later taken off is cut twice.
    if (const auto on = getEventOfType(MatchEvent::kSubbieOn, player))
      r *= HelperMaths::map(static_cast<float>(on->time()), 0, duration, 1.0f, 0.4f);
    // Here the factor rises with the minute: a red card halfway leaves 0.55, one at the very end
    // 0.9.
    if (const auto red = getEventOfType(MatchEvent::kRedCard, player))
      r *= HelperMaths::map(static_cast<float>(red->time()), 0, duration, 0.2f, 0.9f);

    // Bonuses come after the time factors, so a goal keeps its full worth for a late substitute.
    addBonus(r, kGoalBonus, *player, getEventsOfType(MatchEvent::kGoal, player).size());
    addBonus(r, kAssistBonus, *player, getEventsOfTypeForAssistPlayer(MatchEvent::kGoal, player).size());
    addBonus(r, kPenaltyBonus, *player, getEventsOfType(MatchEvent::kGoalPen, player).size());
    // Free-kick goals use the open-play table, while penalties have their own smaller one.
    addBonus(r, kGoalBonus, *player, getEventsOfType(MatchEvent::kGoalFreeKick, player).size());
    if (otherTeamGoals == 0) addBonus(r, kCleanSheetBonus, *player, 1);

    r += HelperMaths::randomFloat(-0.25f, 0.25f);
    ratings.emplace_back(player, std::clamp(r, 1.0f, 10.0f));
  }
  return ratings;
}

std::optional<MatchRating> MatchReport::getManOfTheMatch(const Ratings& home, const Ratings& away) {
  Ratings all = home;
  all.insert(all.end(), away.begin(), away.end());
  if (all.empty()) return std::nullopt;
  return SortHelper::sortMatchRatingsByRating(std::move(all)).front();
}

std::vector<FootyPlayer*> MatchReport::sortAllPlayersByReputation() const {
  std::vector<FootyPlayer*> all;
  for (const MatchLineup* squad : {&homeSquad_, &awaySquad_}) {
    all.insert(all.end(), squad->startingPlayers.begin(), squad->startingPlayers.end());
    all.insert(all.end(), squad->subPlayers.begin(), squad->subPlayers.end());
  }
  return SortHelper::sortFootyPersonByReputation(std::move(all));
}

Events MatchReport::displayEvents(const Events& events, bool sortByTime) {
  Events shown;
  for (const std::uint32_t type :
       {MatchEvent::kGoal, MatchEvent::kGoalPen, MatchEvent::kGoalFreeKick, MatchEvent::kRedCard})
    append(shown, getEvents(events, type));
  return sortByTime ? SortHelper::sortMatchEventsByTime(std::move(shown)) : shown;
}

Events MatchReport::getDisplayHomeEvents(bool sortByTime) const { return displayEvents(homeEvents_, sortByTime); }

Events MatchReport::getDisplayAwayEvents(bool sortByTime) const { return displayEvents(awayEvents_, sortByTime); }

Events MatchReport::getEvents(const Events& events, std::uint32_t type) {
  Events found;
  for (const MatchEvent& event : events)
    if (event.type() == type) found.push_back(event);
  return found;
}

Events MatchReport::getEventsOfType(std::uint32_t type) const {
  Events found = getEvents(homeEvents_, type);
  append(found, getEvents(awayEvents_, type));
  return found;
}

// Players are compared by pointer, so a null player finds the events that name nobody.
Events MatchReport::getEventsOfType(std::uint32_t type, const FootyPlayer* player) const {
  Events found;
  for (const Events* events : {&homeEvents_, &awayEvents_})
    for (const MatchEvent& event : *events)
      if (event.type() == type && event.player() == player) found.push_back(event);
  return found;
}

std::optional<MatchEvent> MatchReport::getEventOfType(std::uint32_t type, const FootyPlayer* player) const {
  for (const Events* events : {&homeEvents_, &awayEvents_})
    for (const MatchEvent& event : *events)
      if (event.type() == type && event.player() == player) return event;
  return std::nullopt;
}

// Unlike the look-up by player, null finds nothing here, so goals without an assist are credited
// to nobody.
Events MatchReport::getEventsOfTypeForAssistPlayer(std::uint32_t type, const FootyPlayer* player) const {
  Events found;
  for (const Events* events : {&homeEvents_, &awayEvents_})
    for (const MatchEvent& event : *events)
      if (event.type() == type && event.assist() != nullptr && event.assist() == player) found.push_back(event);
  return found;
}

// The pointer leads into the stored ratings and lasts until they are generated again. Before the
// first time there is nothing to search and the result is null.
const MatchRating* MatchReport::getPlayerRating(const FootyPlayer* player) const {
  for (const std::optional<Ratings>* ratings : {&homeRatings_, &awayRatings_}) {
    if (!ratings->has_value()) continue;
    for (const MatchRating& rating : **ratings)
      if (rating.player() == player) return &rating;
  }
  return nullptr;
}

// Counts the whole bench, used or not, and works before full time, unlike didPlayerParticipate(),
// which needs the ratings.
bool MatchReport::isPlayerInSelection(const FootyPlayer* player) const {
  for (const MatchLineup* squad : {&homeSquad_, &awaySquad_}) {
    const auto& starters = squad->startingPlayers;
    const auto& subs = squad->subPlayers;
    if (std::find(starters.begin(), starters.end(), player) != starters.end()) return true;
    if (std::find(subs.begin(), subs.end(), player) != subs.end()) return true;
  }
  return false;
}

void MatchReport::debugRatings(const Ratings& ratings) {
  platform::Console::line("================================");
  for (const MatchRating& rating : ratings)
    platform::Console::linef("%.1f - %s", static_cast<double>(rating.rating()),
                             rating.player() ? rating.player()->getName().c_str() : "nil");
  platform::Console::line("================================");
}

}  // namespace kelvray
