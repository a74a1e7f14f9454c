#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "model/career/GameUpgrade.h"
#include "model/career/UpgradeType.h"

namespace kelvray {

// The game's economy in one table: every upgrade track's ladder of values,
// its price per level, its level at the start of a career and whether it is
// for sale. Built in code at every new game and every load, so a change here
// reaches saved careers at once (they keep only their levels).
class UpgradeCatalogue {
 public:
  using Tracks = std::map<UpgradeType, GameUpgrade>;

  // All 73 tracks. Draws the start levels of the per-role tracks (one draw
  // per track, in type order, 36 in all). A catalogue that is not exactly the
  // types 0-72 ends the process.
  static Tracks buildUpgrades();

  // ---- Value ladders ----

  // count + 1 whole numbers: start, start + inc, ... (inc may be negative).
  static GameUpgrade::Values intsFrom(std::int32_t start, int count, std::int32_t inc);
  // count + 1 floats start + i * inc, each rounded to `decimals` decimals the
  // way the text of the number would read (0 decimals: left as they are).
  static GameUpgrade::Values floatsFrom(float start, int count, float inc, int decimals);
  // Money from 0 upwards, each step the larger of minInc and the speed
  // table's step for the amount reached; stops before passing endAmt.
  static GameUpgrade::Values buildCashValues(std::int32_t minInc, std::int32_t endAmt, int speed);
  // Seats from 1,000 to 120,000 in 140 levels, the steps widening with size.
  static GameUpgrade::Values buildStadiumCapacityValues();

  // ---- Prices ----

  // Each level costs what it adds times a multiplier rising from low (level
  // 0) towards high (the last level).
  static GameUpgrade::Costs buildMultiplierCosts(const GameUpgrade::Values& values, float costMinMulti,
                                                 float costMaxMulti);
  // start, then each price the previous (rounded) price times multiplier,
  // held at maxAmt.
  static GameUpgrade::Costs buildMultiplyCosts(std::int32_t start, double multiplier, std::int32_t maxAmt,
                                               std::size_t count);
  // Each level costs the seats it adds at a seat price rising with the
  // stadium's size towards maxPricePerSeat at the largest stadium.
  static GameUpgrade::Costs buildStadiumCapacityCosts(const GameUpgrade::Values& values, float minPricePerSeat,
                                                      float maxPricePerSeat);

  // The money ladders' step for the amount reached, by speed (2 or 3); 0
  // past the table or for another speed (the ladder then ends the process).
  static std::int32_t cashStep(std::int64_t previous, int speed);

  // The cost log: how many prices there are and what they add up to.
  static void debugCosts(const Tracks& tracks);
};

}  // namespace kelvray
