/*
 * Turns a bought product's identifier into money in the user's finances: the handler given to
 * IAPHelper looks up the coins, books them and saves the career, or declines while there is no
 * club.
 */
#include "app/PurchaseCredit.h"

#include <map>

#include "model/career/FinanceType.h"
#include "model/career/GameFactory.h"
#include "platform/Console.h"
#include "services/IAPHelper.h"

namespace kelvray {

std::int64_t PurchaseCredit::coinsForProduct(const std::string& productIdentifier) {
  static const std::map<std::string, std::int64_t> kCoins = {
      {"kelvray2.small", 20'000'000},   {"kelvray2.medium", 50'000'000}, {"kelvray2.large", 100'000'000},
      {"kelvray2.xlarge", 200'000'000}, {"kelvray2.huge", 400'000'000},  {"kelvray2.mega", 1'000'000'000},
  };
  const auto it = kCoins.find(productIdentifier);
  return it == kCoins.end() ? 0 : it->second;
}

void PurchaseCredit::install() {
  IAPHelper::setCreditHandler([](const std::string& productIdentifier, platform::DefaultsStore::Batch record) {
    GameFactory& hub = GameFactory::sharedInstance();
    // Without a club the coins have nowhere to go: the purchase stays
    // pending and is delivered again at the next start.
    if (hub.userTeamUuid() < 0) {
      platform::Console::line("Purchase " + productIdentifier + " waits for a career");
      return false;
    }
    // An identifier missing from the table gives 0 and books no entry, yet still reaches the save
    // and returns true; "kelvray2.small" books 20,000,000.
    if (const std::int64_t coins = coinsForProduct(productIdentifier))
      hub.userFinance().addEntry(finance_type::kCoinPacks, coins);
    // Saved after the entry is booked, so the record and the money go into the same save.
    hub.saveAll(std::move(record));
    return true;
  });
}

}  // namespace kelvray
