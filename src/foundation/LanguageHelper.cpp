/*
 * Loads a language's string table, serves lookups from it and compares tables with the English
 * one. setLanguage has to run before get returns any text, as it fills the shared selectedTable
 * that both get overloads depend on. getLocalizableAsDict and checkOtherLanguageEntries read from
 * disk through the same readTable and leave the selection alone. A missing or broken table is
 * logged and treated as empty.
 */
#include "foundation/LanguageHelper.h"

#include <algorithm>
#include <memory>
#include <set>
#include <system_error>
#include <utility>

#include "foundation/StringsFile.h"
#include "platform/Console.h"
#include "platform/Platform.h"

namespace kelvray {
namespace {

using platform::Console;

// Null while no table is selected. Replaced whole on a switch, never edited.
std::shared_ptr<const StringTable> selectedTable;

std::filesystem::path folderOf(GameLanguage language) {
  return platform::Platform::paths().bundleRoot / (LanguageHelper::languageToString(language) + ".lproj");
}

// The table of a language folder that exists. A broken table is logged and
// given back empty rather than half read.
StringTable readTable(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Console::linef("String table missing: %s", file.c_str());
    return {};
  }
  StringsFile::Result result = StringsFile::load(file);
  if (!result.ok()) {
    Console::linef("String table not used: %s", StringsFile::describeError(file, result).c_str());
    return {};
  }
  for (const auto& key : result.duplicateKeys)
    Console::linef("String table %s gives \"%s\" more than once; the last text is used", file.c_str(), key.c_str());
  return std::move(result.entries);
}

// Replaces every occurrence left to right without looking at inserted text
// again, so one pass never fills its own item twice.
void replaceAll(std::string& text, const std::string& marker, const std::string& item) {
  std::size_t from = 0;
  while ((from = text.find(marker, from)) != std::string::npos) {
    text.replace(from, marker.size(), item);
    // Skipping the inserted text also ends the loop: an item "<0>" put in for the marker "<0>"
    // would otherwise be found again for ever.
    from += item.size();
  }
}

// The marker numbers a text fills, each once.
std::set<long> markersIn(const std::string& text) {
  std::set<long> markers;
  for (std::size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
    std::size_t end = open + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    // At most nine digits, so the value fits even a 32-bit long and std::stol cannot throw. An
    // empty "<>" or a "<b>" is passed over.
    if (end > open + 1 && end < text.size() && text[end] == '>' && end - open <= 10)
      markers.insert(std::stol(text.substr(open + 1, end - open - 1)));
  }
  return markers;
}

}  // namespace

std::string LanguageHelper::languageToString(GameLanguage language) {
  static const char* const kCodes[] = {"en", "fr", "es", "pt", "de", "ru", "ja", "tr", "it", "ko"};
  const int value = static_cast<int>(language);
  // The array is indexed by the enum's value, so its order must match GameLanguage. 0 and values
  // outside the table fall back to "en".
  return (value >= 1 && value <= 9) ? kCodes[value] : "en";
}

std::filesystem::path LanguageHelper::tablePath(GameLanguage language) {
  return folderOf(language) / "Localizable.strings";
}

void LanguageHelper::setLanguage(GameLanguage language) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folderOf(language), ec)) {
    Console::linef("Language folder missing: %s", folderOf(language).c_str());
    // Dropping the old table keeps the previous language from showing on under the new choice.
    selectedTable.reset();
    return;
  }
  selectedTable = std::make_shared<const StringTable>(readTable(tablePath(language)));
}

std::string LanguageHelper::get(const std::string& key) {
  // A plain pointer takes no share in the table, so it holds just as long as selectedTable is not
  // replaced during the call.
  const StringTable* table = selectedTable.get();
  if (!table) return {};
  const auto it = table->find(key);
  return it == table->end() ? key : it->second;
}

std::string LanguageHelper::get(const std::string& key, const std::vector<std::string>& items) {
  std::string text = get(key);
  // The closing bracket is part of the marker, so "<1>" does not match inside "<10>".
  for (std::size_t i = 0; i < items.size(); ++i) replaceAll(text, "<" + std::to_string(i) + ">", items[i]);
  return text;
}

GameLanguage LanguageHelper::getPreferedLanguage() {
  const std::vector<std::string> languages = platform::Platform::locale().preferredLanguages();
  if (languages.empty()) return GameLanguage::English;
  // The first preference alone decides: with an unsupported language first and French second, the
  // result is English. A region after the code, as in "pt-BR", does not matter to the prefix
  // match.
  const std::string& tag = languages.front();
  static const std::pair<const char*, GameLanguage> kPrefixes[] = {
      {"en", GameLanguage::English},  {"fr", GameLanguage::French},  {"es", GameLanguage::Spanish},
      {"pt", GameLanguage::Portuguese}, {"de", GameLanguage::German},  {"ru", GameLanguage::Russian},
      // Ukrainian devices get Russian, the nearest table the game has.
      {"uk", GameLanguage::Russian},  {"ja", GameLanguage::Japanese}, {"tr", GameLanguage::Turkish},
      {"it", GameLanguage::Italian},  {"ko", GameLanguage::Korean},  {"kr", GameLanguage::Korean},
  };
  for (const auto& [prefix, language] : kPrefixes)
    if (tag.starts_with(prefix)) return language;
  return GameLanguage::English;
}

std::map<std::string, std::string> LanguageHelper::getLocalizableAsDict(GameLanguage language) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folderOf(language), ec)) return {};
  StringTable table = readTable(tablePath(language));
  return {std::make_move_iterator(table.begin()), std::make_move_iterator(table.end())};
}

std::vector<std::string> LanguageHelper::checkOtherLanguageEntries(GameLanguage language, const std::string& name) {
  const auto english = getLocalizableAsDict(GameLanguage::English);
  const auto other = getLocalizableAsDict(language);
  std::set<std::string> mismatched;
  for (const auto& [key, text] : english) {
    const auto it = other.find(key);
    // Markers are compared as sets, so a translation may reorder or repeat them: a text with <1>
    // before <0> matches one with <0> before <1>, while a text that lacks <1> is reported.
    if (it == other.end() || markersIn(it->second) != markersIn(text)) mismatched.insert(key);
  }
  // The first pass walks the English keys, so keys found just in the other table need a pass of
  // their own.
  for (const auto& [key, text] : other)
    if (!english.contains(key)) mismatched.insert(key);
  for (const auto& key : mismatched) Console::linef("ERROR: %s don't match for key %s", name.c_str(), key.c_str());
  return {mismatched.begin(), mismatched.end()};
}

bool LanguageHelper::hasPrefix(const std::vector<std::string>& prefixes, const std::string& key) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&key](const std::string& prefix) { return !prefix.empty() && key.starts_with(prefix); });
}

}  // namespace kelvray
