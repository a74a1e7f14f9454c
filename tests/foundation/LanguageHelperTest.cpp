/*
 * Checks how LanguageHelper selects a language table, looks texts up in it, fills their numbered
 * markers and compares tables. The fixture writes small tables into a scoped bundle and captures
 * the console; a test then calls setLanguage and reads through get. The selected language is
 * shared state, so tests that use get select one first. Tests that need no fixture use a second
 * suite name, because GoogleTest doesn't allow TEST and TEST_F in one suite.
 */
#include "foundation/LanguageHelper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "foundation/StringsFile.h"
#include "platform/Console.h"
#include "platform/Paths.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

using platform::Console;

// Collects console lines for the life of a test.
class ConsoleCapture {
 public:
  ConsoleCapture() {
    // The sink holds a pointer to this object, so the object must stay where it is until the
    // destructor puts the previous sink back.
    previous_ = Console::setSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~ConsoleCapture() { Console::setSink(std::move(previous_)); }

  // Matches part of a line, so tests needn't know the scoped folder's full path.
  bool contains(const std::string& part) const {
    for (const auto& line : lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> lines;

 private:
  Console::Sink previous_;
};

class LanguageHelperTest : public ::testing::Test {
 protected:
  // Only writes the file; the language still has to be selected. Binary mode keeps the bytes
  // exactly as given.
  void writeTable(const std::string& code, const std::string& contents) {
    const auto folder = scoped.root / "bundle" / (code + ".lproj");
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Localizable.strings", std::ios::binary) << contents;
  }

  // The three texts cover two markers, one marker used twice, and no marker but a UTF-8 letter and
  // escaped quotes.
  void writeEnglish() {
    writeTable("en",
               "/* fixture */\n"
               "\"Two\" = \"<0> beat <1>\";\n"
               "\"Twice\" = \"<0>, <0>!\";\n"
               "\"Plain\" = \"Caf\xC3\xA9 \\\"Quillwick\\\"\";\n");
  }

  testing::ScopedPlatform scoped;
  // Declared after scoped, so it is destroyed first and the old sink is back before the platform
  // goes.
  ConsoleCapture console;
};

TEST_F(LanguageHelperTest, FillsMarkersOneNumberAfterTheOther) {
  writeEnglish();
  LanguageHelper::setLanguage(GameLanguage::English);
  // Item n replaces each <n>, in rising order. With {"<1>", "B"} the first pass gives "<1> beat
  // <1>" and the second "B beat B". Items without a marker are ignored, markers without an item
  // stay, and an unknown key is filled like any text.
  const struct {
    std::string key;
    std::vector<std::string> items;
    std::string expected;
  } cases[] = {
      {"Two", {"A", "B"}, "A beat B"},
      {"Two", {"A"}, "A beat <1>"},
      {"Two", {}, "<0> beat <1>"},
      {"Two", {"A", "B", "C"}, "A beat B"},
      // An item holding a later marker is filled again by the later pass...
      {"Two", {"<1>", "B"}, "B beat B"},
      // ...but never by its own pass.
      {"Two", {"<0>", "B"}, "<0> beat B"},
      {"Twice", {"Go"}, "Go, Go!"},
      {"Plain", {"A"}, "Caf\xC3\xA9 \"Quillwick\""},
      {"No_Such_Key <0>", {"A"}, "No_Such_Key A"},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageHelper::get(c.key, c.items), c.expected) << c.key;
}

TEST_F(LanguageHelperTest, LooksKeysUpInTheSelectedTableAndFallsBackToTheKey) {
  writeEnglish();
  writeTable("fr", "\"Plain\" = \"Bonjour\";\n");
  LanguageHelper::setLanguage(GameLanguage::English);
  EXPECT_EQ(LanguageHelper::get("Plain"), "Caf\xC3\xA9 \"Quillwick\"");
  EXPECT_EQ(LanguageHelper::get("Missing_Key"), "Missing_Key");

  LanguageHelper::setLanguage(GameLanguage::French);
  EXPECT_EQ(LanguageHelper::get("Plain"), "Bonjour");
  EXPECT_EQ(LanguageHelper::get("Two"), "Two");  // no fallback to English
  // Falling back to the key is silent, so a missing text shows on screen but not in the log.
  EXPECT_TRUE(console.lines.empty());
}

TEST_F(LanguageHelperTest, MissingLanguageFolderSelectsNothingSoLookupsAreEmpty) {
  writeEnglish();
  LanguageHelper::setLanguage(GameLanguage::English);
  // Proves that English was in use, so the empty texts below come from the switch to Korean.
  ASSERT_EQ(LanguageHelper::get("Plain"), "Caf\xC3\xA9 \"Quillwick\"");

  LanguageHelper::setLanguage(GameLanguage::Korean);
  // With no table selected even an unknown key gives "", unlike a table that merely lacks the key.
  // The English texts don't stay behind.
  EXPECT_EQ(LanguageHelper::get("Plain"), "");
  EXPECT_EQ(LanguageHelper::get("Missing_Key"), "");
  EXPECT_EQ(LanguageHelper::get("Two", {"A", "B"}), "");
  EXPECT_TRUE(console.contains("ko.lproj"));

  // A failed selection isn't final: the next valid one works as usual.
  LanguageHelper::setLanguage(GameLanguage::English);
  EXPECT_EQ(LanguageHelper::get("Two", {"A", "B"}), "A beat B");
}

TEST_F(LanguageHelperTest, BrokenTableIsNotUsedAndItsLineIsLogged) {
  writeEnglish();
  // The second entry lacks its semicolon. One error drops the whole table, including the valid
  // first entry.
  writeTable("de",
             "\"Plain\" = \"Hallo\";\n"
             "\"Two\" = \"<0> schlug <1>\"\n"
             "\"Twice\" = \"<0>!\";\n");
  LanguageHelper::setLanguage(GameLanguage::German);
  // The folder is there, so screens show keys rather than going blank.
  EXPECT_EQ(LanguageHelper::get("Plain"), "Plain");
  EXPECT_TRUE(console.contains("de.lproj/Localizable.strings:2: expected ';'")) << ::testing::PrintToString(console.lines);
  EXPECT_TRUE(LanguageHelper::getLocalizableAsDict(GameLanguage::German).empty());
}

TEST(LanguageHelper, LanguageToStringGivesTheFolderCodeAndEnglishOutsideTheRange) {
  // The numbers are written out so that reordering the enum fails here. Values outside 0 to 9 give
  // "en".
  const struct {
    int language;
    const char* code;
  } cases[] = {{0, "en"}, {1, "fr"}, {2, "es"}, {3, "pt"}, {4, "de"}, {5, "ru"}, {6, "ja"},
               {7, "tr"}, {8, "it"}, {9, "ko"}, {10, "en"}, {-1, "en"}, {1000, "en"}};
  for (const auto& c : cases)
    EXPECT_EQ(LanguageHelper::languageToString(static_cast<GameLanguage>(c.language)), c.code) << c.language;
}

TEST(LanguageHelper, PreferredLanguageComesFromThePrefixOfTheFirstDeviceLanguage) {
  testing::ScopedPlatform scoped;
  // Only the first language counts: {"zh-Hans", "fr-FR"} gives English although French is
  // available. Both "kr" and "ko" lead to Korean, and "uk" to Russian.
  const struct {
    std::vector<std::string> languages;
    GameLanguage expected;
  } cases[] = {
      {{"en-GB"}, GameLanguage::English},     {{"pt-BR"}, GameLanguage::Portuguese},
      {{"zh-Hans"}, GameLanguage::English},   {{"uk-UA"}, GameLanguage::Russian},
      {{"kr"}, GameLanguage::Korean},         {{"ko-KR"}, GameLanguage::Korean},
      {{"fr-CA"}, GameLanguage::French},      {{"es-419"}, GameLanguage::Spanish},
      {{"de"}, GameLanguage::German},         {{"ru-RU"}, GameLanguage::Russian},
      {{"ja-JP"}, GameLanguage::Japanese},    {{"tr-TR"}, GameLanguage::Turkish},
      {{"it-IT"}, GameLanguage::Italian},     {{"pt_BR.UTF-8"}, GameLanguage::Portuguese},
      {{}, GameLanguage::English},            {{""}, GameLanguage::English},
      {{"zh-Hans", "fr-FR"}, GameLanguage::English},
  };
  for (const auto& c : cases) {
    // The list changes between calls, so the answer has to be worked out anew and not kept from
    // the first call.
    scoped.locale->languages = c.languages;
    EXPECT_EQ(LanguageHelper::getPreferedLanguage(), c.expected)
        << (c.languages.empty() ? "(none)" : c.languages.front());
  }
}

TEST_F(LanguageHelperTest, OtherLanguageIsCheckedForKeysAndMarkersAgainstEnglish) {
  writeEnglish();
  writeTable("es",
             "\"Two\" = \"<1> perdi\xC3\xB3 ante <0>\";\n"  // same markers, other order
             "\"Twice\" = \"<0> y <1>\";\n"                 // a marker English never fills
             "\"Extra\" = \"?\";\n");                        // and "Plain" is missing
  const auto mismatched = LanguageHelper::checkOtherLanguageEntries(GameLanguage::Spanish, "Spanish");
  // The result is sorted and covers both directions: "Extra" is unknown to English, "Plain" is
  // missing in Spanish, and "Twice" has other markers. "Two" passes because marker order is
  // ignored.
  EXPECT_EQ(mismatched, (std::vector<std::string>{"Extra", "Plain", "Twice"}));
  EXPECT_TRUE(console.contains("ERROR: Spanish don't match for key Twice"));

  // Reads the table by language without selecting it; this test never calls setLanguage. Markers
  // stay unfilled, and a language without a folder gives an empty result.
  const auto spanish = LanguageHelper::getLocalizableAsDict(GameLanguage::Spanish);
  EXPECT_EQ(spanish.size(), 3u);
  EXPECT_EQ(spanish.at("Twice"), "<0> y <1>");
  EXPECT_TRUE(LanguageHelper::getLocalizableAsDict(GameLanguage::Italian).empty());
}

TEST(LanguageHelper, HasPrefixTestsTheKeyAgainstEachPrefix) {
  const std::vector<std::string> prefixes = {"Misc_", "Help_"};
  const struct {
    std::vector<std::string> prefixes;
    const char* key;
    bool expected;
  } cases[] = {
      {prefixes, "Help_Squad", true},   {prefixes, "Misc_", true},       {prefixes, "MessageF_002", false},
      {prefixes, "misc_None", false},   {prefixes, "Mis", false},        {{}, "Misc_None", false},
      {{""}, "Misc_None", false},       {{"", "Misc"}, "Misc_None", true},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageHelper::hasPrefix(c.prefixes, c.key), c.expected) << c.key;
}

TEST(LanguageHelper, ShippedEnglishTableParsesWithATextForEveryKey) {
  // Takes the real bundle from the environment instead of a scoped one, since the shipped file
  // itself is under test.
  const auto file = platform::Paths::fromEnvironment().bundleRoot / "en.lproj" / "Localizable.strings";
  const auto result = StringsFile::load(file);
  // Stops here on a parse error, because the checks below would say nothing about a table that
  // didn't load.
  ASSERT_TRUE(result.ok()) << StringsFile::describeError(file, result);
  EXPECT_FALSE(result.entries.empty());
  EXPECT_TRUE(result.duplicateKeys.empty()) << ::testing::PrintToString(result.duplicateKeys);
  for (const auto& [key, text] : result.entries) EXPECT_FALSE(text.empty()) << key;
  // Month keys are built from a number, so no search of the code finds them.
  for (int month = 1; month <= 12; ++month)
    EXPECT_TRUE(result.entries.contains(platform::format("Month_%02d", month))) << month;
}

}  // namespace
}  // namespace kelvray
