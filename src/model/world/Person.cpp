/*
 * Holds a person's identity and converts it to and from one line of text, with the fields uuid,
 * first name, surname, country code and age parted by bars. The archive stores that same line as a
 * single string, so saving and loading both pass through it. Writer and reader agree by field
 * position alone and have to be changed together.
 */
#include "model/world/Person.h"

#include <algorithm>
#include <charconv>

#include "foundation/Helper.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

// Bytes of the UTF-8 character starting the text, so an initial such as "Ö"
// stays whole.
std::size_t firstCharacterLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  // The lead byte tells the length: "Ö" starts with 0xC3, so it takes two bytes. The checks run
  // from the highest limit down because each lower one would match too.
  if (lead >= 0xF0) {
    length = 4;
  } else if (lead >= 0xE0) {
    length = 3;
  } else if (lead >= 0xC0) {
    length = 2;
  }
  // Keeps the count inside a text that is cut off in the middle of a character.
  return std::min(length, text.size());
}

}  // namespace

void Person::setName(std::string firstName, std::string surname) {
  firstName_ = std::move(firstName);
  surname_ = std::move(surname);
}

// Splits at the first space only: "A B C" gives first name "A" and surname "B C". A single word
// becomes the surname, which getName then returns without a leading space.
void Person::setFromFullName(const std::string& fullName) {
  const std::size_t space = fullName.find(' ');
  if (space == std::string::npos) {
    setName("", fullName);
  } else {
    setName(fullName.substr(0, space), fullName.substr(space + 1));
  }
}

std::string Person::getName() const {
  if (firstName_.empty()) return surname_;
  return firstName_ + " " + surname_;
}

std::string Person::getInformalName() const { return firstName_.empty() ? surname_ : firstName_; }

std::string Person::getInitialAndSurname(bool addDot) const {
  if (firstName_.empty()) return surname_;
  return firstName_.substr(0, firstCharacterLength(firstName_)) + (addDot ? ". " : "") + surname_;
}

std::string Person::toClassString() const {
  std::string out;
  out.reserve(96);
  appendClassString(out);
  return out;
}

// Age comes last and without a closing bar, as in "7|A|B|ENG|24", so the line splits into exactly
// five fields. Names are written as they are and must not contain a bar.
void Person::appendClassString(std::string& out) const {
  appendIntField(out, uuid_);
  out.append(firstName_).append(1, '|').append(surname_).append(1, '|').append(countryCode_).append(1, '|');
  char buffer[24];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, age_).ptr);
}

// Too few fields return false before anything is changed; fields after the fifth are ignored.
bool Person::fromClassString(std::string_view text) {
  const Fields fields = splitFields(text);
  if (fields.size() < 5) return false;
  uuid_ = Helper::textToInt(fields[0]);
  firstName_ = std::string(fields[1]);
  surname_ = std::string(fields[2]);
  countryCode_ = std::string(fields[3]);
  age_ = Helper::textToInt(fields[4]);
  return true;
}

void Person::debug() const {
  const std::string dashes(18, '-');
  platform::Console::line(dashes);
  platform::Console::linef("_uuid                         :%d", uuid_);
  platform::Console::linef("_countryCode                  :%s", countryCode_.c_str());
  platform::Console::linef("_firstName                    :%s", firstName_.c_str());
  platform::Console::linef("_surname                      :%s", surname_.c_str());
  platform::Console::linef("_age                          :%d", age_);
  platform::Console::line(dashes);
}

void Person::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeString(archiveClassName(), toClassString());
}

void Person::initWithCoder(const platform::KeyedUnarchiver& coder) {
  const auto text = coder.decodeString(archiveClassName());
  // The text is parsed only if the key was found, and either failure is reported to the coder.
  if (!text || !fromClassString(*text)) coder.fail(archiveClassName() + " holds no readable class string");
}

void Person::appendIntField(std::string& out, long long value) {
  // A 64-bit number needs at most 20 characters with its sign, so the conversion always fits.
  char buffer[24];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr).append(1, '|');
}

// Zero is written as an empty field, but its bar stays so that later fields keep their position: 0
// gives "|", 5 gives "5|".
void Person::appendCountField(std::string& out, long long value) {
  if (value == 0) {
    out.append(1, '|');
    return;
  }
  appendIntField(out, value);
}

// Yields one field more than there are bars, empty ones included: "a||b|" gives "a", "", "b" and
// "". Empty text gives one empty field.
Person::Fields Person::splitFields(std::string_view text) {
  Fields fields;
  std::size_t from = 0;
  for (;;) {
    const std::size_t bar = text.find('|', from);
    fields.add(text.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
    if (bar == std::string_view::npos) return fields;
    from = bar + 1;
  }
}

// The bar at the cut belongs to neither part. When it isn't found, own and rest are left as they
// were.
bool Person::splitAfterFields(std::string_view text, int n, std::string_view& own, std::string_view& rest) {
  const std::size_t at = Helper::indexOfString(text, "|", n);
  if (at == std::string::npos) return false;
  own = text.substr(0, at);
  rest = text.substr(at + 1);
  return true;
}

}  // namespace kelvray
