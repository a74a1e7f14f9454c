#include "rules/logos/LogoPackageList.h"

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/Utf8.h"

namespace kelvray {
namespace {

// "<0>" and "<1>" filled in one pass, so a marker inside an author's name
// stays as written rather than taking the next item.
std::string fillOnce(const std::string& text, const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == '<' && at + 2 < text.size() && text[at + 2] == '>' && text[at + 1] >= '0' &&
        static_cast<std::size_t>(text[at + 1] - '0') < items.size()) {
      out += items[static_cast<std::size_t>(text[at + 1] - '0')];
      at += 3;
    } else {
      out += text[at++];
    }
  }
  return out;
}

}  // namespace

std::vector<LogoImportEntry> LogoPackageList::parse(const std::string& text) {
  std::vector<LogoImportEntry> entries;
  // Rows are drawn from these texts at each paint. The address is kept
  // whole: it is what is downloaded.
  const auto shown = [](const std::string& field) { return cutUtf8ToCharacters(field, kMaxShownCharacters); };
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.rfind("//", 0) == 0) continue;
    std::vector<std::string> fields;
    std::size_t from = 0;
    while (true) {
      const std::size_t semicolon = line.find(';', from);
      fields.push_back(line.substr(from, semicolon == std::string::npos ? std::string::npos : semicolon - from));
      if (semicolon == std::string::npos) break;
      from = semicolon + 1;
    }
    if (fields.size() == 5) entries.emplace_back(fields[0], shown(fields[1]), shown(fields[2]), shown(fields[3]));
  }
  return entries;
}

bool LogoPackageList::isValidDownloadFile(const std::optional<std::string>& url) {
  return url && Helper::isValidURL(*url);
}

std::string LogoPackageList::titleText(const LogoImportEntry& entry) {
  return entry.desc() + " (" + entry.size() + ")";
}

std::string LogoPackageList::authorText(const LogoImportEntry& entry) {
  // The host comes from the address, which is kept whole.
  return fillOnce(LanguageHelper::get("HttpRename_By"),
                  {entry.author(), cutUtf8ToCharacters(entry.getHostOnly(), kMaxShownCharacters)});
}

}  // namespace kelvray
