// Each folder under src/ is one layer and may include only the layers below
// it; Qt stays in the screens, the Qt drivers and the program. A stray
// include compiles today and turns the model into something that needs a
// display, or the engine into something that needs a screen, tomorrow; this
// check reads every #include line and says which file broke the rule.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

namespace fs = std::filesystem;

enum class Layer { Platform, PlatformTesting, PlatformQt, Foundation, Services, World, Career, Match, Ui, App };

// The chain, lowest first: each may use those before it.
constexpr Layer kChain[] = {Layer::Platform, Layer::Foundation, Layer::Services, Layer::World,
                            Layer::Career,   Layer::Match,      Layer::Ui};

const char* nameOf(Layer layer) {
  switch (layer) {
    case Layer::Platform: return "platform";
    case Layer::PlatformTesting: return "platform/testing";
    case Layer::PlatformQt: return "platform/qt";
    case Layer::Foundation: return "foundation";
    case Layer::Services: return "services";
    case Layer::World: return "model/world";
    case Layer::Career: return "model/career";
    case Layer::Match: return "match";
    case Layer::Ui: return "ui";
    case Layer::App: return "app";
  }
  return "?";
}

// The layer of a path relative to src/, from its folders; none for a path
// outside every layer folder.
std::optional<Layer> layerOf(const fs::path& relative) {
  std::vector<std::string> pieces;
  for (const fs::path& piece : relative) pieces.push_back(piece.string());
  if (pieces.size() < 2) return std::nullopt;  // a file directly in src/
  const std::string& top = pieces[0];
  const std::string second = pieces.size() > 2 ? pieces[1] : "";
  if (top == "platform") {
    if (second == "testing") return Layer::PlatformTesting;
    if (second == "qt") return Layer::PlatformQt;
    return Layer::Platform;
  }
  if (top == "model") {
    if (second == "world") return Layer::World;
    if (second == "career") return Layer::Career;
    return std::nullopt;
  }
  if (top == "foundation") return Layer::Foundation;
  if (top == "services") return Layer::Services;
  if (top == "match") return Layer::Match;
  if (top == "ui") return Layer::Ui;
  if (top == "app") return Layer::App;
  return std::nullopt;
}

int rankOf(Layer layer) {
  for (int i = 0; i < static_cast<int>(std::size(kChain)); ++i) {
    if (kChain[i] == layer) return i;
  }
  return -1;
}

// Test fakes are linked into tests only, so no shipped code may include
// them, the program included.
bool mayUse(Layer from, Layer to) {
  if (from == to) return true;
  if (to == Layer::PlatformTesting) return false;
  switch (from) {
    case Layer::App: return true;
    case Layer::PlatformQt:
    case Layer::PlatformTesting: return to == Layer::Platform;
    default: break;
  }
  const int fromRank = rankOf(from);
  const int toRank = rankOf(to);
  return fromRank >= 0 && toRank >= 0 && toRank < fromRank;
}

bool mayUseQt(Layer layer) { return layer == Layer::Ui || layer == Layer::PlatformQt || layer == Layer::App; }

bool isQtHeader(const std::string& include) {
  static const std::regex qt(R"(^(Qt\w*/.*|Q\w+)$)");
  return std::regex_match(include, qt);
}

bool isSource(const fs::path& path) {
  static const std::set<std::string> extensions = {".h", ".hh", ".hpp", ".inl", ".ipp", ".c", ".cc", ".cpp", ".cxx"};
  return extensions.contains(path.extension().string());
}

struct Violation {
  std::string file;  // relative to src/
  int line = 0;
  std::string include;
  std::string why;
  bool operator==(const Violation& other) const {
    return file == other.file && line == other.line && include == other.include;
  }
};

std::ostream& operator<<(std::ostream& out, const Violation& v) {
  return out << v.file << ":" << v.line << ": #include " << v.include << " (" << v.why << ")";
}

class LayerChecker {
 public:
  explicit LayerChecker(fs::path src) : src_(fs::weakly_canonical(src)) {}

  std::vector<Violation> check() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(src_)) {
      if (entry.is_regular_file() && isSource(entry.path())) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<Violation> found;
    for (const fs::path& file : files) checkFile(file, found);
    filesScanned_ = files.size();
    return found;
  }

  std::size_t filesScanned() const { return filesScanned_; }

 private:
  void checkFile(const fs::path& file, std::vector<Violation>& found) const {
    const fs::path relative = file.lexically_relative(src_);
    const std::optional<Layer> layer = layerOf(relative);
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::ifstream in(file);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
      std::smatch match;
      if (!std::regex_search(text, match, includeLine)) continue;
      const bool quoted = match[1] == "\"";
      const std::string include = match[2];
      const std::string shown = quoted ? "\"" + include + "\"" : "<" + include + ">";
      auto report = [&](std::string why) {
        found.push_back({relative.generic_string(), number, shown, std::move(why)});
      };

      const std::optional<fs::path> target = resolve(file, include, quoted);
      if (target) {
        const std::optional<Layer> targetLayer = layerOf(*target);
        if (!layer) {
          report("the including file is in no layer folder");
        } else if (!targetLayer) {
          report("the included file is in no layer folder");
        } else if (!mayUse(*layer, *targetLayer)) {
          report(std::string(nameOf(*layer)) + " may not use " + nameOf(*targetLayer));
        }
      } else if (isQtHeader(include) && !(layer && mayUseQt(*layer))) {
        report(std::string("Qt in ") + (layer ? nameOf(*layer) : "no layer folder"));
      }
    }
  }

  // The project file an include names, relative to src/: the including
  // file's own folder first for quoted includes, as the compiler looks, then
  // src/. A name under a layer folder counts even when the file is missing,
  // so a header not written yet is judged by where it would be.
  std::optional<fs::path> resolve(const fs::path& file, const std::string& include, bool quoted) const {
    std::vector<fs::path> candidates;
    if (quoted) candidates.push_back((file.parent_path() / include).lexically_normal());
    candidates.push_back((src_ / include).lexically_normal());
    for (const fs::path& candidate : candidates) {
      std::error_code ec;
      if (!fs::is_regular_file(candidate, ec)) continue;
      const fs::path relative = candidate.lexically_relative(src_);
      if (relative.empty() || *relative.begin() == "..") continue;
      return relative;
    }
    const fs::path named = fs::path(include).lexically_normal();
    if (!isQtHeader(include) && layerOf(named)) return named;
    return std::nullopt;
  }

  fs::path src_;
  std::size_t filesScanned_ = 0;
};

// ---- the checker on a tree made for it ----

struct PlantedLine {
  const char* file;
  const char* line;
  bool violation;
};

constexpr PlantedLine kPlanted[] = {
    {"platform/Clock.h", "#include <chrono>", false},
    {"platform/Console.cpp", "#include \"platform/Clock.h\"", false},
    {"platform/Console.cpp", "#include <QtCore/QObject>", true},
    {"platform/Console.cpp", "#include \"foundation/Helper.h\"", true},
    {"platform/testing/FakeClock.h", "#include \"platform/Clock.h\"", false},
    {"platform/testing/FakeClock.h", "#include \"foundation/Helper.h\"", true},
    {"platform/qt/QtDriver.cpp", "#include \"platform/Clock.h\"", false},
    {"platform/qt/QtDriver.cpp", "#include <QTimer>", false},
    {"platform/qt/QtDriver.cpp", "#include \"foundation/Helper.h\"", true},
    {"foundation/Helper.h", "#include \"platform/Clock.h\"", false},
    {"foundation/Helper.h", "#include <vector>", false},
    {"foundation/Helper.cpp", "#include \"Helper.h\"", false},  // beside it
    {"foundation/Helper.cpp", "#include \"services/Store.h\"", true},
    {"foundation/Helper.cpp", "#include \"platform/testing/FakeClock.h\"", true},
    {"foundation/Helper.cpp", "#include \"../match/Engine.h\"", true},  // climbs out of its folder
    {"foundation/Helper.cpp", "// #include \"match/Engine.h\"", false},
    {"foundation/Helper.cpp", "  #  include   \"model/career/Hub.h\"", true},
    {"services/Store.h", "#include <QString>", true},
    {"services/Store.h", "#include \"foundation/Helper.h\"", false},
    {"model/world/Club.h", "#include \"model/career/Hub.h\"", true},
    {"model/career/Hub.h", "#include \"model/world/Club.h\"", false},
    {"model/career/Hub.h", "#include \"model/world/NotWrittenYet.h\"", false},
    {"match/Engine.h", "#include \"model/career/Hub.h\"", false},
    {"match/Engine.h", "#include \"ui/framework/Screen.h\"", true},
    {"match/Engine.h", "#include <platform/qt/QtDriver.cpp>", true},
    {"ui/framework/Screen.h", "#include <QWidget>", false},
    {"ui/framework/Screen.h", "#include \"match/Engine.h\"", false},
    {"ui/framework/Screen.h", "#include \"app/Delegate.h\"", true},
    {"ui/framework/Screen.h", "#include \"platform/qt/QtDriver.cpp\"", true},  // screens reach drivers through Platform
    {"app/Delegate.h", "#include \"ui/framework/Screen.h\"", false},
    {"app/Delegate.h", "#include <QApplication>", false},
    {"app/Delegate.h", "#include \"platform/qt/QtDriver.cpp\"", false},
    {"app/Delegate.h", "#include \"platform/testing/FakeClock.h\"", true},
    {"tools/Loose.cpp", "#include \"platform/Clock.h\"", true},
};

TEST(LayerIncludesTest, FlagsEveryPlantedViolationAndNothingElse) {
  testing::TempFolder temp;
  const fs::path src = temp.path() / "src";
  std::map<std::string, int> linesWritten;
  std::vector<Violation> expected;
  for (const PlantedLine& planted : kPlanted) {
    const fs::path file = src / planted.file;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::app) << planted.line << "\n";
    const int number = ++linesWritten[planted.file];
    if (!planted.violation) continue;
    std::smatch match;
    const std::string line = planted.line;
    std::regex_search(line, match, std::regex(R"([<"][^>"]+[>"])"));
    expected.push_back({planted.file, number, match[0].str(), ""});
  }

  LayerChecker checker(src);
  EXPECT_THAT(checker.check(), ::testing::UnorderedElementsAreArray(expected));
}

// ---- the real tree ----

TEST(LayerIncludesTest, SourceTreeKeepsToItsLayers) {
  LayerChecker checker(KELVRAY_SOURCE_DIR);
  const std::vector<Violation> violations = checker.check();
  // An empty scan would pass for the wrong reason.
  ASSERT_GT(checker.filesScanned(), 100u) << "scanned " << KELVRAY_SOURCE_DIR;
  std::ostringstream listed;
  for (const Violation& v : violations) listed << "\n  " << v;
  EXPECT_TRUE(violations.empty()) << violations.size() << " include(s) break the layers:" << listed.str();
}

}  // namespace
}  // namespace kelvray
