#pragma once

#include <string>
#include <vector>

#include "platform/UrlOpener.h"

namespace kelvray::platform::testing {

// A browser that only writes down what it was given. It refuses what the
// real opener refuses, with the same console line.
class RecordingUrlOpener final : public UrlOpener {
 public:
  bool open(const std::string& url) override {
    if (!allowed(url)) {
      refused.push_back(url);
      return false;
    }
    opened.push_back(url);
    return browserAccepts;
  }

  // What the browser answers for an address that passed the check.
  bool browserAccepts = true;
  std::vector<std::string> opened;
  std::vector<std::string> refused;
};

}  // namespace kelvray::platform::testing
