#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace kelvray::platform {

// Values the game takes from its installation rather than from code: the
// maker's server, the store page, the support address, the logo-package
// password. Defaults come from "<bundle>/Settings.txt"; each key can be
// overridden by an environment variable named "KELVRAY_" plus the key in
// upper case with "_" between its words (ServerURL -> KELVRAY_SERVER_URL,
// StorePageURL -> KELVRAY_STORE_PAGE_URL, SupportMail -> KELVRAY_SUPPORT_MAIL,
// LogoPackagePassword -> KELVRAY_LOGO_PACKAGE_PASSWORD). An override set to
// the empty text counts.
//
// File format: UTF-8 lines "key = value"; blanks around key and value are
// dropped; empty lines and lines starting with "#" are comments; a later line
// for the same key wins. Values are never logged: one of them is a password.
class Settings {
 public:
  // Keys the game reads.
  static constexpr const char* kServerUrl = "ServerURL";
  static constexpr const char* kStorePageUrl = "StorePageURL";
  static constexpr const char* kSupportMail = "SupportMail";
  static constexpr const char* kLogoPackagePassword = "LogoPackagePassword";
  // A test setting: "YES" lets what must come over https come over plain
  // http, so tests can serve it from a plain loopback server.
  static constexpr const char* kAllowPlainHttp = "TestAllowPlainHttp";

  Settings() = default;

  // The bundle's file with the environment laid over it. A missing or
  // unreadable file logs one line and leaves its keys unset.
  static Settings fromBundle(const std::filesystem::path& bundleRoot);
  // Parses the file format above; no environment.
  static Settings parse(const std::string& text);
  // "ServerURL" -> "KELVRAY_SERVER_URL".
  static std::string environmentName(const std::string& key);

  std::optional<std::string> value(const std::string& key) const;
  std::string value(const std::string& key, const std::string& fallback) const;
  void set(const std::string& key, std::string value);

  // The maker's server as scheme and host (and port), without a final "/":
  // request paths such as "/utils/datetime.php" are appended to it.
  std::string serverUrl() const;
  // Joins the server address and a path that starts with "/".
  std::string serverUrlFor(const std::string& path) const;
  // Empty when unset. References into these settings, valid while they are
  // installed.
  const std::string& storePageUrl() const;
  const std::string& supportMail() const;
  const std::string& logoPackagePassword() const;
  // True when kAllowPlainHttp is "YES".
  bool allowsPlainHttp() const;

 private:
  const std::string& valueOrEmpty(const std::string& key) const;

  std::map<std::string, std::string> values_;
};

}  // namespace kelvray::platform
