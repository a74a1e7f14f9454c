#include "acceptance/ConsoleWatch.h"

#include <algorithm>
#include <regex>

namespace kelvray::testing {

namespace {

// A line that reports something gone wrong: one of these words, whole (a
// player called Refail is no failure).
const std::regex& faultWords() {
  static const std::regex words(
      R"(\b(error|errors|fail|fails|failed|failure|not found|no view|not on the screen stack|unreadable|unknown|)"
      R"(declares no|in no game window|could not|cannot|missing|broken|invalid|refused|skipped|exception)\b)",
      std::regex::icase);
  return words;
}

// Lines with such a word that are no fault, each as narrow as the line.
const std::vector<std::regex>& allowedLines() {
  static const std::vector<std::regex> allowed = {
      // The logo installer's summary names what it refused, here nothing.
      std::regex(R"(Logo package: \d+ installed, 0 refused, 0 not copied)"),
  };
  return allowed;
}

}  // namespace

bool ConsoleWatch::isFault(const std::string& line) {
  if (!std::regex_search(line, faultWords())) return false;
  return std::none_of(allowedLines().begin(), allowedLines().end(),
                      [&](const std::regex& allowed) { return std::regex_match(line, allowed); });
}

std::vector<std::string> ConsoleWatch::newFaults() {
  std::vector<std::string> faults;
  for (; read_ < log_.lines.size(); ++read_)
    if (isFault(log_.lines[read_])) faults.push_back(log_.lines[read_]);
  return faults;
}

}  // namespace kelvray::testing
