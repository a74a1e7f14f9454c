/*
 * Checks the binary coding of Value and the sealed container around it. One sample value feeds all
 * three tests: it is encoded and decoded back, cut short at every length, and sealed and then
 * damaged. A failed decode gives an empty result and, if the caller passed a string for it, an
 * error text.
 */
#include "platform/ValueCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kelvray::platform {
namespace {

// Picks values that a careless codec would spoil, such as the smallest integers, negative zero, a
// NaN, non-ASCII text and a zero byte inside data.
Value everyKind() {
  Object nested{"Team", {{"Team.reputation", Value(72.35f)}, {"Team.name", Value("Harbour Athletic")}}};
  return Value(Dictionary{
      {"nil", Value()},
      {"flag", Value(true)},
      {"int32", Value(std::numeric_limits<std::int32_t>::min())},
      {"int64", Value(std::numeric_limits<std::int64_t>::min())},
      {"float", Value(-0.0f)},
      {"nan", Value(std::nanf("0x2a"))},
      {"double", Value(0.1)},
      {"text", Value("caf\xC3\xA9 | <>")},
      {"data", Value(Bytes{0, 255, 7})},
      {"date", Value(Date{1'700'000'000.5})},
      {"array", Value(Array{Value(1), Value(), Value(nested)})},
      {"byNumber", Value(NumberDictionary{{-3, Value("a")}, {28, Value(std::int64_t{9'999'999'999})}})},
      {"object", Value(nested)},
  });
}

TEST(ValueCodecTest, EveryKindComesBackBitExact) {
  const Value original = everyKind();
  Bytes bytes;
  encodeValue(original, bytes);
  std::string error;
  const auto decoded = decodeValue(bytes.data(), bytes.size(), &error);
  ASSERT_TRUE(decoded) << error;
  // The sample holds a NaN, which ordinary float comparison calls unequal to itself, so this holds
  // only if Value compares floats in another way.
  EXPECT_EQ(*decoded, original);
  EXPECT_EQ(decoded->dictionary()->at("int32").kind(), Value::Kind::Int32);
  // Ordinary comparison takes -0.0 and 0.0 as equal, so the sign is checked on its own.
  EXPECT_TRUE(std::signbit(decoded->dictionary()->at("float").asFloat()));
}

TEST(ValueCodecTest, DamagedBytesAreRejectedNeverTrusted) {
  Bytes bytes;
  encodeValue(everyKind(), bytes);
  // Every truncation is an error, not a crash or a partial value.
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::string error;
    EXPECT_FALSE(decodeValue(bytes.data(), n, &error)) << "prefix of " << n << " bytes";
    EXPECT_FALSE(error.empty());
  }
  // A count far beyond the data must not make us allocate it.
  const Bytes hugeArray = {static_cast<std::uint8_t>(Value::Kind::Array), 0xFF, 0xFF, 0xFF, 0x7F};
  EXPECT_FALSE(decodeValue(hugeArray.data(), hugeArray.size(), nullptr));
  // Nesting deeper than any save could hold is refused.
  Bytes deep(10'000, static_cast<std::uint8_t>(Value::Kind::Array));
  EXPECT_FALSE(decodeValue(deep.data(), deep.size(), nullptr));
}

TEST(ValueCodecTest, ContainerDetectsAnyChangedByte) {
  const Bytes sealed = sealContainer("KVS1", everyKind());
  ASSERT_TRUE(openContainer("KVS1", sealed, nullptr));
  std::string error;
  EXPECT_FALSE(openContainer("KCH1", sealed, &error));
  EXPECT_EQ(error, "not a file of this kind");
  // Flips one bit in bytes 0, 7, 14 and so on, each time in a new copy, so every attempt has
  // exactly one change.
  for (size_t i = 0; i < sealed.size(); i += 7) {
    Bytes damaged = sealed;
    damaged[i] ^= 0x10;
    EXPECT_FALSE(openContainer("KVS1", damaged, nullptr)) << "byte " << i;
  }
}

}  // namespace
}  // namespace kelvray::platform
