/*
 * Builds a season's match list with modular index arithmetic over the club list.
 * generateSeasonFixtures shuffles the clubs and hands them to generateFixtures, which pairs them
 * round by round and numbers the weeks from 0 straight through the cycles. debugFixtures prints
 * such a list.
 */
#include "model/world/FixtureGenerator.h"

#include <algorithm>
#include <memory>

#include "foundation/Helper.h"
#include "platform/Console.h"

namespace kelvray {

std::optional<FixtureList> FixtureGenerator::generateSeasonFixtures(std::uint64_t fixtureType,
                                                                    const std::vector<int>& teamUUIDs,
                                                                    int timesTheyPlayEachOther) {
  return generateFixtures(fixtureType, Helper::shuffleNSArray(teamUUIDs), timesTheyPlayEachOther);
}

std::optional<FixtureList> FixtureGenerator::generateFixtures(std::uint64_t fixtureType,
                                                              const std::vector<int>& teamUUIDs,
                                                              int timesTheyPlayEachOther) {
  const int clubs = static_cast<int>(teamUUIDs.size());
  // Zero is even, so an empty list passes this test and gives an empty schedule below, not
  // nullopt. That second exit also keeps the index of the last club from becoming -1.
  if (clubs % 2 != 0) {
    platform::Console::line("League must contain even number of teams!!!");
    return std::nullopt;
  }
  FixtureList fixtures;
  if (clubs < 2) return fixtures;

  const int rounds = clubs - 1;
  const int pairsPerRound = clubs / 2;
  const int fixed = teamUUIDs[static_cast<std::size_t>(rounds)];
  const auto at = [&teamUUIDs](int index) { return teamUUIDs[static_cast<std::size_t>(index)]; };
  // A negative count of meetings would turn into a huge size once cast, so it is held at 0; the
  // loop below then runs no cycle.
  fixtures.reserve(static_cast<std::size_t>(pairsPerRound * rounds * std::max(timesTheyPlayEachOther, 0)));

  int week = 0;
  bool startAtHome = true;
  for (int cycle = 0; cycle < timesTheyPlayEachOther; ++cycle) {
    // The same pairs fall in the same round of every cycle; starting each
    // cycle from the other side plays each pairing with home and away
    // exchanged.
    bool atHome = startAtHome;
    for (int round = 0; round < rounds; ++round) {
      for (int pair = 0; pair < pairsPerRound; ++pair) {
        const int a = at((round + pair) % rounds);
        // Adding rounds keeps the left side of % from going negative. With clubs 0 to 3, round 0
        // gives 0-3 and 1-2, round 1 gives 1-3 and 2-0, round 2 gives 2-3 and 0-1.
        const int b = pair == 0 ? fixed : at((rounds + round - pair) % rounds);
        fixtures.push_back(atHome ? std::make_shared<FixtureEntry>(fixtureType, week, a, b)
                                  : std::make_shared<FixtureEntry>(fixtureType, week, b, a));
      }
      atHome = !atHome;
      ++week;
    }
    startAtHome = !startAtHome;
  }
  return fixtures;
}

void FixtureGenerator::debugFixtures(const FixtureList& fixtures) {
  for (const FixturePtr& fixture : fixtures)
    platform::Console::linef("Wk:%d     %d vs %d", fixture->getWeekNo(), fixture->getHomeTeamUUID(),
                             fixture->getAwayTeamUUID());
}

}  // namespace kelvray
