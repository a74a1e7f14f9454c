#pragma once

#include <cstdint>

namespace kelvray {
class GameFactory;

// Collecting the cash vault: the vault empties and the same amount is
// booked as vault money and counted in the vault statistic.
class VaultCollector {
 public:
  // The amount collected; 0 (and nothing changes) when the vault is empty.
  static std::int32_t collect(GameFactory& career);
};

}  // namespace kelvray
