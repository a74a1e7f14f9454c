#include "foundation/Utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvray {
namespace {

using namespace std::string_view_literals;

std::string shown(std::string_view bytes) { return ::testing::PrintToString(std::string(bytes)); }

TEST(Utf8, DecodesWellFormedSequencesAndNothingElse) {
  struct Case {
    std::string_view bytes;
    std::optional<char32_t> code;  // a length of bytes.size() when decoded
  };
  const Case cases[] = {
      {"A"sv, U'A'},
      {"\0"sv, 0},
      {"\xC2\x80"sv, 0x80},          // the smallest of each length
      {"\xE0\xA0\x80"sv, 0x800},
      {"\xF0\x90\x80\x80"sv, 0x10000},
      {"\xDF\xBF"sv, 0x7FF},         // the largest of each length
      {"\xEF\xBF\xBF"sv, 0xFFFF},
      {"\xF4\x8F\xBF\xBF"sv, 0x10FFFF},
      {"\xED\x9F\xBF"sv, 0xD7FF},    // either side of the surrogates
      {"\xEE\x80\x80"sv, 0xE000},
      {"\x80"sv, std::nullopt},      // a continuation with no start
      {"\xC0\x80"sv, std::nullopt},  // overlong forms
      {"\xC1\xBF"sv, std::nullopt},
      {"\xE0\x9F\xBF"sv, std::nullopt},
      {"\xF0\x8F\xBF\xBF"sv, std::nullopt},
      {"\xED\xA0\x80"sv, std::nullopt},  // surrogates
      {"\xED\xBF\xBF"sv, std::nullopt},
      {"\xF4\x90\x80\x80"sv, std::nullopt},  // past U+10FFFF
      {"\xF8\x88\x80\x80\x80"sv, std::nullopt},
      {"\xFF"sv, std::nullopt},
      {"\xE2\x82"sv, std::nullopt},      // cut short
      {"\xE2\x82" "A"sv, std::nullopt},  // a start where a continuation belongs
      {"\xF0\x9F\x98\xC3\xA9"sv, std::nullopt},
  };
  for (const Case& c : cases) {
    // Behind other text, so a sequence cut short is cut by the end of the text.
    const std::string text = "ab" + std::string(c.bytes);
    std::size_t at = 2;
    EXPECT_EQ(decodeUtf8(text, at), c.code) << shown(c.bytes);
    EXPECT_EQ(at, c.code ? text.size() : 2) << shown(c.bytes);
    EXPECT_EQ(isValidUtf8(text), c.code.has_value()) << shown(c.bytes);
  }
}

TEST(Utf8, AMalformedByteReadsAsOneReplacementCharacter) {
  const std::string text = "a\xE2\x82\xC3\xA9\x80\xF0\x9F\x98\x80";
  std::vector<char32_t> read;
  for (std::size_t at = 0; at < text.size();) read.push_back(decodeUtf8OrReplacement(text, at));
  EXPECT_EQ(read, (std::vector<char32_t>{U'a', 0xFFFD, 0xFFFD, 0xE9, 0xFFFD, 0x1F600}));
}

TEST(Utf8, EveryCharacterWritesAndReadsBack) {
  std::string text;
  for (char32_t code = 0; code <= 0x10FFFF; ++code) {
    if (code == 0xD800) code = 0xE000;
    text.clear();
    appendUtf8(text, code);
    const std::size_t expectedLength = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    ASSERT_EQ(text.size(), expectedLength) << std::hex << static_cast<std::uint32_t>(code);
    std::size_t at = 0;
    ASSERT_EQ(decodeUtf8(text, at), code) << std::hex << static_cast<std::uint32_t>(code);
  }
  for (const char32_t notACharacter : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}}) {
    text.clear();
    appendUtf8(text, notACharacter);
    EXPECT_EQ(text, "\xEF\xBF\xBD") << std::hex << static_cast<std::uint32_t>(notACharacter);
  }
}

}  // namespace
}  // namespace kelvray
