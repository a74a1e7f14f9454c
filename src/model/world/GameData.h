#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/world/FixtureEntry.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "model/world/FootyRole.h"
#include "model/world/GameComponent.h"
#include "model/world/Region.h"
#include "model/world/SuperLeague.h"
#include "model/world/Team.h"

namespace kelvray {

class AbstractLeague;

// The football world of one career: every club, manager and player, and once
// a club has been set up, the league pyramid they play in.
//
// The world owns its people and clubs; each one's uuid is its index in its
// array. Nothing is removed from the arrays and nothing is added after
// loading, so a uuid stays valid for the whole career and a pointer to a
// person or club stays valid as long as the world does. Everything else names
// them by uuid, or by a pointer the world re-points in refreshCachedData.
class GameData : public GameComponent {
 public:
  using RegionMap = std::map<std::string, std::unique_ptr<Region>>;
  using TeamList = std::vector<std::unique_ptr<Team>>;
  using ManagerList = std::vector<std::unique_ptr<FootyManager>>;
  using PlayerList = std::vector<std::unique_ptr<FootyPlayer>>;

  GameData();
  ~GameData() override;
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  // ---- Phases ----

  // Loads the world from the extracted bundle data and balances it; no
  // leagues yet.
  void newGame() override;
  // Every club's reputation worked out afresh from its squad.
  void continueGame() override;
  // Every region, then every manager, then every player.
  void weeklyProcessing() override;
  // Every region (promotion and relegation, new fixtures), then every
  // manager, then every player.
  void newSeason() override;
  void debug() const override;

  // Takes a loaded world as it is: numbered, uuid = index. The leagues are
  // left alone.
  void setWorld(TeamList teams, ManagerList managers, PlayerList players);

  // ---- World building ----

  // Cuts every club into leagues of twenty by reputation. The user's club
  // (the career's, or the one given) always gets a place: when the clubs do
  // not divide into twenties, the weakest of the others are left out.
  void buildSuperLeagues();
  void buildSuperLeagues(int keepTeamUuid);
  // The regions made from those clubs; one region, "SUPER_LEAGUE", holding
  // "Super League 1" (the strongest twenty) downwards, with no league for
  // fewer than twenty clubs. keepTeamUuid names a club that must be placed
  // (-1 for none).
  static RegionMap buildSuperLeagues(const std::vector<Team*>& clubs, int keepTeamUuid = -1);
  // Points every squad player and manager at his club and every club in a
  // league at that league.
  void refreshCachedData();
  void setTeamReputations();
  // Pulls a player rated 20 or more away from his club's reputation halfway
  // towards it.
  void balanceTeams();

  // ---- Leagues ----

  // Present once the leagues are built (or read back with them).
  const RegionMap* allRegions() const { return allRegions_ ? &*allRegions_ : nullptr; }
  // Every league of every region, each region top tier first.
  std::vector<SuperLeague*> getAllLeagues() const;
  // The region holding that very league; nullptr when none.
  Region* getRegionForLeague(const AbstractLeague& league) const;
  SuperLeague* getPromoteLeagueForLeague(const AbstractLeague& league) const;
  SuperLeague* getRelegateLeagueForLeague(const AbstractLeague& league) const;

  // ---- People and clubs by uuid ----
  // A direct index; nullptr for a uuid outside the array.

  FootyPlayer* getFootyPlayerWithUUID(int uuid) const;
  FootyManager* getFootyManagerWithUUID(int uuid) const;
  Team* getTeamWithUUID(int uuid) const;
  // In the order given, the uuids outside the arrays left out.
  std::vector<FootyPlayer*> getFootyPlayersWithUUIDs(const std::vector<int>& uuids) const;
  std::vector<FootyManager*> getFootyManagersWithUUIDs(const std::vector<int>& uuids) const;
  std::vector<Team*> getTeamsFromUUIDs(const std::vector<int>& uuids) const;
  template <class People>
  static std::vector<int> getUUIDsForPlayers(const People& people) {
    std::vector<int> uuids;
    uuids.reserve(people.size());
    for (const auto& person : people) uuids.push_back(person->uuid());
    return uuids;
  }
  static std::vector<int> getUUIDsFromTeams(const std::vector<Team*>& clubs);

  // ---- Clubs ----

  // Every club in uuid order.
  std::vector<Team*> getAllTeams() const;
  // The clubs of the region's leagues, league by league; by name when asked.
  std::vector<Team*> getTeamsInRegion(const Region& region, bool sortByName) const;
  // The first club of that region named exactly so; nullptr when none.
  Team* findTeamInRegion(const std::string& regionName, const std::string& clubName) const;
  // A random club of about the player's reputation, for a bid or a new home:
  // a window from 6 below to 6 above him, moved up by 2 until it holds
  // minTeamsNeeded clubs (his own club left out when asked). Once the window
  // has passed the best candidate, one of the minTeamsNeeded best candidates
  // is taken instead. nullptr only when there is no candidate at all.
  Team* getSuitableTeamForPlayer(const FootyPlayer& player, bool excludeCurrentTeam, int minTeamsNeeded) const;

  // ---- Fixtures ----

  // Every league's fixtures, league by league (top tier first), each in
  // week order.
  FixtureList getAllFixtures() const;
  FixtureList getFixturesForSuperLeague(const AbstractLeague& league) const;
  // The week's fixtures of every league, league by league; the played ones
  // left out when asked.
  FixtureList getFixturesForWeekNo(int weekNo, bool ignorePlayed) const;
  // The club's fixtures in its current league; none without a league.
  FixtureList getFixturesForTeam(const Team& club) const;
  // The week of the last fixture of any league (the season's end); -1
  // without fixtures. The same as the last week of getAllFixtures, without
  // gathering them.
  int getLastWeekNo() const;

  // ---- People ----

  std::vector<FootyPlayer*> getAllPlayers() const;
  std::vector<FootyManager*> getAllManagers() const;
  // The squads of the league's clubs, club by club in the league's order.
  std::vector<FootyPlayer*> getAllPlayersInLeague(const AbstractLeague& league) const;
  // Each club's manager, in the league's order.
  std::vector<FootyManager*> getAllManagersInLeague(const AbstractLeague& league) const;
  // Turns the lowest-rated player of that role outside the user's club into
  // an 18-year-old of the user's club, rated from minRep up to 98.
  void addYouthPlayer(FootyRole role, float minRep);

  // The master arrays themselves.
  const TeamList& allTeams() const { return allTeams_; }
  const ManagerList& allManagers() const { return allManagers_; }
  const PlayerList& allPlayers() const { return allPlayers_; }

  // ---- Saving ----

  std::string archiveClassName() const override { return "GameData"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  // A world whose uuids do not match their places, or whose clubs and
  // leagues name people or clubs it does not hold, fails the read: it is a
  // damaged save, not a world to play on. Back-pointers stay empty until
  // refreshCachedData.
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;

 private:
  // The reason the read world cannot be played, or nothing.
  std::optional<std::string> findDamage() const;

  std::optional<RegionMap> allRegions_;
  TeamList allTeams_;
  ManagerList allManagers_;
  PlayerList allPlayers_;
};

}  // namespace kelvray
