#pragma once

#include <filesystem>

#include "foundation/GameLanguage.h"
#include "foundation/LanguageHelper.h"
#include "foundation/RemoteSwitches.h"
#include "platform/Paths.h"
#include "support/ScopedPlatform.h"

namespace kelvray::testing {

// The game's own English string table, copied into the test's bundle and
// made the language, with the remote switches back at their defaults: what
// the test reads is what a player reads. Kept in the header because the
// platform tests, which share this support library, do not link the
// foundation layer.
inline void useShippedEnglishTexts(const ScopedPlatform& scoped) {
  const auto shipped = platform::Paths::fromEnvironment().bundleRoot / "en.lproj" / "Localizable.strings";
  const auto folder = scoped.root / "bundle" / "en.lproj";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(shipped, folder / "Localizable.strings");
  LanguageHelper::setLanguage(GameLanguage::English);
  RemoteSwitches::sharedInstance().restoreDefaults();
}

}  // namespace kelvray::testing
