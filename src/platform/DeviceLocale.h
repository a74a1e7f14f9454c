#pragma once

#include <string>
#include <vector>

namespace kelvray::platform {

// What the player's system says about language, money and numbers.
class DeviceLocale {
 public:
  virtual ~DeviceLocale() = default;
  // Language tags in order of preference, such as "en-GB" or "pt-BR".
  virtual std::vector<std::string> preferredLanguages() const = 0;
  // The local currency's symbol, such as "£", "€" or "$"; empty when unknown.
  virtual std::string currencySymbol() const = 0;
  virtual std::string decimalSeparator() const = 0;
  virtual std::string groupingSeparator() const = 0;
};

// Reads the POSIX locale settings of the environment (LANGUAGE, LC_ALL,
// LC_MESSAGES, LC_MONETARY, LC_NUMERIC, LANG).
class SystemDeviceLocale final : public DeviceLocale {
 public:
  std::vector<std::string> preferredLanguages() const override;
  std::string currencySymbol() const override;
  std::string decimalSeparator() const override;
  std::string groupingSeparator() const override;
};

}  // namespace kelvray::platform
