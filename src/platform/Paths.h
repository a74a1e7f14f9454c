#pragma once

#include <filesystem>

namespace kelvray::platform {

// Where the game keeps its files.
struct Paths {
  std::filesystem::path documentsRoot;   // $KELVRAY_HOME, else $XDG_DATA_HOME/kelvray
  std::filesystem::path keychainFolder;  // $KELVRAY_KEYCHAIN, else beside the documents root
  std::filesystem::path bundleRoot;      // $KELVRAY_BUNDLE, else next to the executable or share/kelvray

  std::filesystem::path preferencesFolder() const { return documentsRoot / "Preferences"; }

  static Paths fromEnvironment();
};

}  // namespace kelvray::platform
