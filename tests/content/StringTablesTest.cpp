// Checks the string tables the bundle ships. English is the reference: every
// other language must hold exactly its keys, with the same "<N>" markers, and
// every key the code asks for must be in it. A fault here shows up in game as
// a raw key on screen or an argument that never appears.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/GameLanguage.h"
#include "foundation/LanguageHelper.h"
#include "foundation/StringsFile.h"
#include "platform/Paths.h"

namespace kelvray {
namespace {

namespace fs = std::filesystem;

constexpr GameLanguage kLanguages[] = {
    GameLanguage::English, GameLanguage::French,   GameLanguage::Spanish, GameLanguage::Portuguese,
    GameLanguage::German,  GameLanguage::Russian,  GameLanguage::Japanese, GameLanguage::Turkish,
    GameLanguage::Italian, GameLanguage::Korean,
};

struct LoadedTable {
  std::string code;
  fs::path path;
  bool exists = false;
  StringsFile::Result result;

  bool usable() const { return exists && result.ok(); }
};

// Read once: the tables do not change while the suite runs.
const std::vector<LoadedTable>& tables() {
  static const std::vector<LoadedTable> loaded = [] {
    const fs::path bundle = platform::Paths::fromEnvironment().bundleRoot;
    std::vector<LoadedTable> all;
    for (GameLanguage language : kLanguages) {
      LoadedTable table;
      table.code = LanguageHelper::languageToString(language);
      table.path = bundle / (table.code + ".lproj") / "Localizable.strings";
      std::error_code ec;
      table.exists = fs::is_regular_file(table.path, ec);
      if (table.exists) table.result = StringsFile::load(table.path);
      all.push_back(std::move(table));
    }
    return all;
  }();
  return loaded;
}

const LoadedTable& englishTable() { return tables().front(); }

// Marker number -> how often it occurs in the text.
std::map<int, int> markersOf(const std::string& text) {
  static const std::regex marker("<([0-9]+)>");
  std::map<int, int> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), marker); it != std::sregex_iterator(); ++it)
    ++found[std::stoi((*it)[1].str())];
  return found;
}

std::string describeMarkers(const std::map<int, int>& markers) {
  if (markers.empty()) return "none";
  std::string text;
  for (const auto& [number, count] : markers) {
    if (!text.empty()) text += ", ";
    text += "<" + std::to_string(number) + "> x" + std::to_string(count);
  }
  return text;
}

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const auto& item : items) text += "\n  " + item;
  return text;
}

// Every table must exist in the bundle and read cleanly. English must be usable
// for the other checks to mean anything, so it is asserted first.
TEST(StringTablesTest, AllTenLanguagesShipATableThatReads) {
  ASSERT_TRUE(englishTable().exists) << "the English table is missing: " << englishTable().path;
  ASSERT_TRUE(englishTable().result.ok()) << StringsFile::describeError(englishTable().path, englishTable().result);
  ASSERT_FALSE(englishTable().result.entries.empty());

  std::vector<std::string> missing;
  for (const auto& table : tables()) {
    if (!table.exists) {
      missing.push_back(table.code + " (" + table.path.string() + ")");
      continue;
    }
    EXPECT_TRUE(table.result.ok()) << StringsFile::describeError(table.path, table.result);
    // A second entry silently replaces the first, which is nearly always a
    // copy-paste slip that leaves one of the two texts unseen.
    EXPECT_TRUE(table.result.duplicateKeys.empty())
        << table.code << " gives these keys more than once:" << joined(table.result.duplicateKeys);
  }
  EXPECT_TRUE(missing.empty()) << "string tables missing from the bundle:" << joined(missing);
}

TEST(StringTablesTest, EveryTableHoldsExactlyTheEnglishKeys) {
  ASSERT_TRUE(englishTable().usable());
  const StringTable& english = englishTable().result.entries;
  for (const auto& table : tables()) {
    if (!table.usable() || &table == &englishTable()) continue;
    std::vector<std::string> missing;
    std::vector<std::string> extra;
    for (const auto& [key, text] : english)
      if (!table.result.entries.count(key)) missing.push_back(key);
    for (const auto& [key, text] : table.result.entries)
      if (!english.count(key)) extra.push_back(key);
    std::sort(missing.begin(), missing.end());
    std::sort(extra.begin(), extra.end());
    EXPECT_TRUE(missing.empty()) << table.code << " lacks " << missing.size() << " English keys:" << joined(missing);
    EXPECT_TRUE(extra.empty()) << table.code << " has " << extra.size() << " keys English does not:" << joined(extra);
  }
}

// The game fills markers by number; a translation that drops one loses a
// name or an amount, and one that adds a number shows "<2>" on screen.
TEST(StringTablesTest, EveryTranslationKeepsTheEnglishMarkers) {
  ASSERT_TRUE(englishTable().usable());
  for (const auto& table : tables()) {
    if (!table.usable() || &table == &englishTable()) continue;
    std::vector<std::string> wrong;
    for (const auto& [key, text] : table.result.entries) {
      const auto english = englishTable().result.entries.find(key);
      if (english == englishTable().result.entries.end()) continue;  // reported as an extra key
      const auto expected = markersOf(english->second);
      const auto found = markersOf(text);
      if (found != expected)
        wrong.push_back(key + ": " + describeMarkers(found) + ", English has " + describeMarkers(expected));
    }
    std::sort(wrong.begin(), wrong.end());
    EXPECT_TRUE(wrong.empty()) << table.code << " changes the markers of:" << joined(wrong);
  }
}

// Markers are filled from an argument list in order, so English must number
// them from <0> without a gap; a gap means an argument the player never sees.
TEST(StringTablesTest, EnglishMarkersAreNumberedFromZeroWithoutGaps) {
  ASSERT_TRUE(englishTable().usable());
  std::vector<std::string> wrong;
  for (const auto& [key, text] : englishTable().result.entries) {
    const auto markers = markersOf(text);
    int expected = 0;
    for (const auto& [number, count] : markers) {
      if (number != expected++) {
        wrong.push_back(key + ": " + describeMarkers(markers));
        break;
      }
    }
  }
  std::sort(wrong.begin(), wrong.end());
  EXPECT_TRUE(wrong.empty()) << "markers with gaps:" << joined(wrong);
}

TEST(StringTablesTest, NoTableHoldsAnEmptyText) {
  for (const auto& table : tables()) {
    if (!table.usable()) continue;
    std::vector<std::string> empty;
    for (const auto& [key, text] : table.result.entries) {
      const bool blank = std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
      if (blank) empty.push_back(key);
    }
    std::sort(empty.begin(), empty.end());
    EXPECT_TRUE(empty.empty()) << table.code << " has empty texts for:" << joined(empty);
  }
}

// --- Keys the code asks for --------------------------------------------------

struct SourceKey {
  std::string key;
  std::string file;
};

std::vector<fs::path> sourceFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(KELVRAY_SOURCE_DIR)) {
    const auto extension = entry.path().extension();
    if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string relativeName(const fs::path& file) {
  return fs::path(file).lexically_relative(KELVRAY_SOURCE_DIR).generic_string();
}

// Literals handed straight to a lookup: `LanguageHelper::get("Key"` with or
// without arguments.
std::vector<SourceKey> directLookups(const std::vector<fs::path>& files) {
  static const std::regex lookup(R"(LanguageHelper::get\(\s*"([^"\\]*)\")");
  std::vector<SourceKey> found;
  for (const auto& file : files) {
    const std::string text = readFile(file);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), lookup); it != std::sregex_iterator(); ++it)
      found.push_back({(*it)[1].str(), relativeName(file)});
  }
  return found;
}

// Many keys reach the lookup through tables and small helpers (statistic
// names, upgrade names, duration units). Any key-shaped literal in the code
// whose family ("Misc_", "StatKey_", ...) is one the English table uses is
// taken for a key; a stem the code completes at run time ("Misc_PlrPosLrg")
// only has to begin some English key.
std::vector<SourceKey> familyLiterals(const std::vector<fs::path>& files, const StringTable& english) {
  std::set<std::string> families;
  for (const auto& [key, text] : english) {
    const auto underscore = key.find('_');
    if (underscore != std::string::npos) families.insert(key.substr(0, underscore + 1));
  }
  static const std::regex literal(R"re("([A-Za-z][A-Za-z0-9]*_[A-Za-z0-9_]*)")re");
  std::vector<SourceKey> found;
  for (const auto& file : files) {
    const std::string text = readFile(file);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it) {
      const std::string key = (*it)[1].str();
      if (families.count(key.substr(0, key.find('_') + 1))) found.push_back({key, relativeName(file)});
    }
  }
  return found;
}

bool beginsSomeKey(const StringTable& english, const std::string& stem) {
  return std::any_of(english.begin(), english.end(),
                     [&](const auto& entry) { return entry.first.rfind(stem, 0) == 0; });
}

TEST(StringTablesTest, EveryKeyTheCodeLooksUpIsInEnglish) {
  ASSERT_TRUE(englishTable().usable());
  const StringTable& english = englishTable().result.entries;
  const auto files = sourceFiles();
  ASSERT_FALSE(files.empty()) << "no sources under " << KELVRAY_SOURCE_DIR;

  std::set<std::string> missing;
  const auto direct = directLookups(files);
  // The scan itself must see the code's lookups, or this test proves nothing.
  ASSERT_FALSE(direct.empty()) << "no LanguageHelper::get(\"...\") call found under " << KELVRAY_SOURCE_DIR;
  for (const auto& found : direct)
    if (!english.count(found.key)) missing.insert(found.key + " (" + found.file + ")");
  for (const auto& found : familyLiterals(files, english))
    if (!english.count(found.key) && !beginsSomeKey(english, found.key))
      missing.insert(found.key + " (" + found.file + ")");

  EXPECT_TRUE(missing.empty()) << "keys looked up by the code but missing from English:"
                               << joined(std::vector<std::string>(missing.begin(), missing.end()));
}

// The scan above must catch a missing key in each way the code looks one up.
TEST(StringTablesTest, SourceScanFindsLookupsOfEveryShape) {
  const fs::path folder = fs::temp_directory_path() / "kelvray-string-scan";
  fs::create_directories(folder);
  const fs::path file = folder / "Sample.cpp";
  std::ofstream(file) << "auto a = LanguageHelper::get( \"Plain_Key\");\n"
                         "auto b = LanguageHelper::get(\"Marked_Key\", {name});\n"
                         "const char* unit = \"Misc_Unknown\";\n"
                         "const char* stem = \"Misc_PlrPos\";\n"
                         "const char* other = \"PERSIST_NOT_A_KEY\";\n";
  const StringTable english = {{"Misc_PlrPosLrgGK", "Goalkeeper"}, {"Tip_01", "Tip"}};

  std::vector<std::string> direct;
  for (const auto& found : directLookups({file})) direct.push_back(found.key);
  EXPECT_EQ(direct, (std::vector<std::string>{"Plain_Key", "Marked_Key"}));

  std::vector<std::string> family;
  for (const auto& found : familyLiterals({file}, english)) family.push_back(found.key);
  EXPECT_EQ(family, (std::vector<std::string>{"Misc_Unknown", "Misc_PlrPos"}));
  EXPECT_FALSE(beginsSomeKey(english, "Misc_Unknown"));
  EXPECT_TRUE(beginsSomeKey(english, "Misc_PlrPos"));

  fs::remove_all(folder);
}

}  // namespace
}  // namespace kelvray
