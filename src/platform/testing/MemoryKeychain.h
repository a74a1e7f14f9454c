#pragma once

#include <map>

#include "platform/Keychain.h"

namespace kelvray::platform::testing {

// The keychain in memory. While `unavailable` is set it can be neither read
// nor written, like a locked or broken keychain.
class MemoryKeychain final : public Keychain {
 public:
  bool save(const std::string& key, const std::string& value) override {
    if (unavailable) return false;
    values_[key] = value;
    return true;
  }
  std::optional<std::string> load(const std::string& key) const override {
    if (unavailable) return std::nullopt;
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  bool remove(const std::string& key) override {
    if (unavailable) return false;
    values_.erase(key);
    return true;
  }

  bool unavailable = false;

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace kelvray::platform::testing
