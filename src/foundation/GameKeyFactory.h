#pragma once

#include <string>

namespace kelvray {

// The two values kept in the keychain, where they outlive a reinstall and
// the About reset: the install identifier and the minimum-version lock.
class GameKeyFactory {
 public:
  static constexpr const char* kGameUUID = "Kelvray2_GameUUID";
  static constexpr const char* kSwMinLockout = "Kelvray2_SwMinLockout";

  // The install identifier, made and stored on first use. Once known it is
  // kept for the life of the process, so a keychain that cannot be read or
  // written still gives one identifier, not a new one per call.
  static std::string getGameUUID();
  static void setGameUUID(const std::string& uuid);

  // YES while the server's minimum app version is newer than this one.
  static void setMinSoftwareLockout(bool locked);
  static bool isMinSoftwareLockout();

  // A new random identifier: 36 upper-case characters, version 4.
  static std::string makeUUID();

  // Forgets the identifier kept in memory; for a test that swaps keychains.
  static void forgetCachedUUID();
};

}  // namespace kelvray
