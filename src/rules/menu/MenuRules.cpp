/*
 * Holds the main menu's decisions as static functions that take what they need as arguments and
 * leave the showing to the caller. Two of them also write: the version lock goes through the
 * keychain and GameKeyFactory, and the running build through GameOptions. The ad is decided in two
 * steps, once before asking and once when an answer is there.
 */
#include "rules/menu/MenuRules.h"

#include <array>

#include "foundation/GameKeyFactory.h"
#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "services/RemoteAdEntry.h"

namespace kelvray {

GameLanguage MenuRules::nextLanguage(int language) {
  // Each entry is the language that follows its index: 0 leads to 2, 2 to 1, 1 to 4, and on
  // through all ten back to 0. The entries must stay one single ring, or the button could never
  // reach some languages.
  static constexpr std::array<int, 10> next = {2, 4, 1, 5, 8, 7, 0, 6, 9, 3};
  if (language < 0 || language >= static_cast<int>(next.size())) return GameLanguage::English;
  return static_cast<GameLanguage>(next[static_cast<std::size_t>(language)]);
}

bool MenuRules::isLockedFor(const std::optional<std::string>& minimum, const std::string& appVersion) {
  // The minimum goes first, so 1 means it is the newer one; equal versions stay unlocked.
  return minimum && !minimum->empty() && Helper::compareGameVersion(*minimum, appVersion) == 1;
}

bool MenuRules::checkForceSoftwareUpgrade(const std::optional<std::string>& remoteMinimum,
                                          const std::string& appVersion) {
  auto& keychain = platform::Platform::keychain();
  if (remoteMinimum && !remoteMinimum->empty()) keychain.save(kMinVersionKey, *remoteMinimum);
  // Read back from the keychain rather than taken from the argument, so a start without a server
  // answer still applies the last known minimum.
  const bool locked = isLockedFor(keychain.load(kMinVersionKey), appVersion);
  GameKeyFactory::setMinSoftwareLockout(locked);
  return locked;
}

bool MenuRules::shouldAskForAd(int runCount, const std::function<bool()>& coinSaysSkip) {
  return runCount >= 3 && !coinSaysSkip();
}

bool MenuRules::shouldShowAd(const RemoteAdEntry* entry, bool menuOnTop) {
  return entry && entry->img() && !entry->img()->empty() && menuOnTop;
}

bool MenuRules::handleVersionIncrement(const std::string& buildVersion) {
  const std::optional<std::string> stored = GameOptions::getGameVersion();
  if (stored && *stored == buildVersion) return false;
  platform::Console::line("Game Version Change from " + stored.value_or("(null)") + " to " + buildVersion);
  GameOptions::setGameVersion(buildVersion);
  return true;
}

}  // namespace kelvray
