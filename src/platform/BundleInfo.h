#pragma once

#include <string>

namespace kelvray::platform {

// What the program says about itself: the versions shown to the player and
// sent to the maker's server, and its identifier.
class BundleInfo {
 public:
  // The marketing version, such as "1.2.0"; the switch file is chosen by it.
  static std::string shortVersion();
  // The build number, reported in support mails and remembered at boot.
  static std::string buildVersion();
  static std::string identifier();
};

}  // namespace kelvray::platform
