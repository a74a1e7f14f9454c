#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "model/career/GameFactory.h"
#include "model/career/NewClubSetup.h"
#include "model/career/UserVault.h"
#include "model/world/Team.h"
#include "support/BundledWorld.h"
#include "support/ScopedPlatform.h"

namespace kelvray::testing {

// A new career built from the game's own bundle, as the menu and club
// creation build one, for a new club called "Harbour Town". The vault reads
// a clock of the test's, set by `serverTime`. Use with
// ASSERT_NO_FATAL_FAILURE.
class HubCareer {
 public:
  ~HubCareer() {
    UserVault::setServerClock({});
    GameFactory::closeFactory();
  }

  void build(ScopedPlatform& platform, std::uint64_t seed = 11) {
    platform.useSeededRandom(seed);
    ASSERT_NO_FATAL_FAILURE(extractBundledWorld(platform));
    GameFactory::closeFactory();
    GameFactory::sharedInstance().newGame();
    NewClubSetup::Inputs inputs{-1, "ENG", {"FF1515", "BadgeRedWhite"}, "Harbour Town", "Quay Road"};
    ASSERT_NE(NewClubSetup(inputs).startGame(), nullptr);
    UserVault::setServerClock([this]() -> std::optional<platform::Date> { return serverTime; });
  }

  static GameFactory& career() { return GameFactory::sharedInstance(); }
  static Team& club() { return *career().userPlayer().getTeam(); }

  // Moves the calendar on without playing anything, as far as `weekNo`.
  static void moveCalendarTo(int weekNo) {
    while (career().userSeason().weekOfYearNo() < weekNo) career().userSeason().weeklyProcessing();
  }

  // Money waiting in the vault (and the cash bonus due): the hub's finance
  // button calls for a press and pulses.
  void fillVault() {
    for (int week = 0; week < UserPlayer::kFirstCashBonusWeeks; ++week) career().userPlayer().weeklyProcessing();
    career().userVault().goingOffline();
    serverTime->secondsSince1970 += 90 * 60;
  }

  std::optional<platform::Date> serverTime = platform::Date{1'700'000'000};
};

}  // namespace kelvray::testing
