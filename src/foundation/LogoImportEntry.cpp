/*
 * Holds one importable logo as listed and works out its host and its readable address from the
 * stored text. Both are derived anew on each call and the fields stay untouched; getDecryptedURL
 * finds the last part of the path and hands it to decryptFilename, which drops the outer
 * characters and reverses the rest.
 */
#include "foundation/LogoImportEntry.h"

#include <algorithm>
#include <cctype>

#include "foundation/Helper.h"
#include "foundation/Utf8.h"
#include "platform/Console.h"

namespace kelvray {

LogoImportEntry::LogoImportEntry(std::string urlEncrypted, std::string desc, std::string author, std::string size)
    : urlEncrypted_(std::move(urlEncrypted)), desc_(std::move(desc)), author_(std::move(author)), size_(std::move(size)) {}

std::string LogoImportEntry::getHostOnly() const {
  // Without "://" there is no host to give. User information is removed before the port, so a
  // colon inside it is not taken for the port's: "user:pw@host:80" becomes "host".
  const auto scheme = urlEncrypted_.find("://");
  if (scheme == std::string::npos) return {};
  const auto start = scheme + 3;
  const auto end = urlEncrypted_.find_first_of("/?#", start);
  std::string authority = urlEncrypted_.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  if (!authority.empty() && authority[0] == '[') {
    const auto close = authority.find(']');
    return close == std::string::npos ? std::string() : authority.substr(1, close - 1);
  }
  if (const auto colon = authority.find(':'); colon != std::string::npos) authority.erase(colon);
  return authority;
}

std::string LogoImportEntry::getDecryptedURL() const {
  // Edited as text: joining paths would fold the "//" after the scheme. The
  // name is the path's last part, so the host, a query, a fragment and
  // trailing "/" stay as listed.
  const std::string& url = urlEncrypted_;
  std::size_t pathBegin = 0;
  const auto scheme = url.find("://");
  // A "://" counts as the scheme's end just when no / ? or # comes before it; one inside a query
  // leaves pathBegin at 0.
  if (scheme != std::string::npos && scheme < url.find_first_of("/?#"))
    pathBegin = std::min(url.find_first_of("/?#", scheme + 3), url.size());
  const std::size_t pathEnd = std::min(url.find_first_of("?#", pathBegin), url.size());
  std::size_t nameEnd = pathEnd;
  while (nameEnd > pathBegin && url[nameEnd - 1] == '/') --nameEnd;
  std::size_t nameBegin = nameEnd;
  while (nameBegin > pathBegin && url[nameBegin - 1] != '/') --nameBegin;
  const std::string name = url.substr(nameBegin, nameEnd - nameBegin);
  // A name with a dot in it is returned as listed; names without one go on to be decoded.
  if (name.empty() || name.find('.') != std::string::npos) return url;
  return url.substr(0, nameBegin) + decryptFilename(name) + url.substr(nameEnd);
}

std::string LogoImportEntry::decryptFilename(const std::string& name) {
  // By characters, not bytes, so a name outside ASCII survives.
  auto isContinuation = [&](std::size_t at) { return isUtf8Continuation(name[at]); };
  if (name.empty()) return {};
  std::size_t first = 1;
  while (first < name.size() && isContinuation(first)) ++first;
  std::size_t last = name.size() - 1;
  while (last > 0 && isContinuation(last)) --last;
  // True for a single ASCII character, where first is 1 and last is 0. Longer names lose both
  // ends: "xabcy" keeps "abc" and yields "cba".
  if (first > last) return {};
  return Helper::reverseString(name.substr(first, last - first));
}

void LogoImportEntry::debug() const {
  platform::Console::linef("urlEncrypted[%s] urlDecrypted[%s] desc[%s] author[%s] size[%s]", urlEncrypted_.c_str(),
                           getDecryptedURL().c_str(), desc_.c_str(), author_.c_str(), size_.c_str());
}

}  // namespace kelvray
