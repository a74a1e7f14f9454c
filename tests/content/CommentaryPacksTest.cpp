/*
 * Runs one parameterised test for each of the 80 pairs of pack and kind. fileProblems reads a file
 * into numbered scenarios, takes the rules from the kind's name and passes each scenario to
 * scenarioProblems, which splits it at the bars and has scanChunk judge the markers and length of
 * ordinary chunks. Each stage returns its findings as text, and the caller puts the chunk or line
 * number in front. Since nothing below the tests asserts, the two closing tests can feed in broken
 * text and compare the messages.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/Paths.h"
#include "support/ScopedPlatform.h"

// Reads every shipped commentary file the way the live match will and lists
// every line that would show garbage, miscount a goal, name the wrong
// assister or overflow the one-line event area. One test per file, each
// listing all of that file's problems, so one run shows the whole picture.

namespace kelvray {
namespace {

const std::array<std::string, 5> kPacks = {"ENG", "ESP", "FRA", "POR", "GER"};
// Each Miss_ kind needs a Goal_ kind with the same ending, because fileProblems swaps the prefix
// to find the file to compare with.
const std::array<std::string, 16> kKinds = {
    "Goal_G", "Goal_D", "Goal_M", "Goal_A", "Goal_Pen", "Goal_FreeKick",
    "Miss_G", "Miss_D", "Miss_M", "Miss_A", "Miss_Pen", "Miss_FreeKick",
    "YellowCard", "RedCard", "Sub", "Injury"};

constexpr std::string_view kGoal = "<GOAL>";
const std::set<std::string, std::less<>> kTeamMates = {"<G1>", "<D1>", "<D2>", "<M1>", "<M2>", "<A1>"};
const std::set<std::string, std::less<>> kNamed = {"<PLAYER1>", "<PLAYER2>", "<TEAM1>", "<TEAM2>"};

// Room a chunk must leave once every name marker holds a 12-character name.
constexpr std::size_t kNameLength = 12;
constexpr std::size_t kChunkLimit = 60;

struct Scenario {
  int lineNumber;  // in the file, counting comments and blank lines
  std::string text;
};

// A line listed as bad UTF-8 can also be a scenario, so its format is still checked.
struct PackFile {
  bool found = false;
  bool byteOrderMark = false;
  std::vector<int> badUtf8Lines;
  std::vector<Scenario> scenarios;
};

// The result is a view into the argument, so that text must outlive it. Carriage returns count as
// space, which removes the one getline leaves on each line of a CR-LF file.
std::string_view trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::filesystem::path packFilePath(const std::filesystem::path& bundle, std::string_view pack, std::string_view kind) {
  return bundle / "commentary" / (std::string(pack) + "_" + std::string(kind) + ".txt");
}

// Steps from lead byte to lead byte. A Latin-1 E9 followed by "s" fails: E9 announces three bytes,
// and "s" is no continuation byte.
bool validUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80            ? 1
                               : (lead >> 5) == 0x06 ? 2
                               : (lead >> 4) == 0x0E ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // Zero marks a byte that cannot start a character; letting it through would leave i where it
    // is and loop for ever. The second test keeps a cut-off sequence from being read past the end.
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

std::size_t characterCount(std::string_view utf8) {
  std::size_t count = 0;
  // Continuation bytes start with the bits 10; counting the others gives one per character, so the
  // two bytes of "é" count once.
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

PackFile readPackFile(const std::filesystem::path& bundle, std::string_view pack, std::string_view kind) {
  PackFile file;
  std::ifstream in(packFilePath(bundle, pack, kind), std::ios::binary);
  if (!in) return file;
  file.found = true;
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  file.byteOrderMark = bytes.starts_with("\xEF\xBB\xBF");
  std::istringstream lines(bytes);
  std::string line;
  for (int number = 1; std::getline(lines, line, '\n'); ++number) {
    // Tested before comments are skipped, so a comment in another encoding is reported as well.
    if (!validUtf8(line)) file.badUtf8Lines.push_back(number);
    const auto text = trim(line);
    if (text.empty() || text.front() == '#') continue;
    file.scenarios.push_back({number, std::string(text)});
  }
  return file;
}

// Text with n bars gives n + 1 chunks, empty ones included: "a||b" gives "a", "" and "b", and a
// trailing bar gives an empty last chunk. scenarioProblems relies on this to report stray bars.
// The chunks are views into the scenario, which must outlive them.
std::vector<std::string_view> splitChunks(std::string_view scenario) {
  std::vector<std::string_view> chunks;
  for (std::size_t start = 0;;) {
    const auto bar = scenario.find('|', start);
    chunks.push_back(scenario.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) return chunks;
    start = bar + 1;
  }
}

struct KindRules {
  bool goal = false;      // needs exactly one "<GOAL>" chunk
  bool openPlay = false;  // the last team-mate marker names the assister
  bool substitution = false;
};

// Goal_Pen and Goal_FreeKick need a goal chunk but are not open play, so a team-mate may be named
// after the goal there.
KindRules rulesFor(std::string_view kind) {
  KindRules rules;
  rules.goal = kind.starts_with("Goal_");
  rules.openPlay = rules.goal && (kind == "Goal_G" || kind == "Goal_D" || kind == "Goal_M" || kind == "Goal_A");
  rules.substitution = kind == "Sub";
  return rules;
}

// What one chunk's markers tell: every problem found, and its length once
// names are in.
struct ChunkScan {
  std::vector<std::string> problems;
  std::size_t shownLength = 0;
  bool hasTeamMate = false;
};

ChunkScan scanChunk(std::string_view chunk, const KindRules& rules) {
  ChunkScan scan;
  std::size_t markerChars = 0;
  std::size_t markers = 0;
  for (std::size_t i = 0; i < chunk.size(); ++i) {
    if (chunk[i] == '>') {
      scan.problems.push_back("stray \">\"");
      continue;
    }
    if (chunk[i] != '<') continue;
    const auto close = chunk.find('>', i);
    const auto nextOpen = chunk.find('<', i + 1);
    // npos is the largest value, so the comparison is false when no further opening bracket
    // follows. An opening bracket before the closing one means that the first was never closed.
    if (close == std::string_view::npos || nextOpen < close) {
      scan.problems.push_back("stray \"<\"");
      continue;
    }
    const auto marker = chunk.substr(i, close - i + 1);
    if (kTeamMates.contains(marker)) {
      scan.hasTeamMate = true;
    } else if (marker == "<PLAYER2>" && !rules.substitution) {
      scan.problems.push_back("\"<PLAYER2>\" is only filled in Sub files");
    } else if (marker != kGoal && !kNamed.contains(marker)) {
      scan.problems.push_back("unknown marker \"" + std::string(marker) + "\"");
    }
    // The goal marker gets no name length, so its own characters stay in the count. An unknown
    // marker is measured as a name, which keeps the length check going after that problem.
    if (marker != kGoal) {
      markerChars += marker.size();
      ++markers;
    }
    i = close;
  }
  // Bytes equal characters in the known markers, so one can be subtracted from the other. 48
  // letters and a TEAM1 marker are 55 characters; less 7, plus 12, gives 60.
  scan.shownLength = characterCount(chunk) - markerChars + markers * kNameLength;
  return scan;
}

// Chunks are judged in reading order, because goalChunks tells whether the goal has already come
// when a later chunk names a team-mate.
std::vector<std::string> scenarioProblems(std::string_view scenario, const KindRules& rules) {
  std::vector<std::string> problems;
  int goalChunks = 0;
  int chunkNumber = 0;
  for (const auto chunk : splitChunks(scenario)) {
    ++chunkNumber;
    const std::string where = "chunk " + std::to_string(chunkNumber) + ": ";
    if (trim(chunk).empty()) {
      problems.push_back(where + "empty (stray, doubled or trailing \"|\")");
      continue;
    }
    // The comparison is exact, without trimming: a goal marker with spaces around it falls through
    // to the next check and is not counted, so a goal file then also reports that it found 0.
    if (chunk == kGoal) {
      if (!rules.goal) problems.push_back(where + "\"<GOAL>\" outside a goal file");
      ++goalChunks;
      continue;
    }
    if (chunk.find(kGoal) != std::string_view::npos) {
      problems.push_back(where + "\"<GOAL>\" must be a chunk on its own, written \"...|<GOAL>|...\"");
    }
    auto scan = scanChunk(chunk, rules);
    for (auto& problem : scan.problems) problems.push_back(where + problem);
    if (scan.shownLength > kChunkLimit) {
      problems.push_back(where + std::to_string(scan.shownLength) + " characters with 12-character names (limit " +
                         std::to_string(kChunkLimit) + "): \"" + std::string(chunk) + "\"");
    }
    if (rules.openPlay && goalChunks > 0 && scan.hasTeamMate) {
      problems.push_back(where + "team-mate marker after \"<GOAL>\" (the last team-mate marker names the assister)");
    }
  }
  if (rules.goal && goalChunks != 1) {
    problems.push_back("needs exactly one chunk \"<GOAL>\", found " + std::to_string(goalChunks));
  }
  return problems;
}

// Problems come in a set order: the whole file, then scenario by scenario, then the count against
// the goal file. The closing test compares whole lists and depends on it.
std::vector<std::string> fileProblems(const std::filesystem::path& bundle, std::string_view pack,
                                      std::string_view kind) {
  const auto file = readPackFile(bundle, pack, kind);
  if (!file.found) return {"missing"};
  std::vector<std::string> problems;
  if (file.byteOrderMark) problems.push_back("starts with a byte-order mark; save as UTF-8 without BOM");
  for (const int line : file.badUtf8Lines) {
    problems.push_back("line " + std::to_string(line) + ", not valid UTF-8 (saved in another encoding?)");
  }
  if (file.scenarios.empty()) problems.push_back("no scenario line (empty, or only comments and blank lines)");

  const auto rules = rulesFor(kind);
  for (const auto& scenario : file.scenarios) {
    for (const auto& problem : scenarioProblems(scenario.text, rules)) {
      problems.push_back("line " + std::to_string(scenario.lineNumber) + ", " + problem);
    }
  }

  if (kind.starts_with("Miss_")) {
    const std::string goalKind = "Goal_" + std::string(kind.substr(5));
    const auto goals = readPackFile(bundle, pack, goalKind);
    // A goal file that cannot be opened counts as 0 scenarios, so a miss file with at least one
    // scenario is reported here too.
    if (goals.scenarios.size() != file.scenarios.size()) {
      problems.push_back(std::to_string(file.scenarios.size()) + " scenarios but " + std::string(pack) + "_" +
                         goalKind + ".txt has " + std::to_string(goals.scenarios.size()) +
                         "; miss line i continues goal line i");
    }
  }
  return problems;
}

class CommentaryPackFile : public ::testing::TestWithParam<std::tuple<std::string, std::string>> {};

TEST_P(CommentaryPackFile, FollowsTheScenarioFormat) {
  const auto [pack, kind] = GetParam();
  const auto bundle = platform::Paths::fromEnvironment().bundleRoot;
  const auto problems = fileProblems(bundle, pack, kind);
  std::string report;
  for (const auto& problem : problems) report += "\n  " + problem;
  EXPECT_TRUE(problems.empty()) << packFilePath(bundle, pack, kind).string() << ": " << problems.size()
                                << " problem(s)" << report;
}

INSTANTIATE_TEST_SUITE_P(AllPacks, CommentaryPackFile,
                         ::testing::Combine(::testing::ValuesIn(kPacks), ::testing::ValuesIn(kKinds)),
                         [](const auto& info) {
                           // Gives names such as ENG_Goal_A. GoogleTest accepts only letters,
                           // digits and underscores here and needs the names to be distinct.
                           return std::get<0>(info.param) + "_" + std::get<1>(info.param);
                         });

// The check itself must catch what it claims to, or every pack passes.
TEST(CommentaryScenarioCheck, FlagsEachKindOfBrokenScenario) {
  // 48 is the limit of 60 less one name of 12, so the length cases below land on the limit or one
  // above it.
  const std::string fortyEight(48, 'x');
  struct Case {
    const char* kind;
    std::string scenario;
    const char* expected;  // a fragment of the problem, or "" for a sound line
  } cases[] = {
      {"Goal_A", "<M1> finds <PLAYER1>...|He shoots!|<GOAL>|What a strike from <PLAYER1>!", ""},
      {"Goal_A", "<PLAYER1> shoots!| <GOAL> |Wow", "must be a chunk on its own"},
      {"Goal_A", "<PLAYER1> shoots!|<GOAL>|<GOAL>", "found 2"},
      {"Goal_A", "<PLAYER1> shoots!|In it goes", "found 0"},
      {"Goal_M", "<M1> crosses...|<GOAL>|<PLAYER1> hugs <A1>", "team-mate marker after"},
      {"Goal_Pen", "<PLAYER1> steps up|<GOAL>|<M1> hugs him", ""},
      {"YellowCard", "<PLAYER1> is booked|<GOAL>", "outside a goal file"},
      {"Miss_A", "Wide!|<GOAL>", "outside a goal file"},
      {"Injury", "<PLAYER1> off, <PLAYER2> on", "only filled in Sub"},
      {"Sub", "<PLAYER1> off, <PLAYER2> on", ""},
      {"Injury", "<Player1> is down", "unknown marker \"<Player1>\""},
      {"Injury", "<PLAYER1 is down", "stray \"<\""},
      {"Injury", "<PLAYER1> -> bench", "stray \">\""},
      {"Injury", "<PLAYER1> is down||Oh no", "chunk 2: empty"},
      {"Injury", "<PLAYER1> is down|", "chunk 2: empty"},
      {"Injury", fortyEight + "<TEAM1>", ""},
      {"Injury", fortyEight + "x<TEAM1>", "61 characters"},
      // Counted in characters, not bytes: "é" is one.
      {"Injury", fortyEight.substr(1) + "\xC3\xA9<TEAM1>", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + ": " + c.scenario);
    std::string all;
    for (const auto& problem : scenarioProblems(c.scenario, rulesFor(c.kind))) all += problem + "\n";
    // A sound line must give no problem at all; a broken one needs only to contain its fragment,
    // so others may appear with it, as when a padded goal marker also gives "found 0".
    if (std::string_view(c.expected).empty()) {
      EXPECT_EQ(all, "");
    } else {
      EXPECT_NE(all.find(c.expected), std::string::npos) << all;
    }
  }
}

// Reads like the game: a BOM noticed, CR-LF tolerated, indented comments
// skipped, lines numbered as in an editor, foreign encodings caught, and a
// miss file held to its goal file's count.
TEST(CommentaryScenarioCheck, ReadsFilesAsTheGameDoes) {
  testing::TempFolder bundle;
  std::filesystem::create_directories(bundle.path() / "commentary");
  const auto write = [&](const char* kind, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before fileProblems reads the file.
    std::ofstream(packFilePath(bundle.path(), "ENG", kind), std::ios::binary) << bytes;
  };
  write("Goal_A", "\xEF\xBB\xBF# goals\r\n\r\n  # indented note\r\n<PLAYER1> shoots!|<GOAL>|Yes!\r\n"
                  "<PLAYER1> again!|<GOAL>||Yes!\r\n");
  // The bad byte sits in a comment, which leaves one scenario to set against the three of Goal_A.
  write("Miss_A", "# mis\xE9s in Latin-1\nWide!\n");
  write("Sub", "# only a comment\n\n");

  // The mark hides the first "#", so that comment reads as a broken scenario.
  const auto goals = fileProblems(bundle.path(), "ENG", "Goal_A");
  ASSERT_EQ(goals.size(), 3u);
  EXPECT_NE(goals[0].find("byte-order mark"), std::string::npos);
  EXPECT_EQ(goals[1], "line 1, needs exactly one chunk \"<GOAL>\", found 0");
  EXPECT_EQ(goals[2].rfind("line 5, chunk 3: empty", 0), 0u) << goals[2];

  EXPECT_EQ(fileProblems(bundle.path(), "ENG", "Miss_A"),
            (std::vector<std::string>{"line 1, not valid UTF-8 (saved in another encoding?)",
                                      "1 scenarios but ENG_Goal_A.txt has 3; miss line i continues goal line i"}));
  EXPECT_EQ(fileProblems(bundle.path(), "ENG", "Sub"),
            std::vector<std::string>{"no scenario line (empty, or only comments and blank lines)"});
  EXPECT_EQ(fileProblems(bundle.path(), "ENG", "Injury"), std::vector<std::string>{"missing"});
}

}  // namespace
}  // namespace kelvray
