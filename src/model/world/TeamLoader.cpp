/*
 * Reads a club's team file into a TeamLoader. The text is cut into lines, a line is recognised by
 * its first character and split into seven fields, and these fill the club, its manager or a new
 * player. Names pass through readName, which disguises them unless real names are wanted. mixUp is
 * a second pass that reworks the names loading has stored, so it has to come after the load.
 */
#include "model/world/TeamLoader.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "foundation/FileHelper.h"
#include "foundation/Helper.h"
#include "model/world/FootyRole.h"
#include "model/world/NameBuilder.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

constexpr std::size_t kLineFields = 7;

// Length of the line break starting at `at`, 0 when there is none there. The
// data files have been written with every kind of line end, Unicode ones
// included; a "\r\n" counts as two breaks around an empty line.
std::size_t lineBreakAt(std::string_view text, std::size_t at) {
  // Unsigned, because plain char may be signed and a byte such as 0xC2 would then never compare
  // equal.
  const auto c = static_cast<unsigned char>(text[at]);
  if (c >= 0x0A && c <= 0x0D) return 1;
  // In UTF-8, U+0085 is C2 85, and U+2028 and U+2029 are E2 80 A8 and E2 80 A9. The size is
  // checked before looking ahead, so a sequence cut off at the end of the text is no break.
  if (c == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) == 0x85) return 2;
  if (c == 0xE2 && at + 2 < text.size() && static_cast<unsigned char>(text[at + 1]) == 0x80) {
    const auto last = static_cast<unsigned char>(text[at + 2]);
    if (last == 0xA8 || last == 0xA9) return 3;
  }
  return 0;
}

// Hands each line to `visit` without its break, as a view into `text`. The rest after the last
// break is visited too: "a\n" gives "a" and then an empty line.
template <class Visit>
void forEachLine(std::string_view text, Visit visit) {
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (const std::size_t length = lineBreakAt(text, at)) {
      visit(text.substr(start, at - start));
      at += length;
      start = at;
    } else {
      ++at;
    }
  }
  visit(text.substr(start));
}

// The first seven ";"-separated fields; false when the line has fewer.
bool splitFields(std::string_view line, std::array<std::string_view, kLineFields>& fields) {
  std::size_t count = 0;
  std::size_t start = 0;
  while (count < kLineFields) {
    const std::size_t end = line.find(';', start);
    // Without a further ";" the field runs to the end of the line. "M;A;B" therefore stops at a
    // count of three and fails, while an empty field between two separators still counts.
    fields[count++] = line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return count == kLineFields;
}

std::string readName(std::string_view field, bool realNames) {
  std::string name(field);
  return realNames ? name : Helper::mixUpString(name);
}

// The last "/"-separated component, trailing separators ignored.
std::string lastPathComponent(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  // A lone "/" is returned as it is; "a/b.png/" has become "a/b.png" by now and gives "b.png".
  if (path.size() <= 1) return std::string(path);
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Fills what "M" and "P" lines have in common. Field 4 is left to the caller, since only a
// player's role is read from it.
template <class Person>
void readPerson(Person& person, const std::array<std::string_view, kLineFields>& fields, bool realNames) {
  person.setName(readName(fields[1], realNames), readName(fields[2], realNames));
  person.setAge(Helper::textToInt(fields[3]));
  person.setReputation(Helper::textToFloat(fields[5]));
  person.setCountryCode(std::string(fields[6]));
}

}  // namespace

TeamLoader TeamLoader::initFromDecFile(const std::string& decFilename, const std::filesystem::path& fullPath,
                                       bool realNames) {
  TeamLoader team;
  team.fileName_ = decFilename;
  // "x/y.txt" gives "x". With no "/" find returns npos, and the whole name becomes the region.
  team.regionName_ = decFilename.substr(0, decFilename.find('/'));
  team.loadFromDecFile(fullPath, realNames);
  return team;
}

// Players are appended to those already held, while a later club or manager line replaces the
// earlier one.
const TeamLoader::Players& TeamLoader::loadFromDecFile(const std::filesystem::path& fullPath, bool realNames) {
  const std::optional<std::string> text = FileHelper::readFromFileSystem(fullPath, TextEncoding::UTF8);
  if (!text) return players_;
  std::array<std::string_view, kLineFields> fields;
  forEachLine(*text, [&](std::string_view line) {
    if (line.empty()) return;
    const char kind = line.front();
    // Tested before the split, so a skipped line may have any number of fields.
    if (kind != 'T' && kind != 'M' && kind != 'P') return;
    if (!splitFields(line, fields)) {
      platform::fatal(platform::format("Error: Short line in team file %s: %.*s", fileName_.c_str(),
                                       static_cast<int>(line.size()), line.data()));
    }
    if (kind == 'T') {
      name_ = readName(fields[1], realNames);
      stadium_ = readName(fields[2], realNames);
      stadiumCapacity_ = Helper::textToInt(fields[3]);
      countryCode_ = std::string(fields[4]);
      logoPath_ = lastPathComponent(fields[5]);
      foreColour_ = std::string(fields[6]);
    } else if (kind == 'M') {
      manager_ = std::make_unique<FootyManager>();
      readPerson(*manager_, fields, realNames);
    } else {
      auto player = std::make_unique<FootyPlayer>();
      readPerson(*player, fields, realNames);
      player->setFootyRole(roleEnumFromString(fields[4]));
      players_.push_back(std::move(player));
    }
  });
  return players_;
}

void TeamLoader::mixUp(bool realNames) {
  if (realNames) {
    name_ = Helper::mixUpString(name_);
    stadium_ = Helper::mixUpString(stadium_);
  }
  NameBuilder& names = NameBuilder::sharedInstance();
  // The first name stays as loaded; only the surname is replaced.
  if (manager_) manager_->setName(manager_->firstName(), names.getSurnameFromCountry(manager_->countryCode()));
  for (const auto& player : players_) {
    player->setName(player->firstName(), names.getSurnameFromCountry(player->countryCode()));
  }
}

}  // namespace kelvray
