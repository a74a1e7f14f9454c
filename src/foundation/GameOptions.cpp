#include "foundation/GameOptions.h"

#include <algorithm>
#include <cstdint>

#include "platform/Console.h"
#include "platform/Platform.h"

namespace kelvray {
namespace {

using platform::Platform;
using platform::Value;

// Integer options are stored 64 bits wide, as the platform stored its
// integers.
Value integer(std::int64_t value) { return Value(value); }

std::int64_t readInteger(const char* key, std::int64_t fallback) {
  const auto value = GameOptions::getWithDefault(key, integer(fallback));
  return value ? value->asInt64() : 0;
}

bool readFlag(const char* key, bool fallback) {
  const auto value = GameOptions::getWithDefault(key, Value(fallback));
  return value && value->asBool();
}

std::optional<std::string> readText(const char* key) {
  const auto value = GameOptions::getWithDefault(key, std::nullopt);
  if (!value || !value->string()) return std::nullopt;
  return *value->string();
}

int clampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

std::optional<Value> GameOptions::getWithDefault(const std::string& key, const std::optional<Value>& fallback) {
  auto& store = Platform::defaults();
  if (auto stored = store.object(key); stored && !stored->isNil()) return stored;
  if (!fallback || fallback->isNil()) return std::nullopt;
  store.set(key, *fallback);
  // A store that could not take the write still answers with the default,
  // not with "nothing", so a full disk never silently turns music off.
  if (auto stored = store.object(key); stored && !stored->isNil()) return stored;
  return fallback;
}

void GameOptions::setMusic(bool on) { Platform::defaults().set(kMusic, Value(on)); }
bool GameOptions::isMusic() { return readFlag(kMusic, true); }
void GameOptions::setSound(bool on) { Platform::defaults().set(kSound, Value(on)); }
bool GameOptions::isSound() { return readFlag(kSound, true); }

void GameOptions::setRunCount(int count) { Platform::defaults().set(kRunCount, integer(count)); }
int GameOptions::getRunCount() { return clampToInt(readInteger(kRunCount, 0)); }
void GameOptions::incRunCount() {
  const int count = getRunCount();
  setRunCount(count == INT32_MAX ? count : count + 1);
}

void GameOptions::setGameReviewed(bool reviewed) { Platform::defaults().set(kReviewed, integer(reviewed ? 1 : 0)); }
bool GameOptions::isGameReviewed() { return readInteger(kReviewed, 0) != 0; }

void GameOptions::setGameVersion(const std::string& version) { Platform::defaults().set(kVersion, Value(version)); }
std::optional<std::string> GameOptions::getGameVersion() { return readText(kVersion); }

void GameOptions::setLastRedeemCode(const std::string& code) { Platform::defaults().set(kRedeemCode, Value(code)); }
std::optional<std::string> GameOptions::getLastRedeemCode() { return readText(kRedeemCode); }

namespace {

// The language chosen in this run that the store could not take (a full
// disk, a folder that takes no files): the store would answer with what it
// held before, or English, and the player would lose the language they are
// reading.
std::optional<GameLanguage>& unstoredLanguage() {
  static std::optional<GameLanguage> language;
  return language;
}

}  // namespace

void GameOptions::setLangauge(GameLanguage language) {
  const bool stored = Platform::defaults().set(kLanguage, integer(static_cast<int>(language)));
  unstoredLanguage() = stored ? std::nullopt : std::optional(language);
}
GameLanguage GameOptions::getLanguage() {
  if (unstoredLanguage()) return *unstoredLanguage();
  return static_cast<GameLanguage>(clampToInt(readInteger(kLanguage, 0)));
}
bool GameOptions::isLangaugeAvailable() {
  const auto value = Platform::defaults().object(kLanguage);
  return value && !value->isNil();
}
void GameOptions::removeLangauge() {
  unstoredLanguage().reset();
  Platform::defaults().remove(kLanguage);
}
bool GameOptions::isEnglish() { return getLanguage() == GameLanguage::English; }
bool GameOptions::isRussian() { return getLanguage() == GameLanguage::Russian; }
bool GameOptions::isJapanese() { return getLanguage() == GameLanguage::Japanese; }
bool GameOptions::isKorean() { return getLanguage() == GameLanguage::Korean; }

namespace {

// Lives for one run: every start switches it off before anything else, so
// the disk never needs it, and the hub and the next-match press, which both
// change it, need not wait for a synced write of the options file.
bool& saveOnBackground() {
  static bool save = false;
  return save;
}

}  // namespace

void GameOptions::setSaveOnBackground(bool save) { saveOnBackground() = save; }
bool GameOptions::isSaveOnBackground() { return saveOnBackground(); }

bool GameOptions::hasShowHelp(const std::string& key) {
  const auto list = getWithDefault(kHelpPopups, std::nullopt);
  if (!list || !list->array()) return false;
  return std::any_of(list->array()->begin(), list->array()->end(),
                     [&](const Value& shown) { return shown.string() && *shown.string() == key; });
}

void GameOptions::shownHelp(const std::string& key) {
  platform::Array shown;
  if (const auto list = getWithDefault(kHelpPopups, std::nullopt); list && list->array()) shown = *list->array();
  const bool known = std::any_of(shown.begin(), shown.end(),
                                 [&](const Value& item) { return item.string() && *item.string() == key; });
  if (!known) shown.emplace_back(key);
  Platform::defaults().set(kHelpPopups, Value(std::move(shown)));
}

void GameOptions::setCurrency(int currency) { Platform::defaults().set(kCurrency, integer(currency)); }
int GameOptions::getCurrency() { return clampToInt(readInteger(kCurrency, getDefaultCurrencySymbol())); }

std::string GameOptions::getCurrencySymbol() {
  switch (getCurrency()) {
    case GameCurrencyPound: return "£";
    case GameCurrencyEuro: return "€";
    default: return "$";
  }
}

int GameOptions::getDefaultCurrencySymbol() {
  const std::string symbol = Platform::locale().currencySymbol();
  if (symbol == "$") return GameCurrencyDollar;
  if (symbol == "€") return GameCurrencyEuro;
  return GameCurrencyPound;
}

void GameOptions::resetAll() {
  auto& store = Platform::defaults();
  for (const char* key : {kMusic, kSound, kRunCount, kReviewed, kVersion, kHelpPopups, kCurrency}) store.remove(key);
}

void GameOptions::debug() {
  using platform::Console;
  Console::line("-------------------------------------");
  Console::linef("Music:              %d", isMusic() ? 1 : 0);
  Console::linef("Sound:              %d", isSound() ? 1 : 0);
  Console::linef("Run Count:          %d", getRunCount());
  Console::linef("GameReviewed:       %d", isGameReviewed() ? 1 : 0);
  Console::linef("Game Version        %s", getGameVersion().value_or("(null)").c_str());
  Console::linef("Currency Symbol     %s", getCurrencySymbol().c_str());
  Console::line("-------------------------------------");
}

}  // namespace kelvray
