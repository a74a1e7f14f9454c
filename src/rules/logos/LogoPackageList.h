#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/LogoImportEntry.h"

namespace kelvray {

// The list of logo packages our server offers: one package a line,
// "address;description;author;size;spare". Lines are split on "\n"; a line
// starting "//" is a comment; a line of any other number of fields is not a
// package. Packages keep the file's order.
class LogoPackageList {
 public:
  static constexpr const char* kListPath = "/gamedata/Kelvray2/Rename/packages.txt";
  // The most of a listed description, author or size a row keeps, in code
  // points, cut where a character ends: more than the widest row shows, and
  // few enough that drawing a row, cut to its width at each paint, stays
  // quick whatever the server sends.
  static constexpr std::size_t kMaxShownCharacters = 300;

  static std::vector<LogoImportEntry> parse(const std::string& text);

  // An http or https address with a host; nothing is not one. Whatever the
  // list says, no other kind of address is ever downloaded.
  static bool isValidDownloadFile(const std::optional<std::string>& url);

  // What a package's rows say: "description (size)" and the maker's line.
  static std::string titleText(const LogoImportEntry& entry);
  static std::string authorText(const LogoImportEntry& entry);
};

}  // namespace kelvray
