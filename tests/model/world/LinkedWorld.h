#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/world/CareerLink.h"
#include "model/world/GameData.h"
#include "platform/Console.h"

namespace kelvray::testing {

// A club of a test world: its name, its reputation (set as given, not
// worked out) and its players' reputations.
struct WorldClub {
  std::string name;
  float reputation = 50;
  std::vector<float> players = {};
};

// Clubs "C000", "C001", ... rated as given, without players.
inline std::vector<WorldClub> clubsRated(const std::vector<float>& reputations) {
  std::vector<WorldClub> clubs;
  for (const float reputation : reputations) clubs.push_back({platform::format("C%03zu", clubs.size()), reputation});
  return clubs;
}

// Replaces the world's clubs and people by these clubs, numbered in the
// order given, each with its own manager (rated as the club) and its
// players, numbered club by club; then points everyone at his club.
inline void fillWorld(GameData& world, const std::vector<WorldClub>& clubs) {
  GameData::TeamList teams;
  GameData::ManagerList managers;
  GameData::PlayerList players;
  for (const WorldClub& spec : clubs) {
    const int uuid = static_cast<int>(teams.size());
    auto manager = std::make_unique<FootyManager>();
    manager->setUuid(uuid);
    manager->setReputation(spec.reputation);
    manager->setName("", "Boss" + spec.name);
    managers.push_back(std::move(manager));
    std::vector<int> squad;
    for (const float reputation : spec.players) {
      auto player = std::make_unique<FootyPlayer>();
      player->setUuid(static_cast<int>(players.size()));
      player->setReputation(reputation);
      player->setFootyRole(static_cast<FootyRole>(players.size() % 8));
      player->setName("", "P" + std::to_string(players.size()));
      squad.push_back(player->uuid());
      players.push_back(std::move(player));
    }
    auto club = std::make_unique<Team>(uuid, spec.name, "ENG", spec.name + " Park", "LogoRed.png", 20000, 0x112233,
                                       squad, uuid);
    club->setReputation(spec.reputation);
    teams.push_back(std::move(club));
  }
  world.setWorld(std::move(teams), std::move(managers), std::move(players));
  world.refreshCachedData();
}

// A world root installed as the career the model looks clubs and people up
// in, with a user's club and a season flag set by the test, counting what the
// leagues report of the user's club.
class LinkedWorld : public CareerLink {
 public:
  using Club = WorldClub;

  LinkedWorld() { CareerLink::install(this); }
  ~LinkedWorld() override { CareerLink::install(nullptr); }
  LinkedWorld(const LinkedWorld&) = delete;
  LinkedWorld& operator=(const LinkedWorld&) = delete;

  static std::vector<Club> clubsRated(const std::vector<float>& reputations) {
    return testing::clubsRated(reputations);
  }
  void build(const std::vector<Club>& clubs) { fillWorld(world, clubs); }

  Team& club(int uuid) const { return *world.getTeamWithUUID(uuid); }

  int userTeamUuid() const override { return userTeam; }
  bool isInitialSeason() const override { return initialSeason; }
  FootyManager* getFootyManagerWithUUID(int uuid) const override { return world.getFootyManagerWithUUID(uuid); }
  FootyPlayer* getFootyPlayerWithUUID(int uuid) const override { return world.getFootyPlayerWithUUID(uuid); }
  Team* getTeamWithUUID(int uuid) const override { return world.getTeamWithUUID(uuid); }
  void recordUserLeagueTitle() const override { ++titles; }
  void recordUserPromotion() const override { ++promotions; }
  void recordUserRelegation() const override { ++relegations; }

  GameData world;
  int userTeam = -1;
  bool initialSeason = true;
  mutable int titles = 0;
  mutable int promotions = 0;
  mutable int relegations = 0;
};

}  // namespace kelvray::testing
