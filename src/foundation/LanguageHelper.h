#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "foundation/GameLanguage.h"

namespace kelvray {

// Every text the player reads is a key looked up in the selected language's
// string table, "<bundle>/<code>.lproj/Localizable.strings".
//
// Main thread only. The selected table is read once per `setLanguage` and
// never changes after that, so lookups from elsewhere are safe as long as no
// language switch runs at the same time.
class LanguageHelper {
 public:
  // The table folder code ("en", "fr", ...); anything outside 1-9 is "en".
  static std::string languageToString(GameLanguage language);

  // Selects the language's table. With no folder for the language in the
  // bundle nothing is selected and every lookup is empty. A folder whose
  // table is missing or broken is selected with no entries, so screens show
  // keys; the fault is logged.
  static void setLanguage(GameLanguage language);

  // The selected table's text, the key itself when the table lacks it, empty
  // when no table is selected.
  static std::string get(const std::string& key);
  // `get(key)` with "<0>", "<1>", ... filled from `items`, one marker number
  // after the other. A marker with no item stays as it is; an item holding a
  // later marker is filled again by the later pass.
  static std::string get(const std::string& key, const std::vector<std::string>& items);

  // The game's language for the device's first preferred language; English
  // for anything the game has no table for.
  static GameLanguage getPreferedLanguage();

  // Developer tools for checking the tables.
  //
  // A language's whole table, read afresh; empty when it is missing or broken.
  static std::map<std::string, std::string> getLocalizableAsDict(GameLanguage language);
  // Compares a language's table with the English one: a key missing from
  // either side, or a text whose markers differ from the English text's, is
  // logged as "ERROR: <name> don't match for key <key>". Returns those keys,
  // sorted.
  static std::vector<std::string> checkOtherLanguageEntries(GameLanguage language, const std::string& name);
  // Whether the key begins with one of the prefixes (letter case counts). An
  // empty prefix matches nothing, so a blank entry never passes every key.
  static bool hasPrefix(const std::vector<std::string>& prefixes, const std::string& key);

  // Where a language's table lives in the bundle.
  static std::filesystem::path tablePath(GameLanguage language);
};

}  // namespace kelvray
