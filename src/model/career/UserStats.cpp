/*
 * Keeps a career's statistics as typed entries in two lists, football and money, beside a history
 * of seasons. A new career sets the entries up at zero through addEmpty; after that the inc
 * methods find an entry by its type and its class and add to it. The class chosen at set-up thus
 * decides which inc method reaches a statistic. Names come from a key table indexed by type.
 * Saving writes the three lists and loading replaces them.
 */
#include "model/career/UserStats.h"

#include <array>
#include <utility>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "platform/Console.h"

namespace kelvray {

using platform::Console;
namespace s = stat_type;

namespace {

// Name keys by type. The keys of types 29-31 do not follow the type order;
// the string tables of every language use them as they are.
constexpr std::array<const char*, s::kCount> kDisplayNameKeys = {
    "StatKey_Footy01", "StatKey_Footy02", "StatKey_Footy03", "StatKey_Footy04", "StatKey_Footy05",
    "StatKey_Footy06", "StatKey_Footy07", "StatKey_Footy08", "StatKey_Footy09", "StatKey_Footy10",
    "StatKey_Footy11", "StatKey_Footy12", "StatKey_Footy13", "StatKey_Footy14", "StatKey_Money01",
    "StatKey_Money02", "StatKey_Money03", "StatKey_Money04", "StatKey_Money05", "StatKey_Money06",
    "StatKey_Money07", "StatKey_Money08", "StatKey_Money09", "StatKey_Money10", "StatKey_Money11",
    "StatKey_Money12", "StatKey_Money13", "StatKey_Money14", "StatKey_Money15", "StatKey_Money18",
    "StatKey_Money16", "StatKey_Money17", "StatKey_Money19", "StatKey_Money20", "StatKey_Money21",
    "StatKey_Money22", "StatKey_Money23"};

// Keys of the saved lists; the money group was saved first.
constexpr const char* kMoneyKey = "UserStats.0";
// Saving and loading share these keys; a changed key would no longer find its list in an existing
// save.
constexpr const char* kFootyKey = "UserStats.1";
constexpr const char* kHistoryKey = "UserStats.2";

// Two's-complement addition without overflow being undefined.
std::int64_t wrappingAdd(std::int64_t a, std::int64_t b) {
  // Unsigned addition wraps, so the largest 64-bit value plus 1 becomes the smallest, while 10
  // plus -3 still gives 7.
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

// A class derived from Kind matches as well, so inheritance among the entry classes affects which
// entries the inc methods find.
template <class Kind>
bool isKind(const StatEntry& entry) {
  return dynamic_cast<const Kind*>(&entry) != nullptr;
}

void printGroup(const char* title, const UserStats::Entries& entries) {
  Console::line(title);
  for (const auto& entry : entries) {
    Console::linef("%d %s    %s", entry->statType(),
                   UserStats::getStatEntryDisplayName(entry->statType()).value_or("(null)").c_str(),
                   entry->toValueString().c_str());
  }
}

}  // namespace

UserStats::Entries* UserStats::getGroup(std::int32_t group) {
  if (group == StatGroupFooty) return &footyStats_;
  if (group == StatGroupMoney) return &moneyStats_;
  return nullptr;
}

const UserStats::Entries* UserStats::getGroup(std::int32_t group) const {
  // The cast lets both versions share one lookup; the non-const one only picks an address and
  // changes nothing.
  return const_cast<UserStats*>(this)->getGroup(group);
}

// Football entries come first, so the searches built on this meet them before the money ones. The
// pointers are borrowed and end with a new game or a load.
std::vector<StatEntry*> UserStats::getAllStats() const {
  std::vector<StatEntry*> all;
  all.reserve(footyStats_.size() + moneyStats_.size());
  for (const auto& entry : footyStats_) all.push_back(entry.get());
  for (const auto& entry : moneyStats_) all.push_back(entry.get());
  return all;
}

StatEntry* UserStats::findEntry(StatType type) const {
  for (StatEntry* entry : getAllStats())
    if (entry->statType() == type) return entry;
  return nullptr;
}

std::int32_t UserStats::getInt(StatType type) const {
  const StatEntry* entry = findEntry(type);
  // A missing entry reads as 0, the same as one that was never raised.
  return entry ? entry->intValue() : 0;
}

// Checks the class besides the type, so an entry of the right type but another kind is passed over
// and never receives a value meant for a different one.
template <class Kind>
StatEntry* UserStats::findKind(StatType type) const {
  for (StatEntry* entry : getAllStats())
    if (entry->statType() == type && isKind<Kind>(*entry)) return entry;
  return nullptr;
}

void UserStats::incInt(StatType type, std::int32_t amount) {
  // The sum is formed in 64 bits, so adding 1 to 2147483647 hands setValue 2147483648 instead of
  // overflowing on the way.
  if (StatEntry* entry = findKind<StatEntryInt>(type)) entry->setValue(std::int64_t{entry->intValue()} + amount);
}

// When no entry of this kind exists the amount is dropped silently, as in incInt; incCurrency logs
// that case.
void UserStats::incLongLong(StatType type, std::int64_t amount) {
  if (StatEntry* entry = findKind<StatEntryLongLong>(type))
    entry->setValue(wrappingAdd(entry->longLongValue(), amount));
}

void UserStats::incCurrency(StatType type, std::int64_t amount) {
  StatEntry* entry = findKind<StatEntryCurrency>(type);
  if (!entry) {
    Console::linef("STAT NOT FOUND: %s", getStatEntryDisplayName(type).value_or("(null)").c_str());
    return;
  }
  entry->setValue(wrappingAdd(entry->longLongValue(), amount));
}

// Finds or creates, so setting up the same statistic twice adds no duplicate. The text is used
// only for a new entry: one that exists keeps its own, and the caller then replaces just its
// value. An unknown group gives nullptr, which callers skip.
template <class Kind>
StatEntry* UserStats::initEntry(std::int32_t group, StatType type, std::optional<std::string> str) {
  Entries* entries = getGroup(group);
  if (!entries) return nullptr;
  for (const auto& entry : *entries)
    if (entry->statType() == type && isKind<Kind>(*entry)) return entry.get();
  auto made = std::make_unique<Kind>();
  made->setStatType(type);
  made->setStr(std::move(str));
  entries->push_back(std::move(made));
  // `made` is empty after the move, so the pointer is taken from the list, which now owns the
  // entry.
  return entries->back().get();
}

void UserStats::initIntEntry(std::int32_t group, StatType type, std::int32_t value) {
  if (StatEntry* entry = initEntry<StatEntryInt>(group, type, std::nullopt)) entry->setValue(value);
}

void UserStats::initLongLongEntry(std::int32_t group, StatType type, std::int64_t value) {
  if (StatEntry* entry = initEntry<StatEntryLongLong>(group, type, std::nullopt)) entry->setValue(value);
}

void UserStats::initCurrencyEntry(std::int32_t group, StatType type, std::int64_t value) {
  if (StatEntry* entry = initEntry<StatEntryCurrency>(group, type, std::nullopt)) entry->setValue(value);
}

void UserStats::initStringCurrencyEntry(std::int32_t group, StatType type, const std::string& str,
                                        std::int64_t value) {
  if (StatEntry* entry = initEntry<StatEntryStringCurrency>(group, type, str)) entry->setValue(value);
}

void UserStats::initStringIntEntry(std::int32_t group, StatType type, const std::string& str, std::int32_t value) {
  if (StatEntry* entry = initEntry<StatEntryStringInt>(group, type, str)) entry->setValue(value);
}

// The inc methods never create entries, so a statistic left out here would not be counted. The
// order of these calls is also the order in which the entries are listed.
void UserStats::addEmpty() {
  const std::int32_t footy = StatGroupFooty;
  initIntEntry(footy, s::kPlayersBought, 0);
  initIntEntry(footy, s::kManagersHired, 0);
  initIntEntry(footy, s::kMatchesWon, 0);
  initIntEntry(footy, s::kMatchesDrawn, 0);
  initIntEntry(footy, s::kMatchesLost, 0);
  initStringCurrencyEntry(footy, s::kRecordPurchase, "", 0);
  initStringCurrencyEntry(footy, s::kRecordSale, "", 0);
  initStringIntEntry(footy, s::kRecordHomeAttendance, "", 0);
  initIntEntry(footy, s::kPromotions, 0);
  initIntEntry(footy, s::kRelegations, 0);
  initIntEntry(footy, s::kPlayersSold, 0);
  initLongLongEntry(footy, s::kTotalHomeAttendance, 0);
  initIntEntry(footy, s::kLeagueTitles, 0);
  initIntEntry(footy, s::kManOfTheMatchAwards, 0);
  // Every money statistic is an amount except the count of cash-bonus games.
  for (StatType type = s::kFirstMoney; type < s::kCount; ++type) {
    if (type == s::kCashBonusGames) {
      // A number of games, raised through incInt, which finds only integer entries.
      initIntEntry(StatGroupMoney, type, 0);
    } else {
      initCurrencyEntry(StatGroupMoney, type, 0);
    }
  }
}

void UserStats::addSeasonHistory(StatSeasonHistory history) {
  seasonHistory_.push_back(std::make_unique<StatSeasonHistory>(std::move(history)));
}

const char* UserStats::getStatEntryDisplayNameKey(StatType type) {
  // Checked before the cast below, which would turn a negative type into a huge index.
  if (type < 0 || type >= s::kCount) return nullptr;
  return kDisplayNameKeys[static_cast<std::size_t>(type)];
}

std::optional<std::string> UserStats::getStatEntryDisplayName(StatType type) {
  const char* key = getStatEntryDisplayNameKey(type);
  if (!key) return std::nullopt;
  return LanguageHelper::get(key);
}

// The lists must be emptied first. addEmpty alone would set the values to 0 but keep the player's
// name on an old record, because initEntry reuses an entry it finds.
void UserStats::newGame() {
  footyStats_.clear();
  moneyStats_.clear();
  seasonHistory_.clear();
  addEmpty();
}

void UserStats::debug() const {
  Console::line("User Stats");
  printGroup("Footy", footyStats_);
  printGroup("Money", moneyStats_);
}

void UserStats::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeObjects(kMoneyKey, moneyStats_);
  coder.encodeObjects(kFootyKey, footyStats_);
  coder.encodeObjects(kHistoryKey, seasonHistory_);
}

// Entries are asked for as StatEntry but must come back as the classes they were saved with, or
// the class checks in findKind would no longer match them.
void UserStats::initWithCoder(const platform::KeyedUnarchiver& coder) {
  moneyStats_ = coder.decodeObjects<StatEntry>(kMoneyKey);
  footyStats_ = coder.decodeObjects<StatEntry>(kFootyKey);
  seasonHistory_ = coder.decodeObjects<StatSeasonHistory>(kHistoryKey);
}

}  // namespace kelvray
