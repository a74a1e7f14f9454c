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

std::string repeated(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(Utf8, ACutKeepsWholeCharactersAsAReaderSeesThem) {
  constexpr auto acute = "\u0301"sv;  // a combining mark
  const std::string thirtyAcutes = repeated(acute, kMaxCharacterExtras);
  const struct {
    std::string text;
    std::size_t limit;
    std::string kept;
  } cases[] = {
      {"England", 10, "England"},
      {"England", 3, "Eng"},
      {"", 3, ""},
      // Counted in characters, never bytes: no sequence is split.
      {"Жёлтый", 3, "Жёл"},
      {"\U0001F600\U0001F600", 1, "\U0001F600"},
      // A letter goes with its marks, or not at all.
      {"Cafe\u0301s", 4, "Caf"},
      {"Cafe\u0301s", 5, "Cafe\u0301"},
      {"xa\u0308\u0301b", 3, "x"},
      // Emoji joined into one, a skin tone, a flag's two letters, a tag
      // sequence, a Hangul syllable in its parts.
      {"ab\U0001F468\u200D\U0001F469\u200D\U0001F467", 4, "ab"},
      {"ab\U0001F44D\U0001F3FD", 3, "ab"},
      {"\U0001F1EC\U0001F1E7\U0001F1EB\U0001F1F7", 3, "\U0001F1EC\U0001F1E7"},
      {"x\U0001F3F4\U000E0067\U000E0062\U000E007F", 3, "x"},
      {"x\u1100\u1161\u11A8", 3, "x"},
      // A letter alone longer than the limit keeps what fits.
      {"a\u0301\u0301\u0301", 2, "a\u0301"},
      // A letter piled with marks keeps the most any text needs; what
      // follows it is kept as usual.
      {"a" + repeated(acute, 100'000), 300, "a" + thirtyAcutes},
      {"a" + repeated(acute, 1'000) + "bc", 300, "a" + thirtyAcutes + "bc"},
      {"a" + repeated(acute, 1'000) + "bc", 31, "a" + thirtyAcutes},
      {repeated("e\u0301", 200), 301, repeated("e\u0301", 150)},
  };
  for (const auto& c : cases) EXPECT_EQ(cutUtf8ToCharacters(c.text, c.limit), c.kept) << shown(c.text) << " to " << c.limit;
}

// Every cut of a text of mixed scripts, against the text written out one
// character at a time: the most whole characters that fit, never part of
// one, so what is dropped never opens with a mark.
TEST(Utf8, EveryCutEndsWhereACharacterBegins) {
  const std::vector<std::string> characters = {
      "N", "e\u0301", "e\u0300", " ",                                         // Latin, decomposed
      "\u0928", "\u092E", "\u0938\u094D", "\u0924\u0947", " ",                // Devanagari
      "\U0001F469\U0001F3FD\u200D\U0001F4BB", " ",                            // an emoji sequence
      "\u0627\u064E", "\u0644\u0652", " ",                                    // Arabic with vowels
      "\u1109\u1173\u11AF", " ",                                              // a Hangul syllable in parts
      "\U0001F1EF\U0001F1F5", "\U0001F1F0\U0001F1F7", " ",                    // two flags
      "x\uFE0F\u20DD",                                                        // a variation and an enclosing mark
  };
  std::string text;
  for (const std::string& character : characters) text += character;
  const auto codePoints = [](const std::string& piece) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < piece.size(); ++count) decodeUtf8OrReplacement(piece, at);
    return count;
  };
  for (std::size_t limit = 0; limit <= codePoints(text) + 1; ++limit) {
    std::string expected;
    std::size_t used = 0;
    for (const std::string& character : characters) {
      if (used + codePoints(character) > limit) break;
      expected += character;
      used += codePoints(character);
    }
    EXPECT_EQ(cutUtf8ToCharacters(text, limit), expected) << limit;
  }
}

}  // namespace
}  // namespace kelvray
