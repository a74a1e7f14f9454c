#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/GameLanguage.h"
#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "model/world/FootyRole.h"
#include "model/world/GameData.h"
#include "model/world/Team.h"
#include "platform/Paths.h"

namespace kelvray::testing {

// A world made in code for tests of the user's club: people and clubs
// numbered by their index, as the world numbers them, then handed to the
// career's world with reputations and back-pointers worked out.
class CareerTestWorld {
 public:
  FootyPlayer& addPlayer(float reputation, FootyRole role, const std::string& surname = "") {
    auto player = std::make_unique<FootyPlayer>();
    player->setUuid(static_cast<int>(players_.size()));
    player->setReputation(reputation);
    player->setFootyRole(role);
    player->setCountryCode("ENG");
    player->setAge(25);
    player->setName("", surname.empty() ? "P" + std::to_string(players_.size()) : surname);
    players_.push_back(std::move(player));
    return *players_.back();
  }

  // A club with its own manager (rated like the club's best player) and the
  // given players. Returns its uuid.
  int addClub(const std::string& name, const std::vector<int>& playerUUIDs) {
    auto manager = std::make_unique<FootyManager>();
    manager->setUuid(static_cast<int>(managers_.size()));
    float best = 0;
    for (const int uuid : playerUUIDs) best = std::max(best, players_[static_cast<std::size_t>(uuid)]->getReputation());
    manager->setReputation(best);
    manager->setCountryCode("ENG");
    manager->setName("Boss", name);
    const int uuid = static_cast<int>(teams_.size());
    teams_.push_back(std::make_unique<Team>(uuid, name, "ENG", name + " Park", "BadgeRed", 20000, 0x112233, playerUUIDs,
                                            manager->uuid()));
    managers_.push_back(std::move(manager));
    return uuid;
  }

  // A club of `count` players all rated `reputation`, the roles in turn.
  int addClubOf(const std::string& name, int count, float reputation) {
    std::vector<int> uuids;
    for (int i = 0; i < count; ++i) uuids.push_back(addPlayer(reputation, static_cast<FootyRole>(i % 8)).uuid());
    return addClub(name, uuids);
  }

  // Hands the world to the career (this builder is empty afterwards).
  void install(GameData& world) {
    world.setWorld(std::move(teams_), std::move(managers_), std::move(players_));
    world.refreshCachedData();
    world.setTeamReputations();
  }

 private:
  GameData::TeamList teams_;
  GameData::ManagerList managers_;
  GameData::PlayerList players_;
};

// Makes the shipped English texts the game's language, inside the test's
// own bundle folder.
inline void useShippedEnglish(const std::filesystem::path& root) {
  const auto shipped = platform::Paths::fromEnvironment().bundleRoot / "en.lproj" / "Localizable.strings";
  const auto folder = root / "bundle" / "en.lproj";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(shipped, folder / "Localizable.strings",
                             std::filesystem::copy_options::overwrite_existing);
  LanguageHelper::setLanguage(GameLanguage::English);
}

// A career on a fresh hub whose components start as a new game does, all
// but the world, which the test builds itself.
inline GameFactory& freshCareer() {
  GameFactory::closeFactory();
  GameFactory& hub = GameFactory::sharedInstance();
  hub.userSeason().newGame();
  hub.userStats().newGame();
  hub.userAchievements().newGame();
  return hub;
}

}  // namespace kelvray::testing
