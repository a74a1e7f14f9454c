#include "rules/office/FinanceRules.h"

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "model/career/UserFinance.h"
#include "model/career/UserSettings.h"
#include "rules/common/Palette.h"

namespace kelvray {

namespace {
std::uint32_t stripe(int index) { return index % 2 == 1 ? palette::kRowOdd : palette::kRowEven; }
}  // namespace

std::vector<FinanceType> FinanceRules::entries(const UserFinance& finance, bool seasonOnly) {
  return finance.getEntryKeys(true, seasonOnly);
}

FinanceRules::Row FinanceRules::row(const UserFinance& finance, FinanceType type, bool seasonOnly, int index) {
  Row line;
  line.type = type;
  line.name = UserFinance::getEntryDisplayName(type).value_or("");
  line.nameColour = palette::kText;
  const MoneyEntry* entry = finance.getEntry(type, seasonOnly);
  const std::int64_t amount = entry ? entry->amount() : 0;
  (amount < 0 ? line.moneyOut : line.moneyIn) = Helper::commasToMoney(amount);
  line.amountColour = Helper::getColourForMoneyVal(amount);
  line.shade = stripe(index);
  return line;
}

std::vector<FinanceRules::Row> FinanceRules::rows(const UserFinance& finance, bool seasonOnly) {
  std::vector<Row> lines;
  int index = 0;
  for (FinanceType type : entries(finance, seasonOnly)) lines.push_back(row(finance, type, seasonOnly, index++));
  return lines;
}

const char* FinanceRules::titleKey(bool seasonOnly) {
  return seasonOnly ? "Finance_TitleSeason" : "Finance_TitleAllTime";
}

bool FinanceRules::choosePeriod(UserSettings& settings, bool seasonOnly) {
  if (settings.financeSeasonOnly() == seasonOnly) return false;
  settings.setFinanceSeasonOnly(seasonOnly);
  return true;
}

int FinanceRules::currencyFor(CurrencyButton button) {
  switch (button) {
    case CurrencyButton::Dollar:
      return 1;
    case CurrencyButton::Euro:
      return 2;
    case CurrencyButton::Pound:
      break;
  }
  return 0;
}

std::optional<FinanceRules::CurrencyButton> FinanceRules::highlightedCurrency(int currency) {
  switch (currency) {
    case 0:
      return CurrencyButton::Pound;
    case 1:
      return CurrencyButton::Dollar;
    case 2:
      return CurrencyButton::Euro;
    default:
      return std::nullopt;
  }
}

FinanceRules::CurrencyPanel FinanceRules::currencyPanel(bool shown) {
  if (!shown) return {};
  return {true, kCurrencyPanelWidth, kCurrencyPanelLeading};
}

StyledText FinanceRules::grandTotal(std::int64_t value) {
  const std::string label = LanguageHelper::get("Finance_CashTotal") + ": ";
  const std::string money = Helper::commasToMoney(value);
  StyledText text;
  text.text = label + money;
  text.runs.push_back({0, label.size(), StyledText::Style::Main, palette::kText, std::nullopt});
  text.runs.push_back({label.size(), money.size(), StyledText::Style::Main, Helper::getColourForMoneyVal(value),
                       std::nullopt});
  return text;
}

}  // namespace kelvray
