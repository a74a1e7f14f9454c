/*
 * Turns the text of a string table into a map of keys to texts, or into a single fault with its
 * line. A Parser walks the bytes once with a cursor and a line count: run() settles the encoding
 * first, then alternates between skipping blanks and comments and reading one entry. Helpers
 * report trouble through fail() and return, so callers must test failed() before they trust what
 * came back. load() reads a file whole and hands it to the same parser.
 */
#include "foundation/StringsFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "foundation/Utf8.h"

namespace kelvray {
namespace {

// '/' is plain, so an unquoted token swallows a "//" that touches it; a comment there needs a
// blank before it.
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

class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  StringsFile::Result run() {
    StringsFile::Result result;
    if (s_.starts_with("\xFF\xFE") || s_.starts_with("\xFE\xFF")) {
      fail(1, "the table is UTF-16; save it as UTF-8");
    } else if (s_.starts_with("\xEF\xBB\xBF")) {
      // The mark is cut off here because it would otherwise stand where the first key is expected.
      s_.remove_prefix(3);
    }
    // The whole text is checked up front, so the token readers can copy bytes without looking at
    // them again.
    if (!failed()) checkUtf8();
    while (!failed()) {
      skipSpaceAndComments();
      // Trailing blanks and comments are used up first, so a table that ends in a comment is not
      // taken for one with a missing key.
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
    // Later calls are ignored, so a fault found deep in an entry keeps its own line and message.
    if (failed()) return;
    errorLine_ = line;
    error_ = std::move(message);
  }

  void checkUtf8() {
    int line = 1;
    // The loop has no step of its own: decodeUtf8 moves i past each character. A newline byte
    // cannot occur inside a longer sequence, so testing the first byte counts every line.
    for (std::size_t i = 0; i < s_.size();) {
      if (s_[i] == '\n') ++line;
      if (!decodeUtf8(s_, i)) return fail(line, "the text is not valid UTF-8");
    }
  }

  // Gives '\0' past the end, which a real zero byte also gives; where the difference matters,
  // callers compare pos_ with the size.
  char peek(std::size_t ahead = 0) const { return pos_ + ahead < s_.size() ? s_[pos_ + ahead] : '\0'; }

  // Needs pos_ inside the text. It alone counts lines, so code that moves pos_ directly may do so
  // only over characters known not to be newlines.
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
    // Added once per repeat, so a key given three times is listed twice. The name is taken from
    // the map because key has been handed over by move.
    if (!added) result.duplicateKeys.push_back(it->first);
  }

  // An empty return is not a fault in itself, since "" is a legal quoted token; only failed()
  // tells the two apart.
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
    // A quoted token may run over several lines, so an unclosed one is reported where it opened,
    // not at the end of the file.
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
        // Bytes of a longer UTF-8 character pass through one at a time; none of them can equal a
        // quote or a backslash.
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
        // Tells the end of the text from a zero byte after the backslash, which falls through as
        // an unknown escape.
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
      // At the end of the text peek() gives '\0', which is no digit, so a cut-off escape fails
      // here too.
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
    // Each surrogate carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
    // 0x1F600.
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
  // An empty file passes: copying nothing marks contents as failed, not in, and the result is an
  // empty table without an error.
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
