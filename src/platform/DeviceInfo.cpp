/*
 * Describes the machine from text the system keeps in files, read afresh on each call, with
 * fallbacks so that neither answer is ever empty.
 */
#include "platform/DeviceInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <string_view>

#include "platform/Text.h"

namespace kelvray::platform {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

// The value of one KEY=value line of an os-release file, quotes removed.
std::string osReleaseValue(const char* path, const std::string& key) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    // A search back from position 0 matches only at the line's start, so a longer key ending in
    // this one is passed over.
    if (line.rfind(key + "=", 0) != 0) continue;
    std::string value(trimmed(std::string_view(line).substr(key.size() + 1), kBlanks));
    // A lone quote is both front and back, so the size check keeps it from counting as a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    return value;
  }
  // A file that cannot be opened ends here too, since its first getline fails.
  return {};
}

}  // namespace

std::string SystemDeviceInfo::systemVersion() const {
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"})
    if (std::string name = osReleaseValue(path, "PRETTY_NAME"); !name.empty()) return name;
  utsname names{};
  if (uname(&names) == 0) return std::string(names.sysname) + " " + names.release;
  return "Linux";
}

std::string SystemDeviceInfo::modelName() const {
  std::ifstream in("/sys/class/dmi/id/product_name");
  std::string name;
  std::getline(in, name);
  name = std::string(trimmed(name, kBlanks));
  return name.empty() ? "PC" : name;
}

}  // namespace kelvray::platform
