#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/StoreBackend.h"

namespace kelvray {

// What the shop shows of the six coin packs: their pictures, which one is
// the best value, prices as the player reads them, and the order of the
// grid. The coins a pack books are the purchase handler's business, not the
// shop's: the shop only shows and refreshes.
class CoinPacks {
 public:
  // The pack's picture; nothing for a product the game does not sell.
  static std::optional<std::string> getProductIcon(const std::string& productIdentifier);
  static bool isBestValue(const std::string& productIdentifier);
  // The price in the product's currency: "$0.99", "€1.99", "£2.49", or the
  // amount and the code for a currency without a sign of its own.
  static std::string costAsString(const platform::StoreProduct& product);
  // The store's products cheapest first, equal prices by title; none while
  // the store has given no list.
  static std::vector<platform::StoreProduct> getSortedItems(
      const std::optional<std::vector<platform::StoreProduct>>& available);
  static std::optional<platform::StoreProduct> getProduct(const std::string& productIdentifier,
                                                          const std::vector<platform::StoreProduct>& items);
};

}  // namespace kelvray
