#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/StyledText.h"
#include "model/career/FinanceType.h"

namespace kelvray {
class UserFinance;
class UserSettings;

// What the finance screen shows: the club's ledger by kind of money for the
// season or the whole career, split into a money-in and a money-out column,
// the balance, and the currency the amounts are shown in.
class FinanceRules {
 public:
  // One ledger line. Exactly one of the two amount texts is filled: money
  // out for a negative total, money in for anything else (0 included).
  struct Row {
    FinanceType type = 0;
    std::string name;
    std::string moneyIn;
    std::string moneyOut;
    std::uint32_t nameColour = 0;
    std::uint32_t amountColour = 0;
    std::uint32_t shade = 0;
  };

  // The three currency buttons, as the panel lays them out.
  enum class CurrencyButton { Dollar, Euro, Pound };

  struct CurrencyPanel {
    bool visible = false;
    int width = 0;
    // The room before the panel.
    int leading = 0;
  };

  static constexpr int kRowHeight = 24;
  static constexpr int kCurrencyPanelWidth = 110;
  static constexpr int kCurrencyPanelLeading = 4;

  // The kinds of money booked in the period, by their names in the
  // player's language.
  static std::vector<FinanceType> entries(const UserFinance& finance, bool seasonOnly);
  // The line of one kind, as the `index`-th row of the list.
  static Row row(const UserFinance& finance, FinanceType type, bool seasonOnly, int index);
  static std::vector<Row> rows(const UserFinance& finance, bool seasonOnly);

  static const char* titleKey(bool seasonOnly);

  // Each period button sets its own period, so pressing the one already
  // chosen leaves the list as it is. True when the period changed.
  static bool choosePeriod(UserSettings& settings, bool seasonOnly);

  // The game's currency number each button stores.
  static int currencyFor(CurrencyButton button);
  // The button to highlight for a stored currency; none for a number the
  // game does not know.
  static std::optional<CurrencyButton> highlightedCurrency(int currency);
  // The panel takes no room at all while the currency choice is switched off.
  static CurrencyPanel currencyPanel(bool shown);

  // "Balance: 1,250,000": the amount in the money colour of its sign, the
  // rest in the text colour.
  static StyledText grandTotal(std::int64_t value);
};

}  // namespace kelvray
