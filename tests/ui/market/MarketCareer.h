#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "hub/HubCareer.h"
#include "model/career/GameFactory.h"
#include "model/career/UpgradeType.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "model/world/Team.h"
#include "rules/market/MarketRules.h"

namespace kelvray::testing {

// A new career on the bundle's world with the tools the market's tests
// share: the interest, buy and squad tracks at chosen levels, the balance
// at a chosen amount, and people of other clubs picked by what they are.
class MarketCareer : public HubCareer {
 public:
  static GameUpgrade& track(UpgradeType type) { return *career().userUpgrades().getUpgrade(type); }
  // Every role's interest track at this reputation (the tracks run 0-99
  // in steps of one).
  static void setInterest(int reputation) {
    for (UpgradeType type = upgrade_type::kPlayerInterest; type < upgrade_type::kPlayerBuy; ++type)
      track(type).setCurrentLevel(reputation);
  }
  // Every role's buy share at this level (the shares run 0.005 a level).
  static void setBuyLevel(int level) {
    for (UpgradeType type = upgrade_type::kPlayerBuy; type < upgrade_type::kPlayerXferList; ++type)
      track(type).setCurrentLevel(level);
  }
  static int squadCapacity() { return track(upgrade_type::kSquadCapacity).getCurrentValueAsInt(); }

  static void setBalance(std::int64_t amount) {
    UserFinance& money = career().userFinance();
    money.addEntry(finance_type::kCoinPacks, amount - money.getBalance());
  }
  static std::int64_t booked(FinanceType type) {
    const MoneyEntry* entry = career().userFinance().getEntry(type, false);
    return entry ? entry->amount() : 0;
  }
  static std::int64_t stat(StatType type) { return career().userStats().getCurrencyEntry(type)->longLongValue(); }
  static std::int64_t achievement(AchieveType type) { return career().userAchievements().get(type)->currentBest(); }

  static bool isOwn(const FootyPerson& person) {
    return MarketRules::isOwnClub(person, career().userTeamUuid());
  }
  // The first player of another club (in the world's order) that `wanted`
  // accepts; fails the test when there is none.
  static FootyPlayer* otherPlayer(const std::function<bool(const FootyPlayer&)>& wanted) {
    for (const auto& player : career().gameData().allPlayers())
      if (player->team() && !isOwn(*player) && wanted(*player)) return player.get();
    ADD_FAILURE() << "no such player of another club";
    return nullptr;
  }
  static FootyManager* otherManager(const std::function<bool(const FootyManager&)>& wanted) {
    for (const auto& manager : career().gameData().allManagers())
      if (manager->team() && !isOwn(*manager) && wanted(*manager)) return manager.get();
    ADD_FAILURE() << "no such manager of another club";
    return nullptr;
  }
  static PersonRef refOf(const FootyPerson& person) {
    return {person.uuid(), person.asPlayer() == nullptr};
  }
};

}  // namespace kelvray::testing
