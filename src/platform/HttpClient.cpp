#include "platform/HttpClient.h"

#include <algorithm>
#include <cctype>

namespace kelvray::platform {

bool isHttpUrl(const std::string& url) {
  std::string scheme;
  const auto colon = url.find("://");
  if (colon == std::string::npos) return false;
  scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "http" && scheme != "https") return false;
  const auto hostStart = colon + 3;
  return hostStart < url.size() && url[hostStart] != '/' && url[hostStart] != '?' && url[hostStart] != '#';
}

}  // namespace kelvray::platform
