/*
 * Reads a Value as any number kind and compares Values exactly. asInt64 and asDouble call each
 * other without looping: each returns its own kinds straight from the variant and passes on the
 * rest, so a string asked for a double goes through asInt64 and reads as 0.
 */
#include "platform/Value.h"

#include <bit>
#include <cmath>
#include <limits>

namespace kelvray::platform {

bool Value::isNumber() const {
  switch (kind()) {
    case Kind::Bool:
    case Kind::Int32:
    case Kind::Int64:
    case Kind::Float:
    case Kind::Double:
      return true;
    default:
      return false;
  }
}

bool Value::asBool() const {
  switch (kind()) {
    // Tested as a double because truncation would turn 0.5 into false. NaN reads as true here,
    // though asInt64 gives 0 for it.
    case Kind::Float:
    case Kind::Double:
      return asDouble() != 0.0;
    default:
      return asInt64() != 0;
  }
}

std::int64_t Value::asInt64() const {
  switch (kind()) {
    case Kind::Bool: return std::get<bool>(v_) ? 1 : 0;
    case Kind::Int32: return std::get<std::int32_t>(v_);
    case Kind::Int64: return std::get<std::int64_t>(v_);
    case Kind::Float:
    case Kind::Double: {
      // Saturate rather than hit undefined behaviour on huge or NaN values.
      const double d = asDouble();
      if (std::isnan(d)) return 0;
      // This literal rounds to 2^63 as a double, so >= catches the first value that no longer fits
      // the cast below.
      if (d >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
      if (d <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
      return static_cast<std::int64_t>(d);
    }
    default: return 0;
  }
}

double Value::asDouble() const {
  switch (kind()) {
    case Kind::Float: return std::get<float>(v_);
    case Kind::Double: return std::get<double>(v_);
    default: return static_cast<double>(asInt64());
  }
}

bool Value::operator==(const Value& other) const {
  // Floats compare by their bits: a saved value must come back identical,
  // NaN included.
  if (kind() == Kind::Float && other.kind() == Kind::Float)
    return std::bit_cast<std::uint32_t>(std::get<float>(v_)) ==
           std::bit_cast<std::uint32_t>(std::get<float>(other.v_));
  if (kind() == Kind::Double && other.kind() == Kind::Double)
    return std::bit_cast<std::uint64_t>(std::get<double>(v_)) ==
           std::bit_cast<std::uint64_t>(std::get<double>(other.v_));
  // Kinds must match too: int32 1 and int64 1 differ. Containers compare their items through this
  // operator again.
  return v_ == other.v_;
}

}  // namespace kelvray::platform
