#include "platform/DeviceInfo.h"

#include <sys/utsname.h>

#include <fstream>

namespace kelvray::platform {
namespace {

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The value of one KEY=value line of an os-release file, quotes removed.
std::string osReleaseValue(const char* path, const std::string& key) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key + "=", 0) != 0) continue;
    std::string value = trim(line.substr(key.size() + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    return value;
  }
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
  name = trim(name);
  return name.empty() ? "PC" : name;
}

}  // namespace kelvray::platform
