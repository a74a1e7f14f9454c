#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/career/StatType.h"
#include "platform/KeyedArchive.h"

namespace kelvray {

// One of the club's statistics: its type, a text (the holder's name for a
// record) and a number. The kinds differ only in the width of the number and
// how it is shown; each kind is saved under its own class name, which is
// also the prefix of its archive keys ("StatEntryCurrency.0" ...).
//
// The base kind shows nothing and is never negative. The value can be read
// and set at any width whatever the kind: it is stored at the kind's width
// (an integer kind cuts a fraction toward zero, a 32-bit kind wraps).
class StatEntry : public platform::Archivable {
 public:
  StatEntry() : StatEntry(Width::Int64) {}
  ~StatEntry() override = default;

  // The kind of that class name (the base included), or nullptr: the hook
  // the unarchiver uses to rebuild each entry as its own kind.
  static std::unique_ptr<StatEntry> makeForClass(const std::string& className);
  // The class names of the kinds below the base, for the allowed-class list.
  static const std::vector<std::string>& kindClassNames();

  StatType statType() const { return statType_; }
  void setStatType(StatType type) { statType_ = type; }
  const std::optional<std::string>& str() const { return str_; }

  std::int32_t intValue() const;
  std::int64_t longLongValue() const;
  double doubleValue() const;
  void setValue(std::int64_t value);
  void setDoubleValue(double value);
  // A new record: the holder's name and the value.
  void setStr(std::optional<std::string> str, std::int64_t value);
  void setStr(std::optional<std::string> str) { str_ = std::move(str); }

  // The value as the statistics screen shows it.
  virtual std::string toValueString() const { return ""; }
  virtual bool isNegative() const { return false; }

  std::string archiveClassName() const override { return "StatEntry"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const final;
  void initWithCoder(const platform::KeyedUnarchiver& coder) final;

  bool operator==(const StatEntry& other) const;

 protected:
  enum class Width { Int32, Int64, Double };
  explicit StatEntry(Width width);

  bool isBelowZero() const { return doubleValue() < 0; }

 private:
  using Number = std::variant<std::int32_t, std::int64_t, double>;

  StatType statType_ = 0;
  std::optional<std::string> str_;
  Number value_;
};

// "%d".
class StatEntryInt final : public StatEntry {
 public:
  StatEntryInt() : StatEntry(Width::Int32) {}
  std::string archiveClassName() const override { return "StatEntryInt"; }
  std::string toValueString() const override;
  bool isNegative() const override { return isBelowZero(); }
};

// "%lld".
class StatEntryLongLong final : public StatEntry {
 public:
  StatEntryLongLong() : StatEntry(Width::Int64) {}
  std::string archiveClassName() const override { return "StatEntryLongLong"; }
  std::string toValueString() const override;
  bool isNegative() const override { return isBelowZero(); }
};

// Money with thousands separators (and the currency symbol when shown).
class StatEntryCurrency final : public StatEntry {
 public:
  StatEntryCurrency() : StatEntry(Width::Int64) {}
  std::string archiveClassName() const override { return "StatEntryCurrency"; }
  std::string toValueString() const override;
  bool isNegative() const override { return isBelowZero(); }
};

// A record in money: "<name> (<money>)", or "not applicable" while it is 0.
class StatEntryStringCurrency final : public StatEntry {
 public:
  StatEntryStringCurrency() : StatEntry(Width::Int64) {}
  std::string archiveClassName() const override { return "StatEntryStringCurrency"; }
  std::string toValueString() const override;
  bool isNegative() const override { return isBelowZero(); }
};

// A record in a count: "<name> (<count>)", or "not applicable" while it is 0.
class StatEntryStringInt final : public StatEntry {
 public:
  StatEntryStringInt() : StatEntry(Width::Int32) {}
  std::string archiveClassName() const override { return "StatEntryStringInt"; }
  std::string toValueString() const override;
  bool isNegative() const override { return isBelowZero(); }
};

// "%.1f".
class StatEntryDouble final : public StatEntry {
 public:
  StatEntryDouble() : StatEntry(Width::Double) {}
  std::string archiveClassName() const override { return "StatEntryDouble"; }
  std::string toValueString() const override;
  bool isNegative() const override { return isBelowZero(); }
};

// One decimal and a percent sign: "45.7%".
class StatEntryPercent final : public StatEntry {
 public:
  StatEntryPercent() : StatEntry(Width::Double) {}
  std::string archiveClassName() const override { return "StatEntryPercent"; }
  std::string toValueString() const override;
  bool isNegative() const override { return isBelowZero(); }
};

}  // namespace kelvray
