/*
 * Keeps the club's money as two ledgers, one for the whole career and one for the current season,
 * each holding a running total per finance type. Money enters through addEntry, which books both
 * ledgers and then updates the statistics and the cash achievement. No balance is stored: it is
 * summed from the all-time ledger when asked for. The season ledger is emptied at each new season,
 * and the weekly step pays interest and sponsorship.
 */
#include "model/career/UserFinance.h"

#include <cmath>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/SortHelper.h"
#include "model/career/GameFactory.h"
#include "platform/Console.h"

namespace kelvray {

using platform::Console;
namespace f = finance_type;
namespace u = upgrade_type;

namespace {

// Interest is paid every fourth week of the season.
constexpr std::int32_t kWeeksPerInterestPayment = 4;
// Neither sponsor week is a multiple of four, so sponsorship and interest never fall in the same
// week.
constexpr std::int32_t kPitchSponsorWeek = 1;
constexpr std::int32_t kShirtSponsorWeek = 3;

// Keyed by the number of the finance type, so renumbering the types would relabel the money in
// saved careers.
platform::Value toValue(const UserFinance::Ledger& ledger) {
  platform::NumberDictionary entries;
  for (const auto& [type, entry] : ledger) entries.emplace(type, platform::KeyedArchiver::valueOf(entry));
  return platform::Value(std::move(entries));
}

// A missing or nil field is an empty ledger and no error. A wrong kind of value or one damaged
// entry is reported through the coder and gives an empty ledger, never a partly filled one.
UserFinance::Ledger fromValue(const platform::KeyedUnarchiver& coder, const std::string& key) {
  UserFinance::Ledger ledger;
  const platform::Value* value = coder.decodeValue(key);
  if (!value || value->isNil()) return ledger;
  const platform::NumberDictionary* entries = value->numberDictionary();
  if (!entries) {
    coder.fail("field " + key + " is not a dictionary keyed by number");
    return ledger;
  }
  for (const auto& [type, item] : *entries) {
    auto entry = coder.objectFrom<MoneyEntry>(item);
    // Negative numbers are refused here, before the cast to FinanceType below.
    if (!entry || type < 0) {
      coder.fail("field " + key + " holds a damaged entry");
      return {};
    }
    ledger.emplace(static_cast<FinanceType>(type), *entry);
  }
  return ledger;
}

// The first booking of a type creates its entry; later ones add to it.
void book(UserFinance::Ledger& ledger, FinanceType type, std::int64_t value) { ledger[type].add(value); }

void postMoneyMessage(const char* key, std::int64_t amount, const char* icon) {
  GameFactory::sharedInstance().userMessages().addMessageFrom(
      LanguageHelper::get("MessageF_002"), "", LanguageHelper::get(key, {Helper::moneyToShorthand(amount)}), icon);
}

void printLedger(const char* title, const UserFinance::Ledger& ledger) {
  Console::line(title);
  for (const auto& [type, entry] : ledger) {
    // The temporary strings live until the call ends, so their c_str pointers stay valid while it
    // prints.
    Console::linef("%u %s    %s", type, UserFinance::getEntryDisplayName(type).value_or("(null)").c_str(),
                   Helper::commasToMoney(entry.amount()).c_str());
  }
}

}  // namespace

// Positive values are income, negative ones spending. Zero is dropped, so it leaves no empty line
// in the ledgers.
void UserFinance::addEntry(FinanceType type, std::int64_t value) {
  if (value == 0) return;
  book(moneyAllTime_, type, value);
  book(moneySeason_, type, value);
  GameFactory& hub = GameFactory::sharedInstance();
  if (value > 0) {
    hub.userStats().incCurrency(stat_type::kMoneyIn, value);
    // Must follow the booking above, since getBalance reads the all-time ledger and has to include
    // this value.
    if (Achievement* haveCash = hub.userAchievements().get(achieve_type::kHaveCash))
      haveCash->checkValue(getBalance());
  } else {
    // Passed on with its minus sign.
    hub.userStats().incCurrency(stat_type::kMoneyOut, value);
  }
}

// The cap limits only the returned figure; the ledger keeps the full sum, and spending comes off
// that. There is no lower limit, so debts show as negative.
std::int64_t UserFinance::getBalance() const {
  std::int64_t sum = 0;
  for (const auto& [type, entry] : moneyAllTime_) sum += entry.amount();
  return std::min(sum, kBalanceCap);
}

// Goes by the sign of each type's total, not of single bookings: a type with +500 and -200 counts
// as 300 of income.
std::int64_t UserFinance::getIncome() const {
  std::int64_t sum = 0;
  for (const auto& [type, entry] : moneyAllTime_)
    if (entry.amount() > 0) sum += entry.amount();
  return sum;
}

// The result is zero or negative; added to getIncome it gives the balance before the cap.
std::int64_t UserFinance::getOutgoing() const {
  std::int64_t sum = 0;
  for (const auto& [type, entry] : moneyAllTime_)
    if (entry.amount() < 0) sum += entry.amount();
  return sum;
}

// The pointer leads into the ledger itself, so don't keep it across newGame, newSeason or a load.
const MoneyEntry* UserFinance::getEntry(FinanceType type, bool seasonOnly) const {
  const Ledger& ledger = seasonOnly ? moneySeason_ : moneyAllTime_;
  const auto found = ledger.find(type);
  return found == ledger.end() ? nullptr : &found->second;
}

std::vector<FinanceType> UserFinance::getEntryKeys(bool sorted, bool seasonOnly) const {
  std::vector<FinanceType> types;
  for (const auto& [type, entry] : seasonOnly ? moneySeason_ : moneyAllTime_) types.push_back(type);
  if (!sorted) return types;
  return SortHelper::sortFinanceTypesEntriesByDisplayName(
      std::move(types), [](FinanceType type) { return getEntryDisplayName(type).value_or(""); });
}

std::optional<std::string> UserFinance::getEntryDisplayName(FinanceType type) {
  if (type >= f::kCount) return std::nullopt;
  const char* key = f::kDisplayNameKeys[type];
  if (type != f::kInterest) return LanguageHelper::get(key);
  const float rate = GameFactory::sharedInstance().upgradeValueAsFloat(u::kCashInterest);
  return LanguageHelper::get(key, {platform::format("%.1f", static_cast<double>(rate * 100.0f))});
}

// Upgrades must be ready first, as the budget is read from them. The achievements must be reset
// before this too: UserAchievements::newGame run afterwards would discard the cash check made
// here.
void UserFinance::newGame() {
  moneyAllTime_.clear();
  moneySeason_.clear();
  addEntry(f::kStartingMoney, kStartingMoney);
  addSeasonTransferBudget();
}

// Clearing comes first so that the new budget opens the new season. The all-time ledger is
// untouched, which carries the balance over.
void UserFinance::newSeason() {
  moneySeason_.clear();
  addSeasonTransferBudget();
}

// Call once per week: nothing here records that a week was paid, so a second call would pay it
// again.
void UserFinance::weeklyProcessing() {
  addMonthlyInterest();
  addSponsorship();
}

void UserFinance::addSeasonTransferBudget() {
  const std::int64_t amount = GameFactory::sharedInstance().upgradeValueAsInt(u::kCashXferBudget);
  addEntry(f::kTransferBudget, amount);
  postMoneyMessage("Message_0013", amount, "Transfer");
  GameFactory::sharedInstance().userStats().incCurrency(stat_type::kTransferBudgets, amount);
}

void UserFinance::addMonthlyInterest() {
  GameFactory& hub = GameFactory::sharedInstance();
  if (hub.userSeason().weekOfYearNo() % kWeeksPerInterestPayment != 0) return;
  const float rate = hub.upgradeValueAsFloat(u::kCashInterest);
  if (rate == 0.0f) return;
  const std::int64_t balance = getBalance();
  // No interest is charged on debts or paid on an empty account.
  if (balance <= 0) return;
  // Worked out in single precision, as the rates are defined.
  const float monthly = rate / 12.0f * static_cast<float>(balance);
  // Rounded up, so a small balance still earns something: a rate of 0.06 on 100 gives 0.5 and pays
  // 1.
  const auto interest = static_cast<std::int32_t>(std::ceil(monthly));
  addEntry(f::kInterest, interest);
  hub.userStats().incCurrency(stat_type::kInterest, interest);
}

void UserFinance::addSponsorship() {
  GameFactory& hub = GameFactory::sharedInstance();
  const std::int32_t week = hub.userSeason().weekOfYearNo();
  if (week == kPitchSponsorWeek) {
    const std::int64_t amount = hub.upgradeValueAsInt(u::kStadiumPitchSponsor);
    addEntry(f::kPitchSponsorship, amount);
    postMoneyMessage("Message_0015", amount, "Pitch");
    hub.userStats().incCurrency(stat_type::kPitchSponsorship, amount);
  } else if (week == kShirtSponsorWeek) {
    const std::int64_t amount = hub.upgradeValueAsInt(u::kCashShirtSponsor);
    addEntry(f::kShirtSponsorship, amount);
    postMoneyMessage("Message_0016", amount, "Shirt");
    hub.userStats().incCurrency(stat_type::kShirtSponsorship, amount);
  }
}

void UserFinance::debug() const {
  const std::string line(26, '-');
  Console::line("User Finance");
  Console::line(line);
  printLedger("Season", moneySeason_);
  Console::line(line);
  printLedger("All Time", moneyAllTime_);
  Console::line(line);
}

void UserFinance::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeValue(Helper::toPersistKey(*this, 0), toValue(moneyAllTime_));
  coder.encodeValue(Helper::toPersistKey(*this, 1), toValue(moneySeason_));
}

// Fills the ledgers directly instead of through addEntry, so loading does not count old money
// again in statistics or achievements.
void UserFinance::initWithCoder(const platform::KeyedUnarchiver& coder) {
  moneyAllTime_ = fromValue(coder, Helper::toPersistKey(*this, 0));
  moneySeason_ = fromValue(coder, Helper::toPersistKey(*this, 1));
}

}  // namespace kelvray
