#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/world/FixtureEntry.h"

namespace kelvray {

// Draws a league season: every club meets every other club the given number
// of times, one match a week, by the circle method with the last club held
// in place. Each further meeting cycle repeats the rounds with home and away
// exchanged.
class FixtureGenerator {
 public:
  // Shuffles a copy of the clubs first, so each season's order is new; the
  // caller's list is left as it was.
  static std::optional<FixtureList> generateSeasonFixtures(std::uint64_t fixtureType, const std::vector<int>& teamUUIDs,
                                                           int timesTheyPlayEachOther);
  // The schedule over the clubs in the order given, in creation order
  // (week by week); nothing, after a console line, for an odd number of clubs.
  static std::optional<FixtureList> generateFixtures(std::uint64_t fixtureType, const std::vector<int>& teamUUIDs,
                                                     int timesTheyPlayEachOther);
  static void debugFixtures(const FixtureList& fixtures);
};

}  // namespace kelvray
