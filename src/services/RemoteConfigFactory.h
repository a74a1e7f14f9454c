#pragma once

#include <optional>
#include <string>

namespace kelvray {

// Fetches the switch file for this app version from the maker's server once
// per launch and applies it to the switches (RemoteSwitches), which the rest
// of the game reads. Network failures keep the built-in values. The file is
// read in the background and applied on the main queue.
class RemoteConfigFactory {
 public:
  // "%s" is the app's short version.
  static constexpr const char* kConfigPathFormat = "/gamedata/Kelvray2/cfg-%s.txt";

  static RemoteConfigFactory& sharedInstance();
  // The switches go back to their built-in values; a file still on its way
  // is not applied.
  static void closeFactory();

  // readConfig on a background thread.
  void readConfigInBackgroundThread();
  void readConfig();
  // With a network, fetches the switch file; a non-empty UTF-8 body is
  // applied on the main queue and the switches are logged.
  void readConfigFileOnQuillwickServer();
  // The switch file's address for this app version.
  static std::string getUrlForVersion();

  void parseConfig(const std::string& text);
  void setValueForKey(const std::string& key, const std::string& value);

  bool showCurrency() const;
  bool reviewReward() const;
  bool realNames() const;
  bool allowLogoImport() const;
  std::optional<std::string> minSwVersion() const;

  void debug() const;

 private:
  RemoteConfigFactory() = default;
};

}  // namespace kelvray
