#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/GameLanguage.h"
#include "platform/Value.h"

namespace kelvray {

// The currency money is shown in; the number is what the options store.
// Any other stored number shows the dollar.
enum GameCurrency : int {
  GameCurrencyPound = 0,
  GameCurrencyDollar = 1,
  GameCurrencyEuro = 2,
};

// The player's device-wide preferences and counters, kept in the defaults
// store apart from the saved career, so a new career leaves them alone.
// Every read goes through getWithDefault: the first read of a key writes its
// default, which from then on counts as the stored value.
class GameOptions {
 public:
  static constexpr const char* kMusic = "GameOptions.Music";
  static constexpr const char* kSound = "GameOptions.Sound";
  static constexpr const char* kRunCount = "GameOptions.RunCount";
  static constexpr const char* kReviewed = "GameOptions.Reviewed";
  static constexpr const char* kVersion = "GameOptions.Version";
  static constexpr const char* kRedeemCode = "GameOptions.RedeemCode";
  static constexpr const char* kLanguage = "GameOptions.Language";
  static constexpr const char* kHelpPopups = "GameOptions.HelpPopups";
  static constexpr const char* kCurrency = "GameOptions.Currency";

  static void setMusic(bool on);
  static bool isMusic();
  static void setSound(bool on);
  static bool isSound();

  static void setRunCount(int count);
  static int getRunCount();
  static void incRunCount();

  static void setGameReviewed(bool reviewed);
  static bool isGameReviewed();

  // The build version seen at the last boot; nothing until one is stored.
  static void setGameVersion(const std::string& version);
  static std::optional<std::string> getGameVersion();

  // The last per-device gift code applied; nothing until one is stored.
  static void setLastRedeemCode(const std::string& code);
  static std::optional<std::string> getLastRedeemCode();

  // A language the store cannot take holds for the rest of the run all the
  // same, until one is stored.
  static void setLangauge(GameLanguage language);
  static GameLanguage getLanguage();
  // Whether a language was ever stored. Ask before the first getLanguage,
  // which stores English.
  static bool isLangaugeAvailable();
  static void removeLangauge();
  static bool isEnglish();
  static bool isRussian();
  static bool isJapanese();
  static bool isKorean();

  // Whether going to the background saves the career. Held for this run
  // only, never stored: each start begins with it off.
  static void setSaveOnBackground(bool save);
  static bool isSaveOnBackground();

  // Help panels already shown on this device.
  static bool hasShowHelp(const std::string& key);
  static void shownHelp(const std::string& key);

  static void setCurrency(int currency);
  static int getCurrency();
  static std::string getCurrencySymbol();
  // The currency of the device's locale: pound, dollar or euro by its
  // symbol, the pound for any other.
  static int getDefaultCurrencySymbol();

  // Forgets the preferences and counters; the language, the save flag and
  // the last gift code stay.
  static void resetAll();

  // The stored value; when none is stored and a default is given, the
  // default is stored and read back. Without a default nothing is written.
  static std::optional<platform::Value> getWithDefault(const std::string& key,
                                                       const std::optional<platform::Value>& fallback);

  static void debug();
};

}  // namespace kelvray
