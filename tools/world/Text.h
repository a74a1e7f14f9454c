#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvray::worldgen {

// Code points of UTF-8 text (invalid bytes count one each).
std::vector<char32_t> decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t cp);
// Length as the game's text fields count it: every character of our names is
// in the basic plane, so code points and UTF-16 units agree.
std::size_t characterCount(std::string_view text);

// The letters a-z of the text, accents dropped and everything else removed:
// the form in which names are compared with the reserved fingerprints.
std::string foldLetters(std::string_view text);
// Lower-case ASCII words joined by "-", for file names inside the archives
// (league files are read as ASCII).
std::string asciiSlug(std::string_view text);
std::uint64_t fingerprint(std::string_view folded);

std::string lowerFirst(std::string_view text);
std::string trim(std::string_view text);
std::vector<std::string> splitWords(std::string_view text);
std::vector<std::string> split(std::string_view text, char separator);

}  // namespace kelvray::worldgen
