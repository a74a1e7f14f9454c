#pragma once

#include <array>
#include <cstddef>

#include "model/world/FootyRole.h"

namespace kelvray {

// The three shapes a side can take and which role stands in which slot.
// Slots 0-10 are the eleven, keeper first, then the defence, the midfield
// and the attack, each line contiguous: the match events find a line by its
// slots. Slots 11-15 are the bench.
class Formation {
 public:
  static constexpr unsigned k442 = 0;
  static constexpr unsigned k433 = 1;
  static constexpr unsigned k532 = 2;
  static constexpr std::size_t kStarterSlots = 11;
  static constexpr std::size_t kBenchSlots = 5;
  static constexpr std::size_t kSlotCount = kStarterSlots + kBenchSlots;

  // What a starting slot asks for: one role, or any midfielder (ML, MC or
  // MR), as the centre of a 4-3-3 or a 5-3-2 takes whoever is best.
  struct Slot {
    FootyRole role;
    bool anyMidfielder;
  };

  static constexpr bool isValid(unsigned formation) { return formation <= k532; }

  // The starting slots of a valid formation.
  static constexpr std::array<Slot, kStarterSlots> slots(unsigned formation) {
    constexpr Slot gk{kRoleGK, false}, dl{kRoleDL, false}, dc{kRoleDC, false}, dr{kRoleDR, false};
    constexpr Slot ml{kRoleML, false}, mc{kRoleMC, false}, mr{kRoleMR, false}, at{kRoleAT, false};
    constexpr Slot mid{kRoleMC, true};
    switch (formation) {
      case k433:
        return {gk, dl, dc, dc, dr, mid, mid, mid, at, at, at};
      case k532:
        return {gk, dl, dc, dc, dc, dr, mid, mid, mid, at, at};
      default:
        return {gk, dl, dc, dc, dr, ml, mc, mc, mr, at, at};
    }
  }

  // Men in each outfield line of a valid formation.
  static constexpr int defenders(unsigned formation) { return formation == k532 ? 5 : 4; }
  static constexpr int midfielders(unsigned formation) { return formation == k442 ? 4 : 3; }
  static constexpr int attackers(unsigned formation) { return formation == k433 ? 3 : 2; }
};

}  // namespace kelvray
