#include "foundation/StringsFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace kelvray {
namespace {

bool isPlainChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '$' || c == '+' || c == '-' || c == '.' || c == '/' || c == ':';
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Length of the well-formed UTF-8 sequence at `i`, or 0 when it is not one
// (overlong forms, surrogates and values past U+10FFFF included).
std::size_t utf8Length(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) return 1;
  std::size_t n;
  std::uint32_t cp;
  if ((b0 & 0xE0) == 0xC0) {
    n = 2, cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3, cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4, cp = b0 & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  StringsFile::Result run() {
    StringsFile::Result result;
    if (s_.starts_with("\xFF\xFE") || s_.starts_with("\xFE\xFF")) {
      fail(1, "the table is UTF-16; save it as UTF-8");
    } else if (s_.starts_with("\xEF\xBB\xBF")) {
      s_.remove_prefix(3);
    }
    if (!failed()) checkUtf8();
    while (!failed()) {
      skipSpaceAndComments();
      if (failed() || pos_ >= s_.size()) break;
      parseEntry(result);
    }
    if (failed()) {
      result.entries.clear();
      result.duplicateKeys.clear();
      result.errorLine = *errorLine_;
      result.error = error_;
    }
    return result;
  }

 private:
  bool failed() const { return errorLine_.has_value(); }

  void fail(int line, std::string message) {
    if (failed()) return;
    errorLine_ = line;
    error_ = std::move(message);
  }

  void checkUtf8() {
    int line = 1;
    for (std::size_t i = 0; i < s_.size();) {
      const std::size_t n = utf8Length(s_, i);
      if (n == 0) return fail(line, "the text is not valid UTF-8");
      if (s_[i] == '\n') ++line;
      i += n;
    }
  }

  char peek(std::size_t ahead = 0) const { return pos_ + ahead < s_.size() ? s_[pos_ + ahead] : '\0'; }

  void advance() {
    if (s_[pos_] == '\n') ++line_;
    ++pos_;
  }

  void skipSpaceAndComments() {
    while (pos_ < s_.size()) {
      if (isSpace(peek())) {
        advance();
      } else if (peek() == '/' && peek(1) == '/') {
        while (pos_ < s_.size() && peek() != '\n') advance();
      } else if (peek() == '/' && peek(1) == '*') {
        const int start = line_;
        pos_ += 2;
        while (pos_ < s_.size() && !(peek() == '*' && peek(1) == '/')) advance();
        if (pos_ >= s_.size()) return fail(start, "a /* comment is never closed");
        pos_ += 2;
      } else {
        return;
      }
    }
  }

  void parseEntry(StringsFile::Result& result) {
    std::string key = readToken("a key");
    if (failed()) return;
    skipSpaceAndComments();
    if (failed()) return;
    if (peek() != '=') return fail(line_, "expected '=' after the key \"" + key + "\"");
    advance();
    skipSpaceAndComments();
    if (failed()) return;
    std::string text = readToken("the text of \"" + key + "\"");
    if (failed()) return;
    const int textEnd = line_;
    skipSpaceAndComments();
    if (failed()) return;
    if (peek() != ';') return fail(textEnd, "expected ';' after the text of \"" + key + "\"");
    advance();
    auto [it, added] = result.entries.insert_or_assign(std::move(key), std::move(text));
    if (!added) result.duplicateKeys.push_back(it->first);
  }

  std::string readToken(const std::string& what) {
    if (peek() == '"') return readQuoted(what);
    std::string token;
    while (pos_ < s_.size() && isPlainChar(peek())) token += s_[pos_++];
    if (token.empty()) {
      if (pos_ >= s_.size()) fail(line_, "the file ends where " + what + " should be");
      else fail(line_, "expected " + what + " in double quotes");
    }
    return token;
  }

  std::string readQuoted(const std::string& what) {
    const int start = line_;
    advance();  // the opening quote
    std::string out;
    while (true) {
      if (pos_ >= s_.size()) {
        fail(start, what + " is never closed with '\"'");
        return {};
      }
      const char c = peek();
      if (c == '"') {
        advance();
        return out;
      }
      if (c != '\\') {
        out += c;
        advance();
        continue;
      }
      advance();
      if (!readEscape(out)) return {};
    }
  }

  // After a backslash; false when the escape is malformed.
  bool readEscape(std::string& out) {
    const char c = peek();
    switch (c) {
      case '"': out += '"'; break;
      case '\'': out += '\''; break;
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'U':
      case 'u': return readUnicodeEscape(out);
      case '\0':
        if (pos_ >= s_.size()) {
          fail(line_, "the file ends inside an escape");
          return false;
        }
        [[fallthrough]];
      default:
        fail(line_, std::string("unknown escape \\") + c);
        return false;
    }
    advance();
    return true;
  }

  std::optional<std::uint32_t> readHexUnit() {
    // Sits on the 'U' or 'u'.
    advance();
    std::uint32_t unit = 0;
    for (int k = 0; k < 4; ++k) {
      const int digit = hexValue(peek());
      if (digit < 0) {
        fail(line_, "\\U needs four hexadecimal digits");
        return std::nullopt;
      }
      unit = unit * 16 + static_cast<std::uint32_t>(digit);
      advance();
    }
    return unit;
  }

  bool readUnicodeEscape(std::string& out) {
    const auto unit = readHexUnit();
    if (!unit) return false;
    if (*unit >= 0xDC00 && *unit <= 0xDFFF) {
      fail(line_, "\\U escape holds a low surrogate with no high one before it");
      return false;
    }
    if (*unit < 0xD800 || *unit > 0xDBFF) {
      appendUtf8(out, *unit);
      return true;
    }
    if (!(peek() == '\\' && (peek(1) == 'U' || peek(1) == 'u'))) {
      fail(line_, "\\U escape holds a high surrogate with no low one after it");
      return false;
    }
    advance();
    const auto low = readHexUnit();
    if (!low) return false;
    if (*low < 0xDC00 || *low > 0xDFFF) {
      fail(line_, "\\U escape holds a high surrogate with no low one after it");
      return false;
    }
    appendUtf8(out, 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00));
    return true;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
  int line_ = 1;
  std::optional<int> errorLine_;
  std::string error_;
};

}  // namespace

StringsFile::Result StringsFile::parse(std::string_view text) { return Parser(text).run(); }

StringsFile::Result StringsFile::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream contents;
  if (in) contents << in.rdbuf();
  if (!in || in.bad()) {
    Result result;
    result.error = "cannot be read";
    return result;
  }
  return parse(contents.str());
}

std::string StringsFile::describeError(const std::filesystem::path& file, const Result& result) {
  return file.string() + ":" + std::to_string(result.errorLine) + ": " + result.error;
}

}  // namespace kelvray
