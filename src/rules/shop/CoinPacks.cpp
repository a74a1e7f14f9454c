#include "rules/shop/CoinPacks.h"

#include <map>

#include "foundation/SortHelper.h"

namespace kelvray {

std::optional<std::string> CoinPacks::getProductIcon(const std::string& productIdentifier) {
  static const std::map<std::string, std::string> kIcons = {
      {"kelvray2.small", "CoinsSmall"},           {"kelvray2.medium", "CoinsAvg"},
      {"kelvray2.large", "CoinsLarge"},           {"kelvray2.xlarge", "TreasureChestMedium"},
      {"kelvray2.huge", "TreasureChestLarge"},    {"kelvray2.mega", "TreasureChestXLarge"},
  };
  const auto found = kIcons.find(productIdentifier);
  if (found == kIcons.end()) return std::nullopt;
  return found->second;
}

bool CoinPacks::isBestValue(const std::string& productIdentifier) { return productIdentifier == "kelvray2.mega"; }

std::string CoinPacks::costAsString(const platform::StoreProduct& product) {
  static const std::map<std::string, std::string> kSigns = {{"USD", "$"}, {"EUR", "€"}, {"GBP", "£"}};
  const std::string amount = product.priceValue.toString();
  const auto sign = kSigns.find(product.currencyCode);
  if (sign != kSigns.end()) return sign->second + amount;
  return product.currencyCode.empty() ? amount : amount + " " + product.currencyCode;
}

std::vector<platform::StoreProduct> CoinPacks::getSortedItems(
    const std::optional<std::vector<platform::StoreProduct>>& available) {
  if (!available) return {};
  return SortHelper::sortIApProductsByCost(*available);
}

std::optional<platform::StoreProduct> CoinPacks::getProduct(const std::string& productIdentifier,
                                                            const std::vector<platform::StoreProduct>& items) {
  for (const auto& product : items)
    if (product.productIdentifier == productIdentifier) return product;
  return std::nullopt;
}

}  // namespace kelvray
