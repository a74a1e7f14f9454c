/*
 * Holds the remotely controlled switches in one shared object and fills them from a line-based
 * text. parseConfig cuts the text into key and value pairs, setValueForKey picks the switch, and
 * the setters store it. The yes-or-no switches are independent atomics, while the version text
 * needs a mutex because a string cannot be swapped in one step.
 */
#include "foundation/RemoteSwitches.h"

#include <algorithm>

#include "foundation/Helper.h"
#include "platform/Console.h"
#include "platform/Text.h"

namespace kelvray {

RemoteSwitches& RemoteSwitches::sharedInstance() {
  static RemoteSwitches instance;
  return instance;
}

std::optional<std::string> RemoteSwitches::minSwVersion() const {
  std::lock_guard lock(versionMutex_);
  // Returns a copy made under the lock, so the caller's text stays valid when another thread
  // replaces the version.
  return minSwVersion_;
}

void RemoteSwitches::setMinSwVersion(std::optional<std::string> version) {
  std::lock_guard lock(versionMutex_);
  minSwVersion_ = std::move(version);
}

void RemoteSwitches::restoreDefaults() {
  setShowCurrency(true);
  setReviewReward(false);
  setRealNames(false);
  setAllowLogoImport(false);
  setMinSwVersion(std::nullopt);
}

// Switches the text does not name keep their current values; a repeated key takes its last value.
void RemoteSwitches::parseConfig(std::string_view text) {
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    const std::string_view line = text.substr(from, end - from);
    // The last line ends at text.size(), so this steps past the size and stops the loop.
    from = end + 1;
    if (line.empty() || line.starts_with("#") || line.starts_with("//")) continue;
    const std::size_t bar = line.find('|');
    if (bar == std::string_view::npos) continue;
    const std::string_view value = line.substr(bar + 1);
    setValueForKey(line.substr(0, bar), value.substr(0, value.find('|')));
  }
}

void RemoteSwitches::setValueForKey(std::string_view key, std::string_view value) {
  if (key == kKeyShowCurrency) {
    setShowCurrency(Helper::textToBool(value));
  } else if (key == kKeyReviewReward) {
    setReviewReward(Helper::textToBool(value));
  } else if (key == kKeyRealNames) {
    setRealNames(Helper::textToBool(value));
  } else if (key == kKeyAllowLogoImport) {
    setAllowLogoImport(Helper::textToBool(value));
  } else if (key == kKeyMinSwVersion) {
    // A blank value stores an empty text, which differs from having no version set.
    setMinSwVersion(std::string(platform::trimmed(value, " \t")));
  }
}

void RemoteSwitches::debug() const {
  using platform::Console;
  auto yesNo = [](bool on) { return on ? "Yes" : "No"; };
  Console::line("==========================================");
  Console::linef("_showCurrency           : %s", yesNo(showCurrency()));
  Console::linef("_reviewReward           : %s", yesNo(reviewReward()));
  Console::linef("_realNames              : %s", yesNo(realNames()));
  Console::linef("_allowLogoImport        : %s", yesNo(allowLogoImport()));
  Console::linef("_minSwVersion           : %s", minSwVersion().value_or("(null)").c_str());
  Console::line("------------------------------------------");
}

}  // namespace kelvray
