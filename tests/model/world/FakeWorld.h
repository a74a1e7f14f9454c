#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/world/CareerLink.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "model/world/FootyRole.h"
#include "model/world/Team.h"

namespace kelvray::testing {

// A small world for club and league tests: players, managers and clubs
// numbered by their index, as the world numbers them, and installed as the
// career the model looks them up in.
class FakeWorld : public CareerLink {
 public:
  FakeWorld() { CareerLink::install(this); }
  ~FakeWorld() override { CareerLink::install(nullptr); }
  FakeWorld(const FakeWorld&) = delete;
  FakeWorld& operator=(const FakeWorld&) = delete;

  int userTeamUuid() const override { return userTeam; }
  FootyManager* getFootyManagerWithUUID(int uuid) const override { return at(managers, uuid); }
  FootyPlayer* getFootyPlayerWithUUID(int uuid) const override { return at(players, uuid); }
  Team* getTeamWithUUID(int uuid) const override { return at(teams, uuid); }

  FootyPlayer& addPlayer(float reputation, FootyRole role = kRoleMC, const std::string& surname = "") {
    auto player = std::make_unique<FootyPlayer>();
    player->setUuid(static_cast<int>(players.size()));
    player->setReputation(reputation);
    player->setFootyRole(role);
    player->setName("", surname.empty() ? "P" + std::to_string(players.size()) : surname);
    players.push_back(std::move(player));
    return *players.back();
  }

  FootyManager& addManager(float reputation) {
    auto manager = std::make_unique<FootyManager>();
    manager->setUuid(static_cast<int>(managers.size()));
    manager->setReputation(reputation);
    managers.push_back(std::move(manager));
    return *managers.back();
  }

  // A club with its own manager and the given players (by uuid); each player
  // and the manager point back at it.
  Team& addTeam(const std::string& name, const std::vector<int>& playerUUIDs = {}, float managerReputation = 50) {
    FootyManager& manager = addManager(managerReputation);
    auto club = std::make_unique<Team>(static_cast<int>(teams.size()), name, "ENG", name + " Park", "Badge1", 30000,
                                       0x112233, playerUUIDs, manager.uuid());
    for (const int uuid : playerUUIDs) players[static_cast<std::size_t>(uuid)]->setTeam(club.get());
    manager.setTeam(club.get());
    teams.push_back(std::move(club));
    return *teams.back();
  }

  int userTeam = -1;
  std::vector<std::unique_ptr<FootyPlayer>> players;
  std::vector<std::unique_ptr<FootyManager>> managers;
  std::vector<std::unique_ptr<Team>> teams;

 private:
  template <class T>
  static T* at(const std::vector<std::unique_ptr<T>>& items, int uuid) {
    if (uuid < 0 || static_cast<std::size_t>(uuid) >= items.size()) return nullptr;
    return items[static_cast<std::size_t>(uuid)].get();
  }
};

}  // namespace kelvray::testing
