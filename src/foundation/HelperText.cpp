/*
 * Reshapes and checks the text the game shows or takes in. Several methods step through UTF-8 with
 * decodeUtf8OrReplacement, which moves its position argument past each character, so multi-byte
 * letters are handled whole and a malformed byte counts as one character. Words the player reads,
 * such as month names, position names and the joining word of a list, come from LanguageHelper and
 * so depend on the table selected at the time of the call.
 */
#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/SortHelper.h"
#include "foundation/Utf8.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

// Bytes of the character starting at `at`; a malformed byte stands alone.
std::size_t characterLength(const std::string& text, std::size_t at) {
  std::size_t next = at;
  decodeUtf8OrReplacement(text, next);
  return next - at;
}

// Built on the first call and shared afterwards. The values are strings because one letter can
// become two: U+00DF gives "ss".
const std::unordered_map<char32_t, const char*>& foldedLetters() {
  static const std::unordered_map<char32_t, const char*> table = {
      {U'\u00D6', "O"}, {U'\u00D3', "O"}, {U'\u00D8', "O"}, {U'\u00CD', "I"},  {U'\u00DC', "U"},
      {U'\u00DA', "U"}, {U'\u00C7', "C"}, {U'\u00C8', "E"}, {U'\u00C9', "E"},  {U'\u00C1', "A"},
      {U'\u00C5', "A"}, {U'\u00D1', "N"}, {U'\u00E1', "a"}, {U'\u00E6', "a"},  {U'\u00E5', "a"},
      {U'\u00E0', "a"}, {U'\u00E2', "a"}, {U'\u00E3', "a"}, {U'\u00E4', "a"},  {U'\u00F2', "o"},
      {U'\u00F5', "o"}, {U'\u0151', "o"}, {U'\u00F3', "o"}, {U'\u00F6', "o"},  {U'\u00F4', "o"},
      {U'\u00F8', "o"}, {U'\u00E9', "e"}, {U'\u00EA', "e"}, {U'\u00EB', "e"},  {U'\u00E8', "e"},
      {U'\u00ED', "i"}, {U'\u00EE', "i"}, {U'\u00EF', "i"}, {U'\u00FA', "u"},  {U'\u00FC', "u"},
      {U'\u00FD', "y"}, {U'\u00F0', "d"}, {U'\u0161', "s"}, {U'\u00E7', "c"},  {U'\u00F1', "n"},
      {U'\u2019', "'"}, {U'\u00DF', "ss"},
  };
  return table;
}

constexpr const char* kRoleCodes[] = {"GK", "DL", "DC", "DR", "ML", "MC", "MR", "AT", "MG"};

// Roles 0 to 8 index kRoleCodes, so the bound must move with the array. The code is appended to
// the prefix: role 0 with "Misc_PlrPosLrg" looks up "Misc_PlrPosLrgGK".
std::optional<std::string> roleName(int role, const char* prefix) {
  if (role < 0 || role > 8) return std::nullopt;
  return LanguageHelper::get(std::string(prefix) + kRoleCodes[role]);
}

bool isUrlCharacter(char c) {
  // Through unsigned char, so bytes above 0x7F compare as large values and are refused; letters
  // outside ASCII have to be percent-encoded.
  const auto u = static_cast<unsigned char>(c);
  if (u <= 0x20 || u >= 0x7F) return false;
  return std::string_view("\"<>\\^`{|}").find(c) == std::string_view::npos;
}

bool allDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string Helper::mixUpString(const std::string& text) {
  static constexpr std::pair<char, char> kSwaps[] = {{'a', 'e'}, {'e', 'a'}, {'i', 'o'}, {'o', 'i'}, {'u', 'v'}};
  std::string mixed = text;
  // The first pair whose letter occurs decides, not the first letter in the text, and at most one
  // letter changes: "hello" has no a, so its e becomes a. Without the break, "banana" would turn
  // to "benana" and straight back.
  for (const auto& [from, to] : kSwaps) {
    if (const std::size_t at = mixed.find(from); at != std::string::npos) {
      mixed[at] = to;
      break;
    }
  }
  return mixed;
}

std::string Helper::nonASCIIConvert(const std::string& text) {
  const auto& table = foldedLetters();
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    // A malformed byte reads as U+FFFD, which is not in the table: kept as is.
    const auto it = table.find(decodeUtf8OrReplacement(text, at));
    if (it != table.end()) {
      out += it->second;
    } else {
      out.append(text, start, at - start);
    }
  }
  return out;
}

std::string Helper::reverseString(const std::string& text) {
  // Cut into characters first, then copy them back last first.
  std::vector<std::pair<std::size_t, std::size_t>> pieces;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = characterLength(text, at);
    pieces.emplace_back(at, length);
    at += length;
  }
  std::string out;
  out.reserve(text.size());
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) out.append(text, it->first, it->second);
  return out;
}

std::string Helper::arrayToStringList(const std::vector<std::string>& items, bool conjunction, bool sort) {
  const std::vector<std::string> list = sort ? SortHelper::sortStringsAlphabetically(items) : items;
  std::string text;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The last of several items gets the joining word in place of a comma: A, B, C reads "A, B and
    // C" where the Misc_And text is "and".
    if (conjunction && list.size() > 1 && i + 1 == list.size()) {
      text += " " + LanguageHelper::get("Misc_And") + " ";
    } else if (i > 0) {
      text += ", ";
    }
    text += list[i];
  }
  return text;
}

bool Helper::isValidURL(const std::string& text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), isUrlCharacter)) return false;
  const std::size_t schemeEnd = text.find("://");
  if (schemeEnd == std::string::npos) return false;
  std::string scheme = text.substr(0, schemeEnd);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  if (scheme != "http" && scheme != "https") return false;
  const std::size_t hostStart = schemeEnd + 3;
  std::string_view authority = std::string_view(text).substr(hostStart);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  // Anything up to the last @ is user information, not host.
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host;
  std::string_view rest;
  // A bracketed IPv6 host contains colons itself, so it is cut at the closing bracket; other hosts
  // end at the first colon.
  if (!authority.empty() && authority[0] == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    host = authority.substr(1, close - 1);
    rest = authority.substr(close + 1);
  } else {
    const std::size_t colon = authority.find(':');
    host = authority.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : authority.substr(colon);
  }
  if (host.empty()) return false;
  if (rest.empty()) return true;
  // What follows the host has to be a colon and digits. allDigits holds for an empty text, so a
  // bare colon with no port passes.
  return rest[0] == ':' && allDigits(rest.substr(1));
}

std::string Helper::removeAllCharsNotInSet(const std::string& text, const std::string& allowed) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = characterLength(text, at);
    const std::string character = text.substr(at, length);
    // The whole byte sequence is searched for, so a multi-byte character is kept when `allowed`
    // holds all its bytes in a row.
    if (allowed.find(character) != std::string::npos) out += character;
    at += length;
  }
  return out;
}

std::string Helper::getMonthName(int monthIndex) {
  // The index starts at 0, the keys at 1: index 0 looks up "Month_01".
  return LanguageHelper::get(platform::format("Month_%02d", monthIndex + 1));
}

std::optional<std::string> Helper::positionToString(int role) { return roleName(role, "Misc_PlrPosLrg"); }
std::optional<std::string> Helper::positionToStringShort(int role) { return roleName(role, "Misc_PlrPosSml"); }

}  // namespace kelvray
