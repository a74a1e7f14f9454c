#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/career/FinanceType.h"
#include "model/career/MoneyEntry.h"
#include "model/world/GameComponent.h"

namespace kelvray {

// The club's money: a running total per kind of money, kept once for all
// time and once for the current season. The balance, income and outgoings
// come from the all-time totals. addEntry is the only way money moves and it
// never refuses a booking: screens check what the club can afford first.
//
// It also books the money that comes with the calendar: the starting money,
// each season's transfer budget, monthly interest and the two sponsorships.
class UserFinance : public GameComponent {
 public:
  // A type is present only once a non-zero amount was booked to it.
  using Ledger = std::map<FinanceType, MoneyEntry>;

  // The most the balance ever reads.
  static constexpr std::int64_t kBalanceCap = 9'999'999'999;
  static constexpr std::int64_t kStartingMoney = 50'000;

  // Zero does nothing. Money coming in counts toward statistics and the
  // have-cash achievement; money going out toward statistics.
  void addEntry(FinanceType type, std::int64_t value);

  // The sum of the all-time totals, at most kBalanceCap; a debt reads as it is.
  std::int64_t getBalance() const;
  // The all-time totals above 0, and below 0 (a negative sum). Each type
  // counts whole on one side, by the sign of its total.
  std::int64_t getIncome() const;
  std::int64_t getOutgoing() const;

  // nullptr when nothing was booked to the type (this season, or ever).
  const MoneyEntry* getEntry(FinanceType type, bool seasonOnly) const;
  // The types booked, by display name when `sorted`, else in type order.
  std::vector<FinanceType> getEntryKeys(bool sorted, bool seasonOnly) const;

  // The type's name in the game's language; the interest line shows the
  // current yearly rate. Nothing outside 0-28.
  static std::optional<std::string> getEntryDisplayName(FinanceType type);

  const Ledger& moneyAllTime() const { return moneyAllTime_; }
  const Ledger& moneySeason() const { return moneySeason_; }

  // Both ledgers emptied, then the starting money and the first budget.
  void newGame() override;
  // The season ledger emptied before the budget, so the budget is the
  // season's first entry.
  void newSeason() override;
  // Interest, then sponsorship, for the week the calendar has just begun.
  void weeklyProcessing() override;
  void debug() const override;

  std::string archiveClassName() const override { return "UserFinance"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;

 private:
  void addSeasonTransferBudget();
  void addMonthlyInterest();
  void addSponsorship();

  Ledger moneyAllTime_;
  Ledger moneySeason_;
};

}  // namespace kelvray
