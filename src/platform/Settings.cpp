/*
 * Holds the game's settings as a map of strings, filled from a key=value text file and then
 * overlaid with environment variables. Lookups read that map when called, so a later set() shows
 * in the next one. The typed getters treat a missing key as an empty string.
 */
#include "platform/Settings.h"

#include <cctype>
#include <cstdlib>
#include <set>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/Console.h"
#include "platform/Text.h"

namespace kelvray::platform {
namespace {

constexpr std::string_view kBlanks = " \t\r";

// The cast matters: a negative char passed to the cctype functions is undefined behaviour.
bool isUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool isLowerOrDigit(char c) {
  return std::islower(static_cast<unsigned char>(c)) != 0 || std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

// Blank lines, # comments, lines without an equals sign and empty keys are skipped. When a key
// repeats, the last line wins.
Settings Settings::parse(const std::string& text) {
  Settings settings;
  // A UTF-8 byte order mark would otherwise become part of the first key.
  std::istringstream lines(text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text);
  std::string line;
  while (std::getline(lines, line)) {
    const std::string_view content = trimmed(line, kBlanks);
    if (content.empty() || content[0] == '#') continue;
    // Splitting at the first equals sign lets a value contain more of them: "a=b=c" gives key a
    // and value b=c.
    const auto equals = content.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string key(trimmed(content.substr(0, equals), kBlanks));
    if (!key.empty()) settings.values_[key] = std::string(trimmed(content.substr(equals + 1), kBlanks));
  }
  return settings;
}

// An underscore goes before a capital that follows a lowercase letter or digit, or that starts a
// new word after a run of capitals. In "serverURLPath" the U follows r and the P stands between L
// and a, giving KELVRAY_SERVER_URL_PATH.
std::string Settings::environmentName(const std::string& key) {
  std::string name = "KELVRAY_";
  for (size_t i = 0; i < key.size(); ++i) {
    const char c = key[i];
    if (i > 0 && isUpper(c)) {
      const bool afterLower = isLowerOrDigit(key[i - 1]);
      const bool endsAcronym = isUpper(key[i - 1]) && i + 1 < key.size() && std::islower(static_cast<unsigned char>(key[i + 1]));
      if (afterLower || endsAcronym) name += '_';
    }
    name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return name;
}

Settings Settings::fromBundle(const std::filesystem::path& bundleRoot) {
  const auto file = bundleRoot / "Settings.txt";
  std::string error;
  const auto bytes = readWholeFile(file, &error);
  Settings settings;
  if (bytes) {
    settings = parse(std::string(bytes->begin(), bytes->end()));
  } else {
    // An unreadable file is not fatal; the environment can still supply the keys listed below.
    Console::linef("Settings: %s", error.c_str());
  }

  // These keys can come from the environment even when the file lacks them; others can be
  // overridden only if the file names them.
  std::set<std::string> keys = {kServerUrl, kStorePageUrl, kSupportMail, kLogoPackagePassword};
  for (const auto& [key, value] : settings.values_) keys.insert(key);
  for (const auto& key : keys) {
    // A variable that is set but empty still replaces the file's value.
    if (const char* overridden = std::getenv(environmentName(key).c_str())) settings.values_[key] = overridden;
  }
  return settings;
}

std::optional<std::string> Settings::value(const std::string& key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

std::string Settings::value(const std::string& key, const std::string& fallback) const {
  return value(key).value_or(fallback);
}

void Settings::set(const std::string& key, std::string value) { values_[key] = std::move(value); }

std::string Settings::serverUrl() const {
  std::string url = value(kServerUrl, "");
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

// With the base's trailing slashes gone, "v1" and "/v1" give the same address, and an empty path
// gives the bare base.
std::string Settings::serverUrlFor(const std::string& path) const {
  if (!path.empty() && path.front() != '/') return serverUrl() + "/" + path;
  return serverUrl() + path;
}

// Returns a reference, so the fallback must be a static string that outlives the call.
const std::string& Settings::valueOrEmpty(const std::string& key) const {
  static const std::string kEmpty;
  const auto found = values_.find(key);
  return found == values_.end() ? kEmpty : found->second;
}

const std::string& Settings::storePageUrl() const { return valueOrEmpty(kStorePageUrl); }
const std::string& Settings::supportMail() const { return valueOrEmpty(kSupportMail); }
const std::string& Settings::logoPackagePassword() const { return valueOrEmpty(kLogoPackagePassword); }
// The match is exact: "yes" or a missing key means no.
bool Settings::allowsPlainHttp() const { return valueOrEmpty(kAllowPlainHttp) == "YES"; }

}  // namespace kelvray::platform
