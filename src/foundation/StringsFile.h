#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelvray {

// One language's texts by key.
using StringTable = std::unordered_map<std::string, std::string>;

// Reads the string tables of the bundle: UTF-8 text of `"key" = "text";`
// entries with C and C++ comments between them. Texts take the escapes \" \'
// \\ \n \t \r and \Uxxxx or \uxxxx (UTF-16 units; a surrogate pair makes one
// character). A key or text of plain characters (letters, digits, _ $ + - . /
// :) may go without quotes. A key given twice keeps its last text.
class StringsFile {
 public:
  struct Result {
    StringTable entries;
    // Keys given more than once, in the order their repeats were met.
    std::vector<std::string> duplicateKeys;
    // The first fault, with its 1-based line (0 when the file could not be
    // read at all). A table with a fault holds no entries: half a table
    // would hide the rest of the file's mistakes behind keys on screen.
    int errorLine = 0;
    std::string error;

    bool ok() const { return error.empty(); }
  };

  static Result parse(std::string_view text);
  static Result load(const std::filesystem::path& file);

  // "<file>:<line>: <fault>", the form editors jump to.
  static std::string describeError(const std::filesystem::path& file, const Result& result);
};

}  // namespace kelvray
