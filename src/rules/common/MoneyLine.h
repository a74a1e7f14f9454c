#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/LanguageHelper.h"
#include "model/career/FinanceType.h"

namespace kelvray {

// One line of a money summary: the text key with its marker values, and the
// amount in whole currency units. The last line of a summary is its total.
struct MoneyLine {
  std::string key;
  std::vector<std::string> items;
  std::int32_t amount = 0;

  // In the language selected now.
  std::string text() const { return items.empty() ? LanguageHelper::get(key) : LanguageHelper::get(key, items); }
  bool operator==(const MoneyLine&) const = default;
};

// Sees each booking a summary makes, in order, just before it reaches the
// club's ledger (which only keeps totals per kind of money).
using BookingObserver = std::function<void(FinanceType type, std::int64_t amount)>;

namespace summary_math {

// The game's 32-bit money arithmetic: products and sums wrap as 32-bit
// integers instead of being undefined, as every match-day and season-end
// amount is defined in 32 bits.
inline std::int32_t mul32(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
inline std::int32_t add32(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace summary_math

}  // namespace kelvray
