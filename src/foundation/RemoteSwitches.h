#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace kelvray {

// The switches the maker can flip per app version from the web server. They
// start at their built-in values on every launch; the network service that
// reads the switch file sets them, possibly from another thread while the
// screens read them, so each switch is read and written whole.
class RemoteSwitches {
 public:
  static RemoteSwitches& sharedInstance();

  // Money texts carry the currency symbol (on by default).
  bool showCurrency() const { return showCurrency_.load(std::memory_order_relaxed); }
  void setShowCurrency(bool on) { showCurrency_.store(on, std::memory_order_relaxed); }

  // The review request promises and pays a reward.
  bool reviewReward() const { return reviewReward_.load(std::memory_order_relaxed); }
  void setReviewReward(bool on) { reviewReward_.store(on, std::memory_order_relaxed); }

  // A new world keeps the data files' club names.
  bool realNames() const { return realNames_.load(std::memory_order_relaxed); }
  void setRealNames(bool on) { realNames_.store(on, std::memory_order_relaxed); }

  // The logo-package download is offered.
  bool allowLogoImport() const { return allowLogoImport_.load(std::memory_order_relaxed); }
  void setAllowLogoImport(bool on) { allowLogoImport_.store(on, std::memory_order_relaxed); }

  // The oldest app version still allowed to play; none by default.
  std::optional<std::string> minSwVersion() const;
  void setMinSwVersion(std::optional<std::string> version);

  // Back to the built-in values, as at launch.
  void restoreDefaults();

  // The switch file's keys.
  static constexpr const char* kKeyShowCurrency = "KEY_SHOW_CURRENCY";
  static constexpr const char* kKeyReviewReward = "KEY_REVIEW_REWARD";
  static constexpr const char* kKeyRealNames = "KEY_REAL_NAMES";
  static constexpr const char* kKeyAllowLogoImport = "KEY_ALLOW_LOGO_IMPORT";
  static constexpr const char* kKeyMinSwVersion = "KEY_MIN_SW_VERSION";

  // Applies a switch file: lines split on "\n", each "key|value". Empty
  // lines and lines starting with "#" or "//" are comments; a line without
  // "|" is skipped; anything after a second "|" is ignored.
  void parseConfig(std::string_view text);
  // Sets the switch the key names (exact, case-sensitive); unknown keys
  // change nothing. Switches read the value as a yes or no (YES, true, 1);
  // the version is kept with the blanks around it removed.
  void setValueForKey(std::string_view key, std::string_view value);
  // Logs the five switches.
  void debug() const;

 private:
  std::atomic<bool> showCurrency_{true};
  std::atomic<bool> reviewReward_{false};
  std::atomic<bool> realNames_{false};
  std::atomic<bool> allowLogoImport_{false};
  mutable std::mutex versionMutex_;
  std::optional<std::string> minSwVersion_;
};

}  // namespace kelvray
