/*
 * Decides which addresses may go to a browser, by their form alone, and provides an opener that
 * prints to the console instead.
 */
#include "platform/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include "platform/Console.h"

namespace kelvray::platform {
namespace {

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // The casts matter because tolower is undefined for negative values, which a plain char
           // above 0x7F can be.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// Blanks and control characters have no place in an address; a browser or a
// desktop handler might read them as a split into several arguments.
bool hasBlankOrControl(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
  });
}

}  // namespace

bool UrlOpener::isWebAddress(const std::string& url) {
  if (hasBlankOrControl(url)) return false;
  for (const char* scheme : {"http://", "https://"}) {
    const std::string prefix = scheme;
    if (!startsWithNoCase(url, prefix)) continue;
    const std::string rest = url.substr(prefix.size());
    const std::size_t hostEnd = rest.find_first_of("/?#");
    return hostEnd != 0 && !rest.empty();
  }
  return false;
}

bool UrlOpener::allowed(const std::string& url) {
  if (isWebAddress(url)) return true;
  Console::linef("Refusing to open URL: %s", url.c_str());
  return false;
}

bool ConsoleUrlOpener::open(const std::string& url) {
  if (!allowed(url)) return false;
  Console::linef("No browser to open URL: %s", url.c_str());
  // False here too, because even an allowed address was not opened.
  return false;
}

}  // namespace kelvray::platform
