#pragma once

#include "platform/DeviceLocale.h"

namespace kelvray::platform::testing {

// A device locale the test sets field by field; British English by default.
class FakeDeviceLocale final : public DeviceLocale {
 public:
  std::vector<std::string> preferredLanguages() const override { return languages; }
  std::string currencySymbol() const override { return currency; }
  std::string decimalSeparator() const override { return decimal; }
  std::string groupingSeparator() const override { return grouping; }

  std::vector<std::string> languages{"en-GB"};
  std::string currency = "£";
  std::string decimal = ".";
  std::string grouping = ",";
};

}  // namespace kelvray::platform::testing
