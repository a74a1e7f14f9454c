/*
 * Turns a tree of values into property-list XML and back. Writing is one recursive walk that
 * appends to a single string, with small helpers giving texts, bytes, reals and dates their form.
 * Reading is a recursive-descent parser: its methods share one cursor into the text, the element
 * dispatcher and the container readers call each other for nested values, and the first failure
 * ends the whole parse with a reason and an offset. The halves depend on each other, because
 * escapes, wrapped base64 and date fractions are written in forms that the reader undoes, so a
 * change to one side usually needs its match on the other.
 */
#include "foundation/PropertyList.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "foundation/Utf8.h"
#include "platform/Text.h"

namespace kelvray {

using platform::Value;

namespace {

// ---------------------------------------------------------------- writing

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// XML-escaped text. Characters XML 1.0 cannot hold at all (most control
// characters) are dropped; a "\r" is written as a reference so that XML
// line-end handling does not turn it into "\n".
std::string escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // Decoding moves `at` past each character, so the loop has no step of its own. Quotes need no
  // escape because this text only ever lands between tags, never in an attribute.
  for (std::size_t at = 0; at < text.size();) {
    // A malformed byte is written as U+FFFD, so the file is always UTF-8.
    const char32_t code = decodeUtf8OrReplacement(text, at);
    switch (code) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\r': out += "&#13;"; break;
      default:
        // This must stay in step with isXmlCharacter: a character let through here but refused
        // there would make the whole export unreadable.
        if ((code < 0x20 && code != '\t' && code != '\n') || code == 0xFFFE || code == 0xFFFF) break;
        appendUtf8(out, code);
    }
  }
  return out;
}

// Packs three bytes into 24 bits and cuts them into four 6-bit indices. A tail of one or two bytes
// is filled up with zero bits and "=": the single byte 0x4D gives indices 19 and 16, so "TQ==",
// while 0x4D 0x61 gives "TWE=".
std::string base64(const platform::Bytes& data) {
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < data.size(); i += 3) {
    const std::uint32_t n = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    out += kBase64[n >> 18];
    out += kBase64[(n >> 12) & 63];
    out += kBase64[(n >> 6) & 63];
    out += kBase64[n & 63];
  }
  if (i < data.size()) {
    const std::uint32_t n = (data[i] << 16) | (i + 1 < data.size() ? data[i + 1] << 8 : 0);
    out += kBase64[n >> 18];
    out += kBase64[(n >> 12) & 63];
    out += i + 1 < data.size() ? kBase64[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string realText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "+infinity" : "-infinity";
  char buffer[64];
  // Without a precision argument to_chars picks the shortest exact form and ignores the locale. It
  // writes no terminating zero, so the string is built up to the returned end.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The fraction of a second goes through to_chars and from_chars, never
// printf or strtod: those follow the user's locale, and a date written
// under a decimal comma could not be read back.
std::string dateText(platform::Date date) {
  const double seconds = date.secondsSince1970;
  // Floor rather than truncation keeps the fraction positive before 1970: -0.5 splits into -1 and
  // 0.5 and is written as 1969-12-31T23:59:59.5Z.
  const double whole = std::floor(seconds);
  const std::time_t time = static_cast<std::time_t>(whole);
  std::tm utc{};
  gmtime_r(&time, &utc);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  std::string text = buffer;
  const double fraction = seconds - whole;
  if (fraction > 0) {
    // The fewest digits that read back to the same moment.
    std::string digits;
    for (int precision = 1; precision <= 12; ++precision) {
      char part[32];
      char* end = std::to_chars(part, part + sizeof part, fraction, std::chars_format::fixed, precision).ptr;
      // For 0.96 one digit gives "1.0", which would lose the carry once the leading digit is cut
      // off, so it is passed over; two digits give "0.96", and ".96" is appended.
      if (part[0] != '0') continue;  // rounded up to a whole second
      digits.assign(part + 1, end);
      double back = 0;
      std::from_chars(part, end, back);
      if (whole + back == seconds) break;
    }
    text += digits;
  }
  return text + "Z";
}

// Must name the same kinds that writeValue returns from without output, since the dictionary
// branch uses it to predict whether a value will be written.
bool hasForm(const Value& value) {
  return value.kind() != Value::Kind::Nil && value.kind() != Value::Kind::Object;
}

// Appends one element with its line break, indented by `depth` tabs. The accessors are
// dereferenced unchecked because the switch on the kind has already settled which one holds a
// value.
void writeValue(std::string& out, const Value& value, int depth) {
  const std::string indent(static_cast<std::size_t>(depth), '\t');
  switch (value.kind()) {
    case Value::Kind::Nil:
    case Value::Kind::Object:
      return;
    case Value::Kind::Bool:
      out += indent + (value.asBool() ? "<true/>\n" : "<false/>\n");
      return;
    case Value::Kind::Int32:
    case Value::Kind::Int64:
      out += indent + "<integer>" + std::to_string(value.asInt64()) + "</integer>\n";
      return;
    case Value::Kind::Float:
    case Value::Kind::Double:
      out += indent + "<real>" + realText(value.asDouble()) + "</real>\n";
      return;
    case Value::Kind::String:
      out += indent + "<string>" + escaped(*value.string()) + "</string>\n";
      return;
    case Value::Kind::Data: {
      const std::string encoded = base64(*value.data());
      out += indent + "<data>\n";
      // The line breaks and tabs added here are harmless to the content, since the reader skips
      // blanks inside base64. Empty data gives no line at all between the tags.
      for (std::size_t at = 0; at < encoded.size(); at += 76) out += indent + encoded.substr(at, 76) + "\n";
      out += indent + "</data>\n";
      return;
    }
    case Value::Kind::Date:
      out += indent + "<date>" + dateText(*value.date()) + "</date>\n";
      return;
    case Value::Kind::Array: {
      const auto& items = *value.array();
      if (items.empty()) {
        out += indent + "<array/>\n";
        return;
      }
      out += indent + "<array>\n";
      // An item without a form writes nothing, so the items after it move up: a number, nil and a
      // text read back as two items.
      for (const auto& item : items) writeValue(out, item, depth + 1);
      out += indent + "</array>\n";
      return;
    }
    case Value::Kind::Dictionary:
    case Value::Kind::NumberDictionary: {
      std::vector<std::pair<std::string, const Value*>> entries;
      if (const auto* dict = value.dictionary()) {
        for (const auto& [key, item] : *dict) entries.emplace_back(key, &item);
      } else {
        for (const auto& [key, item] : *value.numberDictionary()) entries.emplace_back(std::to_string(key), &item);
      }
      // Entries are filtered before any key is written. A key left without its value would make
      // the reader take the next key element as that value and fail.
      std::erase_if(entries, [](const auto& entry) { return !hasForm(*entry.second); });
      if (entries.empty()) {
        out += indent + "<dict/>\n";
        return;
      }
      out += indent + "<dict>\n";
      for (const auto& [key, item] : entries) {
        out += indent + "\t<key>" + escaped(key) + "</key>\n";
        writeValue(out, *item, depth + 1);
      }
      out += indent + "</dict>\n";
      return;
    }
  }
}

// ---------------------------------------------------------------- reading

constexpr int kMaxDepth = 256;

// All of `digits` as one number, a leading '+' allowed.
template <typename Number>
bool readNumber(const std::string& digits, Number& number) {
  // from_chars refuses a leading "+", so it is stepped over first. The end check rejects trailing
  // text such as "12px", the error code rejects numbers out of range, and an empty text or a lone
  // "+" fails as well.
  const char* first = digits.data();
  const char* last = digits.data() + digits.size();
  if (first != last && *first == '+') ++first;
  const auto result = std::from_chars(first, last, number);
  return first != last && result.ec == std::errc() && result.ptr == last;
}

// A parser for one document, used once. Its methods start at `pos_` and leave it after what they
// consumed; a false or empty result means the reason is already recorded and the caller must
// simply return.
class Reader {
 public:
  explicit Reader(const std::string& text) : s_(text) {}

  std::optional<Value> document() {
    // Checking every raw character first lets the later steps copy bytes without decoding them.
    // Characters given as references are still unseen at this point and are checked in entity().
    if (!onlyXmlCharacters()) return std::nullopt;
    skipMisc();
    // The wrapper is optional: a bare value element is accepted as the root, and the closing tag
    // is demanded only when the opening one was there.
    bool wrapped = false;
    if (s_.compare(pos_, 6, "<plist") == 0) {
      std::string name;
      bool empty = false;
      if (!startTag(name, empty) || empty) return fail("bad <plist> element");
      wrapped = true;
    }
    Value root;
    if (!value(root, 0)) return std::nullopt;
    skipMisc();
    if (wrapped && !endTag("plist")) return std::nullopt;
    skipMisc();
    if (pos_ != s_.size()) return fail("text after the document");
    return root;
  }

  const std::string& error() const { return error_; }

 private:
  std::nullopt_t fail(const std::string& why) {
    // Only the first reason is kept. It comes from the innermost step, so a caller that adds a
    // more general one on the way out does not hide it.
    if (error_.empty()) error_ = why + " at offset " + std::to_string(pos_);
    return std::nullopt;
  }

  bool failed(const std::string& why) {
    fail(why);
    return false;
  }

  // The characters XML 1.0 can hold, raw or as references. An export never
  // holds any other (the writer drops them and writes malformed bytes as
  // U+FFFD), and a text read with one would not survive the next export, so
  // a document with one is not a property list.
  static bool isXmlCharacter(char32_t code) {
    return code == '\t' || code == '\n' || code == '\r' || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
  }

  bool onlyXmlCharacters() {
    for (std::size_t at = 0; at < s_.size();) {
      const std::size_t start = at;
      const std::optional<char32_t> code = decodeUtf8(s_, at);
      if (!code || !isXmlCharacter(*code)) {
        // The cursor is moved only so that the reported offset points at the offending character;
        // on success it stays at the start for the parse.
        pos_ = start;
        return failed(code ? "a character XML cannot hold" : "text that is not UTF-8");
      }
    }
    return true;
  }

  static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

  void skipSpace() {
    while (pos_ < s_.size() && isSpace(s_[pos_])) ++pos_;
  }

  bool skipPast(const char* end) {
    const auto at = s_.find(end, pos_);
    if (at == std::string::npos) {
      // With no end marker the cursor goes to the end of the text. skipMisc ignores the result, so
      // an unclosed comment before the root shows up as "expected an element".
      pos_ = s_.size();
      return false;
    }
    pos_ = at + std::strlen(end);
    return true;
  }

  // Blanks, comments, processing instructions and the document type.
  void skipMisc() {
    for (;;) {
      skipSpace();
      if (s_.compare(pos_, 4, "<!--") == 0) {
        skipPast("-->");
      } else if (s_.compare(pos_, 2, "<?") == 0) {
        skipPast("?>");
      } else if (s_.compare(pos_, 9, "<!DOCTYPE") == 0) {
        skipPast(">");
      } else {
        return;
      }
    }
  }

  // "<name attributes>" or "<name/>"; attributes are read past, unused.
  bool startTag(std::string& name, bool& empty) {
    if (pos_ >= s_.size() || s_[pos_] != '<') return failed("expected an element");
    ++pos_;
    const std::size_t start = pos_;
    while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_' ||
                                s_[pos_] == '-' || s_[pos_] == ':'))
      ++pos_;
    name = s_.substr(start, pos_ - start);
    if (name.empty()) return failed("expected an element name");
    // Quotes are tracked so that a ">" inside an attribute value does not end the tag.
    char quote = 0;
    for (; pos_ < s_.size(); ++pos_) {
      const char c = s_[pos_];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        // The character before ">" tells the two forms apart. Looking back one place stays in
        // range because "<" and a name have already been passed.
        empty = s_[pos_ - 1] == '/';
        ++pos_;
        return true;
      }
    }
    return failed("unfinished element <" + name + ">");
  }

  bool endTag(const std::string& name) {
    const std::string expected = "</" + name;
    if (s_.compare(pos_, expected.size(), expected) != 0) return failed("expected </" + name + ">");
    pos_ += expected.size();
    skipSpace();
    // Only blanks may stand between the name and ">", which also stops a longer name that merely
    // starts with the expected one.
    if (pos_ >= s_.size() || s_[pos_] != '>') return failed("expected </" + name + ">");
    ++pos_;
    return true;
  }

  bool entity(std::string& out) {
    const auto end = s_.find(';', pos_);
    // The distance limit keeps a stray "&" from pairing with a ";" far down the text. The longest
    // useful reference, such as "&#x10FFFF;", fits within it.
    if (end == std::string::npos || end - pos_ > 12) return failed("bad entity");
    const std::string name = s_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = end + 1;
    if (name == "amp") out += '&';
    else if (name == "lt") out += '<';
    else if (name == "gt") out += '>';
    else if (name == "quot") out += '"';
    else if (name == "apos") out += '\'';
    else if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const char* first = name.data() + (hex ? 2 : 1);
      std::uint32_t code = 0;
      const auto result = std::from_chars(first, name.data() + name.size(), code, hex ? 16 : 10);
      // Zero, surrogates and values above 0x10FFFF are refused here, as are references with no
      // digits or with something after them.
      if (result.ec != std::errc() || result.ptr != name.data() + name.size() || !isXmlCharacter(code))
        return failed("bad character reference");
      appendUtf8(out, code);
    } else {
      return failed("unknown entity &" + name + ";");
    }
    return true;
  }

  // Character data up to the closing tag of `name`, entities resolved.
  bool text(const std::string& name, std::string& out) {
    while (pos_ < s_.size()) {
      const char c = s_[pos_];
      if (c == '&') {
        if (!entity(out)) return false;
      } else if (s_.compare(pos_, 9, "<![CDATA[") == 0) {
        // CDATA is copied without resolving entities, so "&amp;" inside it stays five characters.
        // It has to be tested before the plain "<" below, which would take it for a closing tag.
        const auto end = s_.find("]]>", pos_ + 9);
        if (end == std::string::npos) return failed("unfinished CDATA");
        out.append(s_, pos_ + 9, end - pos_ - 9);
        pos_ = end + 3;
      } else if (s_.compare(pos_, 4, "<!--") == 0) {
        if (!skipPast("-->")) return failed("unfinished comment");
      } else if (c == '<') {
        // Any other "<" must open the closing tag, so a child element inside text content is an
        // error.
        return endTag(name);
      } else if (c == '\r') {
        // XML reads every line end as "\n".
        out += '\n';
        ++pos_;
        if (pos_ < s_.size() && s_[pos_] == '\n') ++pos_;
      } else {
        out += c;
        ++pos_;
      }
    }
    return failed("unfinished <" + name + ">");
  }

  static std::string trimmed(const std::string& text) { return std::string(platform::trimmed(text, " \t\n\r")); }

  bool value(Value& out, int depth) {
    // Each nested container adds a level of recursion, so the limit keeps deeply nested input from
    // exhausting the stack. The root is at depth 0.
    if (depth > kMaxDepth) return failed("nesting too deep");
    skipMisc();
    std::string name;
    bool empty = false;
    if (!startTag(name, empty)) return false;
    if (name == "dict") return dict(out, empty, depth);
    if (name == "array") return array(out, empty, depth);
    if (name == "true" || name == "false") {
      out = Value(name == "true");
      return empty || endTag(name);
    }
    // An element such as <integer/> arrives here with empty content: that is a valid text or data,
    // but not a valid number or date. Only texts keep their surrounding blanks.
    std::string content;
    if (!empty && !text(name, content)) return false;
    if (name == "string") {
      out = Value(std::move(content));
      return true;
    }
    if (name == "integer") return integer(trimmed(content), out);
    if (name == "real") return real(trimmed(content), out);
    if (name == "data") return data(content, out);
    if (name == "date") return date(trimmed(content), out);
    return failed("unknown element <" + name + ">");
  }

  bool dict(Value& out, bool empty, int depth) {
    platform::Dictionary entries;
    // `empty` does not change in the loop: <dict/> skips it, and otherwise the closing tag or a
    // failure ends it.
    while (!empty) {
      skipMisc();
      if (s_.compare(pos_, 2, "</") == 0) {
        if (!endTag("dict")) return false;
        break;
      }
      std::string name;
      bool emptyKey = false;
      if (!startTag(name, emptyKey)) return false;
      if (name != "key") return failed("expected <key>");
      std::string key;
      if (!emptyKey && !text("key", key)) return false;
      Value item;
      // A key with no value fails here, because value() meets "</dict>" where it needs an element
      // name.
      if (!value(item, depth + 1)) return false;
      // When a key is repeated, the last value wins.
      entries[key] = std::move(item);
    }
    out = Value(std::move(entries));
    return true;
  }

  bool array(Value& out, bool empty, int depth) {
    platform::Array items;
    while (!empty) {
      skipMisc();
      if (s_.compare(pos_, 2, "</") == 0) {
        if (!endTag("array")) return false;
        break;
      }
      Value item;
      if (!value(item, depth + 1)) return false;
      items.push_back(std::move(item));
    }
    out = Value(std::move(items));
    return true;
  }

  bool integer(const std::string& digits, Value& out) {
    std::int64_t number = 0;
    if (!readNumber(digits, number)) return failed("bad <integer>");
    out = Value(number);
    return true;
  }

  bool real(const std::string& digits, Value& out) {
    std::string lower;
    for (char c : digits) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "nan") {
      out = Value(std::nan(""));
      return true;
    }
    if (lower == "inf" || lower == "+inf" || lower == "infinity" || lower == "+infinity") {
      out = Value(HUGE_VAL);
      return true;
    }
    if (lower == "-inf" || lower == "-infinity") {
      out = Value(-HUGE_VAL);
      return true;
    }
    double number = 0;
    if (!readNumber(digits, number)) return failed("bad <real>");
    out = Value(number);
    return true;
  }

  bool data(const std::string& encoded, Value& out) {
    platform::Bytes bytes;
    std::uint32_t bits = 0;
    int count = 0;
    bool padding = false;
    for (const char c : encoded) {
      if (isSpace(c)) continue;
      if (c == '=') {
        padding = true;
        continue;
      }
      const char* found = std::strchr(kBase64, c);
      // strchr also matches the terminating zero of the table, so a zero character needs its own
      // test. Nothing but blanks and more "=" may follow the first "=".
      if (!found || c == '\0' || padding) return failed("bad <data>");
      bits = (bits << 6) | static_cast<std::uint32_t>(found - kBase64);
      if (++count == 4) {
        bytes.push_back(static_cast<std::uint8_t>(bits >> 16));
        bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
        bytes.push_back(static_cast<std::uint8_t>(bits));
        bits = 0;
        count = 0;
      }
    }
    // One leftover character holds 6 bits, too few for a byte. Two hold 12 bits, of which the low
    // 4 are filler: "TQ" gives 0x4D0, and shifting by 4 leaves 0x4D. Three hold 18 bits, two of
    // them filler.
    if (count == 1) return failed("bad <data>");
    if (count == 2) bytes.push_back(static_cast<std::uint8_t>(bits >> 4));
    if (count == 3) {
      bytes.push_back(static_cast<std::uint8_t>(bits >> 10));
      bytes.push_back(static_cast<std::uint8_t>(bits >> 2));
    }
    out = Value(std::move(bytes));
    return true;
  }

  bool date(const std::string& text, Value& out) {
    // Whole numbers only here, which the locale does not touch.
    int year, month, day, hour, minute, second, used = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                    &used) != 6)
      return failed("bad <date>");
    // timegm would quietly carry month 13 or 31 April into the next month.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
      return failed("bad <date>");
    double fraction = 0;
    std::size_t at = static_cast<std::size_t>(used);
    if (at < text.size() && text[at] == '.') {
      const std::size_t start = at;
      ++at;
      while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
      const std::string digits = "0" + text.substr(start, at - start);
      std::from_chars(digits.data(), digits.data() + digits.size(), fraction);
    }
    // "Z" must be the very last character, so zone offsets and trailing text are refused. The
    // length is compared first, which keeps the index in range.
    if (at + 1 != text.size() || text[at] != 'Z') return failed("bad <date>");
    std::tm utc{};
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = day;
    utc.tm_hour = hour;
    utc.tm_min = minute;
    utc.tm_sec = second;
    // timegm reads the fields as UTC whatever the machine's zone. Adding the positive fraction
    // also works before 1970: -1 plus 0.5 gives back -0.5.
    out = Value(platform::Date{static_cast<double>(timegm(&utc)) + fraction});
    return true;
  }

  // `month` must be 1 to 12, as it indexes the table; date() tests that first. 2000 and 2024 are
  // leap years, 1900 is not.
  static int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
  }

  // Held by reference, so the text must outlive the reader.
  const std::string& s_;
  std::size_t pos_ = 0;
  std::string error_;
};

}  // namespace

std::string PropertyList::toXml(const Value& root) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
  writeValue(out, root, 0);
  out += "</plist>\n";
  return out;
}

std::optional<Value> PropertyList::fromXml(const std::string& text, std::string* error) {
  Reader reader(text);
  auto root = reader.document();
  // `error` may be null and is left untouched on success.
  if (!root && error) *error = reader.error();
  return root;
}

}  // namespace kelvray
