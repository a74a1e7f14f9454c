#include "platform/DeviceLocale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <sstream>

namespace kelvray::platform {
namespace {

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// "pt_BR.UTF-8@euro" -> "pt-BR"; "C" and "POSIX" say nothing about a language.
std::string toTag(std::string name) {
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return {};
  for (char& c : name)
    if (c == '_') c = '-';
  return name;
}

// The first of the variables that is set, as glibc picks a category's locale.
std::string localeNameFor(const char* category) {
  for (const char* name : {"LC_ALL", category, "LANG"})
    if (const std::string value = env(name); !value.empty()) return value;
  return "C";
}

// One answer of nl_langinfo for a category of the environment's locale.
std::string langInfo(int mask, const char* category, nl_item item) {
  locale_t locale = newlocale(mask, localeNameFor(category).c_str(), static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) locale = newlocale(mask, "C", static_cast<locale_t>(0));
  std::string answer = nl_langinfo_l(item, locale);
  freelocale(locale);
  return answer;
}

}  // namespace

std::vector<std::string> SystemDeviceLocale::preferredLanguages() const {
  std::vector<std::string> tags;
  // LANGUAGE is a ":"-separated priority list; it counts only with a real locale.
  const std::string messages = localeNameFor("LC_MESSAGES");
  if (!toTag(messages).empty()) {
    std::stringstream list(env("LANGUAGE"));
    for (std::string item; std::getline(list, item, ':');)
      if (const std::string tag = toTag(item); !tag.empty()) tags.push_back(tag);
  }
  if (const std::string tag = toTag(messages); !tag.empty()) tags.push_back(tag);
  if (tags.empty()) tags.push_back("en");
  return tags;
}

std::string SystemDeviceLocale::currencySymbol() const {
  // glibc prefixes the symbol with where it goes: "-" before, "+" after, "." for the radix.
  std::string symbol = langInfo(LC_MONETARY_MASK, "LC_MONETARY", CRNCYSTR);
  if (!symbol.empty() && (symbol[0] == '-' || symbol[0] == '+' || symbol[0] == '.')) symbol.erase(0, 1);
  return symbol;
}

std::string SystemDeviceLocale::decimalSeparator() const {
  const std::string radix = langInfo(LC_NUMERIC_MASK, "LC_NUMERIC", RADIXCHAR);
  return radix.empty() ? "." : radix;
}

std::string SystemDeviceLocale::groupingSeparator() const {
  return langInfo(LC_NUMERIC_MASK, "LC_NUMERIC", THOUSEP);
}

}  // namespace kelvray::platform
