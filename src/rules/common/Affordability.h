#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kelvray {

// Whether the club can pay, and what the player is told when it cannot.
// Every purchase on every screen passes through here before it books.
struct Affordability {
  bool affordable = false;
  // The no-funds message in the selected language, present only when the
  // player is to be told (refused with the popup asked for).
  std::optional<std::string> message;

  // `description` names what was to be bought (the text of "Misc_Item" when
  // absent); with `showAmount` the message carries the cost in shorthand.
  static Affordability check(std::int64_t balance, std::int64_t cost, bool showPopup, bool showAmount,
                             const std::optional<std::string>& description);
};

}  // namespace kelvray
