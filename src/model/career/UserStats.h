#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/career/StatEntry.h"
#include "model/career/StatSeasonHistory.h"
#include "model/career/StatType.h"
#include "model/world/GameComponent.h"

namespace kelvray {

// The club's all-time statistics and its record of past seasons. Other
// components and screens add to them as things happen; nothing is worked out
// again from history and nothing resets at a season start.
class UserStats : public GameComponent {
 public:
  using Entries = std::vector<std::unique_ptr<StatEntry>>;

  // No statistics until newGame.
  UserStats() = default;

  // The live list of a group in type order; nullptr for any other group.
  Entries* getGroup(std::int32_t group);
  const Entries* getGroup(std::int32_t group) const;
  // The football group, then the money group.
  std::vector<StatEntry*> getAllStats() const;

  // The first entry of the type, whatever its kind; nullptr when none.
  StatEntry* findEntry(StatType type) const;
  // Named for what the caller expects; none of them checks the kind.
  StatEntry* getIntEntry(StatType type) const { return findEntry(type); }
  StatEntry* getLongLongEntry(StatType type) const { return findEntry(type); }
  StatEntry* getCurrencyEntry(StatType type) const { return findEntry(type); }
  StatEntry* getStringCurrencyEntry(StatType type) const { return findEntry(type); }
  StatEntry* getStringIntEntry(StatType type) const { return findEntry(type); }
  StatEntry* getDoubleEntry(StatType type) const { return findEntry(type); }
  StatEntry* getPercentEntry(StatType type) const { return findEntry(type); }
  // The entry's value as a 32-bit integer; 0 when there is none.
  std::int32_t getInt(StatType type) const;

  // Add to the statistic of that type and of that kind only. With none, the
  // integer increments do nothing; the money one logs "STAT NOT FOUND".
  void incInt(StatType type, std::int32_t amount);
  void incLongLong(StatType type, std::int64_t amount);
  void incCurrency(StatType type, std::int64_t amount);

  // Set the value of the entry of that kind and type in the group, adding
  // it (with the text) first when the group has none. Nothing for an
  // unknown group.
  void initIntEntry(std::int32_t group, StatType type, std::int32_t value);
  void initLongLongEntry(std::int32_t group, StatType type, std::int64_t value);
  void initCurrencyEntry(std::int32_t group, StatType type, std::int64_t value);
  void initStringCurrencyEntry(std::int32_t group, StatType type, const std::string& str, std::int64_t value);
  void initStringIntEntry(std::int32_t group, StatType type, const std::string& str, std::int32_t value);

  void addSeasonHistory(StatSeasonHistory history);
  // Oldest first.
  const std::vector<std::unique_ptr<StatSeasonHistory>>& seasonHistory() const { return seasonHistory_; }

  // The text of the statistic's name key; nothing outside 0-36.
  static std::optional<std::string> getStatEntryDisplayName(StatType type);
  static const char* getStatEntryDisplayNameKey(StatType type);

  void newGame() override;
  void debug() const override;

  std::string archiveClassName() const override { return "UserStats"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;

 private:
  // The 37 statistics at zero, football first.
  void addEmpty();
  template <class Kind>
  StatEntry* findKind(StatType type) const;
  template <class Kind>
  StatEntry* initEntry(std::int32_t group, StatType type, std::optional<std::string> str);

  Entries footyStats_;
  Entries moneyStats_;
  std::vector<std::unique_ptr<StatSeasonHistory>> seasonHistory_;
};

}  // namespace kelvray
