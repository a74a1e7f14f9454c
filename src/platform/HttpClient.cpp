/*
 * Judges addresses by their leading text alone, without parsing the rest, and builds failed
 * answers in one place, so that each has ok false and an empty body.
 */
#include "platform/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace kelvray::platform {

namespace {

// The scheme in lower case; empty without "://".
std::string schemeOf(const std::string& url) {
  const auto colon = url.find("://");
  if (colon == std::string::npos) return {};
  std::string scheme = url.substr(0, colon);
  // Taken as unsigned char because tolower is undefined for negative values, which a plain char
  // outside ASCII can have.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

}  // namespace

bool isHttpUrl(const std::string& url) {
  const std::string scheme = schemeOf(url);
  if (scheme != "http" && scheme != "https") return false;
  const auto hostStart = scheme.size() + 3;
  return hostStart < url.size() && url[hostStart] != '/' && url[hostStart] != '?' && url[hostStart] != '#';
}

bool isHttpsUrl(const std::string& url) { return isHttpUrl(url) && schemeOf(url) == "https"; }

bool isSuccessStatus(long status) { return status >= 200 && status <= 299; }

HttpResponse failedResponse(HttpFailure failure, std::string error, long status) {
  HttpResponse response;
  response.failure = failure;
  response.error = std::move(error);
  response.status = status;
  return response;
}

HttpResponse statusFailure(long status) {
  return failedResponse(HttpFailure::Status, "HTTP " + std::to_string(status), status);
}

}  // namespace kelvray::platform
