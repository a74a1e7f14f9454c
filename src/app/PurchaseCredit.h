#pragma once

#include <cstdint>
#include <string>

namespace kelvray {

// Books a bought coin pack into the career: the handler exists from the
// start of the program, so a purchase is credited even when the shop that
// asked for it has gone, and a pack delivered again after a crash is
// credited once (the record of credited purchases is saved with the career).
class PurchaseCredit {
 public:
  // The coins a pack books as money; 0 for a product the game does not sell.
  static std::int64_t coinsForProduct(const std::string& productIdentifier);
  static void install();
};

}  // namespace kelvray
