/*
 * Keeps a statistic's number in a variant whose alternative is fixed by the kind's constructor,
 * and converts on the way in and out. The setters and initWithCoder write into the held
 * alternative without switching it, so an entry keeps the width it was built with. Loading
 * therefore takes two steps in order: makeForClass builds the kind from its class name, then
 * initWithCoder fills it. The toValueString overrides only format what the readers return.
 */
#include "model/career/StatEntry.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "platform/Console.h"

namespace kelvray {

namespace {

// A double cut toward zero into an integer type, held at the type's limits
// (NaN reads 0) so that no value a save can hold is undefined to convert.
template <class Int>
Int cutToward0(double value) {
  // NaN fails both comparisons below and would reach the cast, so it is caught first.
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  // The 64-bit maximum has no exact double and becomes 2^63, one more than the type holds; >=
  // keeps that value from the cast too.
  if (value >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}

// "<name> (<amount>)" of a record, "not applicable" while there is none.
std::string recordText(const std::optional<std::string>& holder, std::int64_t value, const std::string& amount) {
  // The value decides, not the holder: a named holder with 0 still reads as not applicable.
  if (value == 0) return LanguageHelper::get("Misc_NotApplicable");
  return holder.value_or("(null)") + " (" + amount + ")";
}

using Maker = std::function<std::unique_ptr<StatEntry>()>;

template <class Kind>
std::pair<const std::string, Maker> kind() {
  // The key is read from a throwaway instance, so the table cannot drift from the name the kind is
  // saved under.
  return {Kind().archiveClassName(), [] { return std::make_unique<Kind>(); }};
}

const std::map<std::string, Maker>& makers() {
  static const std::map<std::string, Maker> table = {
      kind<StatEntry>(),          kind<StatEntryInt>(),        kind<StatEntryLongLong>(),
      kind<StatEntryCurrency>(),  kind<StatEntryStringCurrency>(), kind<StatEntryStringInt>(),
      kind<StatEntryDouble>(),    kind<StatEntryPercent>()};
  return table;
}

}  // namespace

StatEntry::StatEntry(Width width) {
  switch (width) {
    case Width::Int32:
      value_ = std::int32_t{0};
      break;
    case Width::Int64:
      value_ = std::int64_t{0};
      break;
    case Width::Double:
      value_ = 0.0;
      break;
  }
}

std::unique_ptr<StatEntry> StatEntry::makeForClass(const std::string& className) {
  const auto it = makers().find(className);
  return it == makers().end() ? nullptr : it->second();
}

const std::vector<std::string>& StatEntry::kindClassNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    // The map is sorted by name, so the list comes out in that order whatever the order of the
    // table above.
    for (const auto& [name, maker] : makers())
      if (name != "StatEntry") out.push_back(name);
    return out;
  }();
  return names;
}

std::int64_t StatEntry::longLongValue() const {
  if (const double* d = std::get_if<double>(&value_)) return cutToward0<std::int64_t>(*d);
  return std::visit([](auto v) { return static_cast<std::int64_t>(v); }, value_);
}

std::int32_t StatEntry::intValue() const {
  // A double is held at the 32-bit limits while a wide integer wraps: 4294967301 reads as
  // 2147483647 from a double kind but as 5 from a 64-bit one.
  if (const double* d = std::get_if<double>(&value_)) return cutToward0<std::int32_t>(*d);
  // A 64-bit value read narrow keeps its low 32 bits, as a narrowing read
  // of a number always has.
  return static_cast<std::int32_t>(longLongValue());
}

double StatEntry::doubleValue() const {
  return std::visit([](auto v) { return static_cast<double>(v); }, value_);
}

void StatEntry::setValue(std::int64_t value) {
  std::visit(
      [value](auto& stored) {
        using Stored = std::decay_t<decltype(stored)>;
        // A 32-bit kind wraps here, 2147483648 becoming -2147483648; a double kind may lose the
        // last digits beyond 2^53.
        stored = static_cast<Stored>(value);
      },
      value_);
}

// Unlike setValue, this holds out-of-range input at the limits: for a 32-bit kind 3e9 is stored as
// 2147483647, and -3.9 as -3.
void StatEntry::setDoubleValue(double value) {
  if (double* d = std::get_if<double>(&value_)) {
    *d = value;
  } else if (std::holds_alternative<std::int32_t>(value_)) {
    // cutToward0 returns exactly the held type, so the assignment leaves the variant on the same
    // alternative.
    value_ = cutToward0<std::int32_t>(value);
  } else {
    value_ = cutToward0<std::int64_t>(value);
  }
}

void StatEntry::setStr(std::optional<std::string> str, std::int64_t value) {
  str_ = std::move(str);
  setValue(value);
}

void StatEntry::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeInt32(Helper::toPersistKey(*this, 0), statType_);
  coder.encodeString(Helper::toPersistKey(*this, 1), str_);
  const std::string valueKey = Helper::toPersistKey(*this, 2);
  // The number is written at the width it is held in. initWithCoder picks its decode call by the
  // same test, so the two chains must change together.
  std::visit(
      [&](auto v) {
        using Stored = decltype(v);
        if constexpr (std::is_same_v<Stored, std::int32_t>) {
          coder.encodeInt32(valueKey, v);
        } else if constexpr (std::is_same_v<Stored, std::int64_t>) {
          coder.encodeInt64(valueKey, v);
        } else {
          coder.encodeDouble(valueKey, v);
        }
      },
      value_);
}

void StatEntry::initWithCoder(const platform::KeyedUnarchiver& coder) {
  statType_ = coder.decodeInt32(Helper::toPersistKey(*this, 0));
  str_ = coder.decodeString(Helper::toPersistKey(*this, 1));
  const std::string valueKey = Helper::toPersistKey(*this, 2);
  // The width comes from this object, not from the archive, so the entry must already be of the
  // saved kind.
  std::visit(
      [&](auto& stored) {
        using Stored = std::decay_t<decltype(stored)>;
        if constexpr (std::is_same_v<Stored, std::int32_t>) {
          stored = coder.decodeInt32(valueKey);
        } else if constexpr (std::is_same_v<Stored, std::int64_t>) {
          stored = coder.decodeInt64(valueKey);
        } else {
          stored = coder.decodeDouble(valueKey);
        }
      },
      value_);
}

bool StatEntry::operator==(const StatEntry& other) const {
  // Several kinds share a width, so the class name is what tells a StatEntryCurrency of 5 from a
  // StatEntryLongLong of 5.
  return archiveClassName() == other.archiveClassName() && statType_ == other.statType_ && str_ == other.str_ &&
         value_ == other.value_;
}

std::string StatEntryInt::toValueString() const { return platform::format("%d", intValue()); }

std::string StatEntryLongLong::toValueString() const {
  return platform::format("%lld", static_cast<long long>(longLongValue()));
}

std::string StatEntryCurrency::toValueString() const { return Helper::commasToMoney(longLongValue()); }

std::string StatEntryStringCurrency::toValueString() const {
  return recordText(str(), longLongValue(), Helper::commasToMoney(longLongValue()));
}

std::string StatEntryStringInt::toValueString() const {
  return recordText(str(), intValue(), Helper::commasToLongLongNumber(intValue()));
}

std::string StatEntryDouble::toValueString() const { return platform::format("%.1f", doubleValue()); }

// The stored value is already in percent: 45.7, not 0.457, shows as 45.7%.
std::string StatEntryPercent::toValueString() const { return platform::format("%.1f%%", doubleValue()); }

}  // namespace kelvray
