#pragma once

#include <functional>
#include <optional>
#include <string>

#include "foundation/GameLanguage.h"

namespace kelvray {
class RemoteAdEntry;

// What the main menu decides, apart from showing it: the language the
// language button moves to, the minimum-version lock and whether a house ad
// is asked for and shown.
class MenuRules {
 public:
  // English, Spanish, French, German, Italian, Korean, Portuguese, Russian,
  // Turkish, Japanese and back to English; anything unknown starts again at
  // English.
  static GameLanguage nextLanguage(int language);

  // The keychain key of the last minimum version the server asked for. It
  // sits beside the lock flag, so both outlive a reset of the game data.
  static constexpr const char* kMinVersionKey = "Kelvray2_SwMinVersion";

  // Locked exactly when the minimum is newer than the running version.
  static bool isLockedFor(const std::optional<std::string>& minimum, const std::string& appVersion);
  // At every appearance of the menu: a minimum from the server (present and
  // not empty) replaces the remembered one; then the lock is worked out from
  // the remembered minimum against the running version and stored. Keeping
  // the version rather than only the flag means that an updated game unlocks
  // itself even when no new switch file reaches it. Returns the lock.
  static bool checkForceSoftwareUpgrade(const std::optional<std::string>& remoteMinimum,
                                        const std::string& appVersion);

  // The ad is asked for from the third launch on, when the coin does not
  // say skip. The coin is tossed only from the third launch on, so the
  // first launches draw nothing from the game's random source.
  static bool shouldAskForAd(int runCount, const std::function<bool()>& coinSaysSkip);
  // An answer is shown only when it has a picture and the menu is still the
  // screen on top: a late answer must not cover a screen opened since.
  static bool shouldShowAd(const RemoteAdEntry* entry, bool menuOnTop);

  // At boot: remembers the running build when it differs from the one
  // remembered (or none is), with a console line. True when it changed.
  static bool handleVersionIncrement(const std::string& buildVersion);
};

}  // namespace kelvray
