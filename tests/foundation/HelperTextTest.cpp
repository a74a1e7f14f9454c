/*
 * Checks Helper's text, colour and pixel functions, and SortHelper's string order, mostly against
 * tables of inputs and expected results. The fixture writes a four-entry English table under a
 * scoped root and selects it, so functions that look up words read those entries and not the
 * shipped text. The checks use EXPECT, so a failing row doesn't hide the rows after it, and the
 * streamed value says which row failed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/SortHelper.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

using Style = StyledText::Style;
using TextRun = StyledText::Run;

class HelperTextTest : public ::testing::Test {
 protected:
  HelperTextTest() {
    const auto folder = scoped.root / "bundle" / "en.lproj";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the language is selected below. Keys left out on purpose, such as Misc_PlrPosSmlMG,
    // let a test see the fallback.
    std::ofstream(folder / "Localizable.strings") << "\"Misc_And\" = \"and\";\n"
                                                     "\"Misc_PlrPosLrgGK\" = \"Goalkeeper\";\n"
                                                     "\"Misc_PlrPosSmlAT\" = \"ST\";\n"
                                                     "\"Month_01\" = \"January\";\n";
    // Has to come after the folder exists: selecting a language without a folder leaves lookups
    // empty.
    LanguageHelper::setLanguage(GameLanguage::English);
  }

  // As a member it is ready before the constructor body uses its root, and it lasts until the test
  // ends.
  testing::ScopedPlatform scoped;
};

// The pairs are tried in a fixed order, not by position in the name: "Arsenal" turns its lowercase
// a into e although an e stands earlier, and "Lions" changes i before o. One letter changes at
// most, so "Boro" keeps its last o. Capitals don't count: "Inter" changes its e, and "Fc" stays as
// it is.
TEST_F(HelperTextTest, MixUpSwapsTheFirstVowelOfTheFirstPairThatApplies) {
  const std::pair<const char*, const char*> cases[] = {
      {"Arsenal", "Arsenel"}, {"Bury", "Bvry"}, {"Fc", "Fc"},    {"Inter", "Intar"},
      {"Lions", "Loons"},     {"Boro", "Biro"}, {"", ""},        {"Müller", "Müllar"},
  };
  for (const auto& [name, mixed] : cases) EXPECT_EQ(Helper::mixUpString(name), mixed) << name;
}

// Letters outside the list pass through: É folds but Ê doesn't, though lowercase ê does. A fold
// may change the length, as ß becomes "ss", and a byte that is not UTF-8 is kept.
TEST_F(HelperTextTest, NonASCIIConvertFoldsTheListedLettersOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"Müller", "Muller"},
      {"Strauß", "Strauss"},
      {"Ê", "Ê"},
      {"Çaykur Rizespor", "Caykur Rizespor"},
      {"Atlético Málaga", "Atletico Malaga"},
      {"O\u2019Neill", "O'Neill"},
      {"Újpest Győr", "Ujpest Gyor"},
      {"ÖÓØÍÜÚÇÈÉÁÅÑ", "OOOIUUCEEAAN"},
      {"áæåàâãä òõóöôø éêëè íîï úü ý ð š ç ñ", "aaaaaaa oooooo eeee iii uu y d s c n"},
      {"bad \xFF byte", "bad \xFF byte"},
  };
  for (const auto& [text, folded] : cases) EXPECT_EQ(Helper::nonASCIIConvert(text), folded) << text;
}

// Reversing byte by byte would break ü (two bytes) and U+1F600 (four bytes). A stray 0xFF counts
// as one character, so it keeps its place between x and y.
TEST_F(HelperTextTest, ReverseKeepsCharactersWhole) {
  const std::pair<const char*, const char*> cases[] = {
      {"abc", "cba"}, {"", ""}, {"Müller", "rellüM"}, {"a\U0001F600b", "b\U0001F600a"}, {"x\xFFy", "y\xFFx"},
  };
  for (const auto& [text, reversed] : cases) EXPECT_EQ(Helper::reverseString(text), reversed) << text;
}

TEST_F(HelperTextTest, ListsJoinWithCommasAndTheConjunction) {
  struct Case {
    std::vector<std::string> items;
    bool conjunction;
    bool sort;
    const char* text;
  };
  // The conjunction replaces the last comma, so two items have no comma at all. Duplicates stay,
  // and without the sort flag so does the given order.
  const Case cases[] = {
      {{}, true, false, ""},
      {{"A"}, true, false, "A"},
      {{"A", "B"}, true, false, "A and B"},
      {{"A", "B", "C"}, true, false, "A, B and C"},
      {{"A", "B", "C"}, false, false, "A, B, C"},
      {{"A", "B", "A"}, true, false, "A, B and A"},
      {{"c", "B", "a"}, false, true, "B, a, c"},
  };
  for (const Case& c : cases) EXPECT_EQ(Helper::arrayToStringList(c.items, c.conjunction, c.sort), c.text) << c.text;
  // The order follows the bytes, not a dictionary: capitals come before lowercase, and Á comes
  // last because its UTF-8 form starts with 0xC3, above all ASCII.
  EXPECT_EQ(SortHelper::sortStringsAlphabetically({"b", "Á", "B", "a"}), (std::vector<std::string>{"B", "a", "b", "Á"}));
}

TEST_F(HelperTextTest, ValidURLsAreHttpOrHttpsWithAHost) {
  const std::pair<const char*, bool> cases[] = {
      {"https://example.com/gamedata/x.txt", true},
      {"http://example.com", true},
      {"HTTPS://Example.com:8443/a?b=c#d", true},
      {"http://user@127.0.0.1:80/", true},
      {"http://[::1]:8080/", true},
      {"ftp://example.com/file", false},
      {"https:///path", false},
      {"https://:80/", false},
      {"https://host:8x/", false},
      {"example.com", false},
      {"https://exa mple.com", false},
      {"", false},
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(Helper::isValidURL(text), valid) << text;
}

TEST_F(HelperTextTest, RolesHaveColoursAndNamesOnlyInRange) {
  const std::uint32_t colours[] = {0xC9D235FF, 0x3A9B64FF, 0x3A9B64FF, 0x3A9B64FF, 0x3A589BFF,
                                   0x3A589BFF, 0x3A589BFF, 0xBC3C3CFF, 0xA446DBFF};
  // The role is the index into the nine colours; roles 1 to 3 share one, as do 4 to 6.
  for (int role = 0; role <= 8; ++role) EXPECT_EQ(Helper::getColourForRole(role), colours[role]) << role;
  EXPECT_EQ(Helper::getColourForRole(9), std::nullopt);
  EXPECT_EQ(Helper::getColourForRole(-1), std::nullopt);
  EXPECT_EQ(Helper::positionToString(0), "Goalkeeper");
  EXPECT_EQ(Helper::positionToStringShort(7), "ST");
  // Role 8 is in range, so it gives a string even without a table entry; nullopt is kept for roles
  // out of range, as with 9 below.
  EXPECT_EQ(Helper::positionToStringShort(8), "Misc_PlrPosSmlMG") << "a missing text shows its key";
  EXPECT_EQ(Helper::positionToString(9), std::nullopt);
  // The argument counts from 0 and the key from 1, so 0 reads Month_01.
  EXPECT_EQ(Helper::getMonthName(0), "January");
}

TEST_F(HelperTextTest, MoneyColoursAndStarImages) {
  EXPECT_EQ(Helper::getColourForMoneyVal(1), 0x2EB82EFFu);
  EXPECT_EQ(Helper::getColourForMoneyVal(0), 0xFFFFFFE6u);
  // INT64_MIN has no positive counterpart, so code that negated the amount to test its sign would
  // overflow here.
  EXPECT_EQ(Helper::getColourForMoneyVal(INT64_MIN), 0xFF6666FFu);
  // Both edges of the bands are tested, since a band includes its upper end: 30 is still StarRep1
  // and 31 is StarRep2. The bands are not equally wide: 31 to 50 spans twenty values, 71 to 80
  // only ten.
  const std::pair<int, const char*> stars[] = {
      {-5, "StarRep0"}, {10, "StarRep0"}, {11, "StarRep1"}, {30, "StarRep1"}, {31, "StarRep2"}, {50, "StarRep2"},
      {51, "StarRep3"}, {70, "StarRep3"}, {71, "StarRep4"}, {80, "StarRep4"}, {81, "StarRep5"}, {90, "StarRep5"},
      {91, "StarRep6"}, {100, "StarRep6"},
  };
  for (const auto& [reputation, image] : stars) EXPECT_EQ(Helper::getStarImage(reputation), image) << reputation;
  // 0.25 and 0.5 belong to the band below them, but 0.75 to the band above. These three are exact
  // in binary, so the comparisons test the edge itself and not a rounding error.
  const std::pair<float, std::uint32_t> percent[] = {
      {0.25f, 0xFF5147FF}, {0.26f, 0xFF9500FF}, {0.5f, 0xFF9500FF}, {0.74f, 0xFDFD96FF}, {0.75f, 0x44D362FF}};
  for (const auto& [fraction, colour] : percent) EXPECT_EQ(Helper::getPercentColour(fraction), colour) << fraction;
}

TEST_F(HelperTextTest, ColourNumbersConvertBothWays) {
  // Red is the highest byte and alpha the lowest: 0x2E is 46, 0xB8 is 184 and 0x80 is 128. The hex
  // string below leaves alpha out.
  const Colour green = Helper::colourFromRGBA(0x2EB82E80);
  EXPECT_FLOAT_EQ(green.r, 46 / 255.0f);
  EXPECT_FLOAT_EQ(green.g, 184 / 255.0f);
  EXPECT_FLOAT_EQ(green.a, 128 / 255.0f);
  EXPECT_EQ(Helper::hexStringFromColor(green), "2EB82E");
  EXPECT_EQ(Helper::colourFromRGB(0xC9D235).a, 1.0f);
  EXPECT_EQ(Helper::getColourCode(Helper::colourFromRGB(0xC9D235)), 0xC9D235u);
  // Channels are clamped before scaling, so 1.2 gives FF and -0.1 gives 00. 0.5 * 255 is 127.5,
  // which rounds up to 128, or 80 in hex.
  EXPECT_EQ(Helper::hexStringFromColor(Colour{1.2f, -0.1f, 0.5f, 1}), "FF0080");
}

TEST_F(HelperTextTest, PixelsAreReadFromTightRowsWithinBounds) {
  // 2 x 2: red, green / blue, half-transparent white.
  const std::vector<std::uint8_t> image = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0};
  // The arguments after the buffer are width, height, x and y. Pixel (0, 1) starts at byte (1 * 2
  // + 0) * 4 = 8, the blue one.
  EXPECT_EQ(Helper::getPixel(image, 2, 2, 0, 1), (Colour{0, 0, 1, 1}));
  EXPECT_EQ(Helper::getPixel(image, 2, 2, 1, 0), (Colour{0, 1, 0, 1}));
  EXPECT_FALSE(Helper::getPixelAlpha(image, 2, 2, 1, 1));
  EXPECT_TRUE(Helper::getPixelAlpha(image, 2, 2, 0, 0));
  // x needs its own bounds check: (2, 0) works out to byte 8, which lies inside the buffer but
  // belongs to the next row.
  EXPECT_EQ(Helper::getPixel(image, 2, 2, 2, 0), std::nullopt);
  EXPECT_EQ(Helper::getPixel(image, 2, 2, 0, -1), std::nullopt);
  // A 3 x 2 image needs 24 bytes and the buffer has 16; pixel (2, 1) would start at byte 20.
  EXPECT_EQ(Helper::getPixel(image, 3, 2, 2, 1), std::nullopt) << "buffer shorter than the size says";
}

TEST_F(HelperTextTest, HighlightSplitsTheTextIntoThreeRangesAtMost) {
  constexpr std::uint32_t N = 0xFFFFFFE6, H = 0xFFFF00FF;
  struct Case {
    const char* text;
    const char* word;
    std::vector<TextRun> runs;
  };
  // Runs hold start, length, style, colour and font size change. They cover the text without gaps,
  // and an empty run is left out, so a word at either end gives two runs. An empty word highlights
  // nothing.
  const Case cases[] = {
      {"Sign Bob now", "Bob", {{0, 5, Style::Main, N, {}}, {5, 3, Style::Highlight, H, {}}, {8, 4, Style::Main, N, {}}}},
      {"Bob signs", "Bob", {{0, 3, Style::Highlight, H, {}}, {3, 6, Style::Main, N, {}}}},
      {"Sign Bob", "Bob", {{0, 5, Style::Main, N, {}}, {5, 3, Style::Highlight, H, {}}}},
      {"Sign Al", "Bob", {{0, 7, Style::Main, N, {}}}},
      {"Sign Al", "", {{0, 7, Style::Main, N, {}}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Helper::highlightWithAttribute(c.text, c.word, N, H).runs, c.runs) << c.text;
    // The font variant gives the same ranges but sets the size change to 0 where the other leaves
    // it empty. It also takes the main colour before the word.
    std::vector<TextRun> withFonts = c.runs;
    for (TextRun& run : withFonts) run.fontSizeDelta = 0;
    EXPECT_EQ(Helper::highlightWithAttributeFont(c.text, N, c.word, H).runs, withFonts) << c.text;
  }
}

TEST_F(HelperTextTest, ReputationShowsTheValueCutToOneDecimal) {
  // The cut works on the decimal value, not the stored one: 16.3f is held just below 16.3 and
  // still shows "16.3". Nothing rounds up, so 99.99 never appears as 100.
  const std::pair<float, const char*> cases[] = {
      {75.38f, "75.3"}, {75.96f, "75.9"}, {99.99f, "99.9"}, {75.3f, "75.3"}, {16.3f, "16.3"},
      {16.2999999f, "16.3"}, {88.1f, "88.1"}, {60.0f, "60.0"}, {0.04f, "0.0"}, {100.0f, "100.0"},
  };
  for (const auto& [reputation, text] : cases) EXPECT_EQ(Helper::getReputationAttributedString(reputation).text, text);

  const StyledText styled = Helper::getReputationAttributedString(75.38f);
  EXPECT_EQ(styled.runs, (std::vector<TextRun>{{0, 2, Style::Main, 0xFFFFFFE6, 0}, {3, 1, Style::Fraction, 0xFFFFFFB6, -3}}))
      << "the point itself takes no run";
  // The last two arguments replace the default colours. With one digit before the point, the
  // fraction starts at 2 instead of 3.
  EXPECT_EQ(Helper::getReputationAttributedString(5.5f, 1, 2).runs,
            (std::vector<TextRun>{{0, 1, Style::Main, 1, 0}, {2, 1, Style::Fraction, 2, -3}}));
}

TEST_F(HelperTextTest, PercentRoundsOrCutsAndShrinksEverythingAfterThePoint) {
  struct Case {
    float value;
    bool round;
    bool sign;
    const char* text;
  };
  const Case cases[] = {
      {16.3f, true, true, "16.3%"},
      {16.3f, false, true, "16.2%"},  // cut: 16.3f is held as 16.2999992
      {50.0f, false, false, "50.0"},
      {66.66f, true, false, "66.7"},
      {66.66f, false, false, "66.6"},
  };
  for (const Case& c : cases) EXPECT_EQ(Helper::getPercentAttributedString(c.value, c.round, c.sign).text, c.text);
  // The second run covers "3%", so the sign shrinks with the fraction. The size change is -2 here,
  // against -3 for reputation.
  EXPECT_EQ(Helper::getPercentAttributedString(16.3f, true, true).runs,
            (std::vector<TextRun>{{0, 2, Style::Main, 0xFFFFFFE6, 0}, {3, 2, Style::Fraction, 0xFFFFFFB6, -2}}));
  EXPECT_EQ(Helper::getExpAttributedString(12345.67, 1, 2).text, "12,345.7");
}

}  // namespace
}  // namespace kelvray
