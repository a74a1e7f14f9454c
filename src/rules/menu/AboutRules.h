#pragma once

#include <string>

namespace kelvray {

// What the About screen does to the player's data.
class AboutRules {
 public:
  // "<install id> - v<build>", and nothing else.
  static std::string versionText(const std::string& installId, const std::string& buildVersion);

  // Forgets the saved career, the preferences and counters resetAll forgets
  // and the game-data folder. What resetAll keeps stays: the language (still
  // selected afterwards), the save flag and the last gift code, so a reset
  // can never win the once-only gift a second time. The keychain (install
  // id, version lock) is not touched. The hub in memory is left alone; the
  // menu sees no saved career at its next appearance.
  static void resetGame();
};

}  // namespace kelvray
