#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "match/MatchEvent.h"
#include "match/MatchRating.h"
#include "model/world/FixtureEntry.h"

namespace kelvray {

class FootyPlayer;
class MatchReport;
class Team;
class TeamSelection;

using MatchReportPtr = std::shared_ptr<MatchReport>;
using MatchReportList = std::vector<MatchReportPtr>;

// What a report needs of one side's line-up: the formation, the starters in
// slot order (keeper first), the bench, the set-piece takers and the squad
// reputation. Generated fill-ins belong to no club; the selection they came
// from is kept here, so they live as long as the report.
struct MatchLineup {
  int formation = 0;
  std::vector<FootyPlayer*> startingPlayers;
  std::vector<FootyPlayer*> subPlayers;
  FootyPlayer* penaltyTaker = nullptr;
  FootyPlayer* freeKickTaker = nullptr;
  float squadReputation = 0;
  // The club's automatic line-up it was taken from; none for one made by hand.
  std::shared_ptr<const TeamSelection> selection;

  float getSquadReputation() const { return squadReputation; }
  static MatchLineup fromSelection(TeamSelection selection);
};

// The story of one decided fixture: the crowd, the minute normal time ends,
// both line-ups and both sides' timed events; for the user's match, once
// asked at full time, every participant's rating and the man of the match.
// Lives for one match day and is never saved.
class MatchReport {
 public:
  using Events = std::vector<MatchEvent>;
  using Ratings = std::vector<MatchRating>;

  // The fixture's score must already be stored. Red cards are per side, 0-3.
  MatchReport(FixturePtr fixture, MatchLineup homeSquad, MatchLineup awaySquad, int homeRedCards, int awayRedCards);

  // The first report of a match the club plays in; null when none.
  static MatchReportPtr findReport(const MatchReportList& reports, const Team& club);
  static int getMatchAttendance(const FixtureEntry& fixture);
  // How many of `totalChances` missed chances fall to the home side.
  static int getHomeChances(const MatchLineup& homeSquad, const MatchLineup& awaySquad, int totalChances);

  // Rates both sides and picks the man of the match.
  void generatePlayerRatings();
  // One side's ratings: its starters, then each substitute who came on.
  Ratings generatePlayerRatings(const MatchLineup& squad, const Events& events, int yourTeamGoals, int otherTeamGoals,
                                int matchDuration) const;
  // The highest rating of both lists; the first of equal ones, home first.
  static std::optional<MatchRating> getManOfTheMatch(const Ratings& home, const Ratings& away);
  // Everyone named in either line-up, the best known first.
  std::vector<FootyPlayer*> sortAllPlayersByReputation() const;

  // Goals, then penalty goals, free-kick goals and red cards; with the flag,
  // sorted by minute.
  Events getDisplayHomeEvents(bool sortByTime) const;
  Events getDisplayAwayEvents(bool sortByTime) const;
  static Events getEvents(const Events& events, std::uint32_t type);
  static Events getPlayerEventsOfType(const Events& events, std::uint32_t type) { return getEvents(events, type); }
  Events getEventsOfType(std::uint32_t type) const;
  // The events of that type whose player is him, home side first.
  Events getEventsOfType(std::uint32_t type, const FootyPlayer* player) const;
  std::optional<MatchEvent> getEventOfType(std::uint32_t type, const FootyPlayer* player) const;
  // The events of that type whose assister is him, home side first.
  Events getEventsOfTypeForAssistPlayer(std::uint32_t type, const FootyPlayer* player) const;

  // Home ratings searched first; null when he has none.
  const MatchRating* getPlayerRating(const FootyPlayer* player) const;
  bool didPlayerParticipate(const FootyPlayer* player) const { return getPlayerRating(player) != nullptr; }
  bool isPlayerInSelection(const FootyPlayer* player) const;
  static void debugRatings(const Ratings& ratings);

  std::int32_t attendance() const { return attendance_; }
  std::int32_t minNormalTimeEnd() const { return minNormalTimeEnd_; }
  const FixturePtr& fixture() const { return fixture_; }
  const MatchLineup& homeSquad() const { return homeSquad_; }
  const MatchLineup& awaySquad() const { return awaySquad_; }
  Events& homeEvents() { return homeEvents_; }
  const Events& homeEvents() const { return homeEvents_; }
  Events& awayEvents() { return awayEvents_; }
  const Events& awayEvents() const { return awayEvents_; }
  // Empty until the ratings are generated.
  const std::optional<Ratings>& homeRatings() const { return homeRatings_; }
  const std::optional<Ratings>& awayRatings() const { return awayRatings_; }
  const std::optional<MatchRating>& motm() const { return motm_; }

 private:
  static Events displayEvents(const Events& events, bool sortByTime);

  FixturePtr fixture_;
  std::int32_t attendance_ = 0;
  std::int32_t minNormalTimeEnd_ = 0;
  MatchLineup homeSquad_;
  MatchLineup awaySquad_;
  Events homeEvents_;
  Events awayEvents_;
  std::optional<Ratings> homeRatings_;
  std::optional<Ratings> awayRatings_;
  std::optional<MatchRating> motm_;
};

}  // namespace kelvray
