#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/Clock.h"

namespace kelvray::platform {

class Value;
using Bytes = std::vector<std::uint8_t>;
using Array = std::vector<Value>;
using Dictionary = std::map<std::string, Value>;
using NumberDictionary = std::map<std::int64_t, Value>;

// An archived object: its class name and its fields by key.
struct Object {
  std::string className;
  Dictionary fields;
  // Defaulted below, once Value is complete: comparing the fields needs the
  // map's element type whole, and Clang checks that where the default stands.
  bool operator==(const Object&) const;
};

// A typed value as the defaults store and the keyed archive hold it. Widths
// are kept (an int32 stays an int32, a float keeps its exact bits) so that a
// saved career comes back exactly as it was written.
class Value {
 public:
  enum class Kind : std::uint8_t {
    Nil, Bool, Int32, Int64, Float, Double, String, Data, Date, Array, Dictionary, NumberDictionary, Object
  };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool v) : v_(v) {}
  Value(std::int32_t v) : v_(v) {}
  Value(std::int64_t v) : v_(v) {}
  Value(float v) : v_(v) {}
  Value(double v) : v_(v) {}
  Value(const char* v) : v_(std::string(v)) {}
  Value(std::string v) : v_(std::move(v)) {}
  Value(Bytes v) : v_(std::move(v)) {}
  Value(platform::Date v) : v_(v) {}
  Value(platform::Array v) : v_(std::move(v)) {}
  Value(platform::Dictionary v) : v_(std::move(v)) {}
  Value(platform::NumberDictionary v) : v_(std::move(v)) {}
  Value(platform::Object v) : v_(std::move(v)) {}

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool isNil() const { return kind() == Kind::Nil; }
  bool isNumber() const;  // bool, int32, int64, float or double

  // Number reads coerce between the number kinds, as the platform store
  // did; anything else reads as 0 / false.
  bool asBool() const;
  std::int64_t asInt64() const;
  std::int32_t asInt32() const { return static_cast<std::int32_t>(asInt64()); }
  double asDouble() const;
  float asFloat() const { return kind() == Kind::Float ? std::get<float>(v_) : static_cast<float>(asDouble()); }

  // Typed access; nullptr when the value is of another kind.
  const std::string* string() const { return std::get_if<std::string>(&v_); }
  const Bytes* data() const { return std::get_if<Bytes>(&v_); }
  const platform::Date* date() const { return std::get_if<platform::Date>(&v_); }
  const platform::Array* array() const { return std::get_if<platform::Array>(&v_); }
  const platform::Dictionary* dictionary() const { return std::get_if<platform::Dictionary>(&v_); }
  const platform::NumberDictionary* numberDictionary() const { return std::get_if<platform::NumberDictionary>(&v_); }
  const platform::Object* object() const { return std::get_if<platform::Object>(&v_); }
  platform::Object* object() { return std::get_if<platform::Object>(&v_); }

  bool operator==(const Value& other) const;

 private:
  std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, Bytes,
               platform::Date, platform::Array, platform::Dictionary, platform::NumberDictionary,
               platform::Object>
      v_;
};

inline bool Object::operator==(const Object&) const = default;

}  // namespace kelvray::platform
