#include "rules/hub/VaultCollector.h"

#include "model/career/FinanceType.h"
#include "model/career/GameFactory.h"
#include "model/career/StatType.h"

namespace kelvray {

std::int32_t VaultCollector::collect(GameFactory& career) {
  // The amount the button showed: the vault holds it until collected.
  const std::int32_t amount = career.userVault().getMoneyAvailable();
  if (amount <= 0) return 0;
  career.userVault().collectMoney();
  career.userFinance().addEntry(finance_type::kVaultCollections, amount);
  career.userStats().incCurrency(stat_type::kVaultCollections, amount);
  return amount;
}

}  // namespace kelvray
