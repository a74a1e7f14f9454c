// Each folder under src/ is one layer and may include only the layers below
// it; Qt stays in the screens, the Qt drivers and the program. A stray
// include compiles today and turns the model into something that needs a
// display, or the engine into something that needs a screen, tomorrow; this
// check reads every #include line and says which file broke the rule.
// Within the layers: the screens' framework knows no screen, an area of
// screens is used from outside only through its one entry header (the
// `*Views.h` in its folder), and an area of rules shares with another only
// through rules/common.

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

enum class Layer { Platform, PlatformTesting, PlatformQt, Foundation, Services, World, Career, Match, Rules, Ui, App };

// The chain, lowest first: each may use those before it.
constexpr Layer kChain[] = {Layer::Platform, Layer::Foundation, Layer::Services, Layer::World,
                            Layer::Career,   Layer::Match,      Layer::Rules,    Layer::Ui};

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
    case Layer::Rules: return "rules";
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
  if (top == "rules") return Layer::Rules;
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

// Whether a path relative to src/ lies in the folder `base`, at any depth.
bool isUnder(const fs::path& relative, const fs::path& base) {
  auto piece = relative.begin();
  for (const fs::path& part : base) {
    if (piece == relative.end() || *piece != part) return false;
    ++piece;
  }
  return piece != relative.end();
}

// The area a path lies in below `base` (such as "ui/screens"): the folder
// right under it; none for a path elsewhere or directly in `base`.
std::optional<std::string> areaOf(const fs::path& relative, const fs::path& base) {
  if (!isUnder(relative, base)) return std::nullopt;
  const fs::path rest = relative.lexically_relative(base);
  if (std::distance(rest.begin(), rest.end()) < 2) return std::nullopt;
  return rest.begin()->string();
}

bool isEntryHeader(const fs::path& relative) {
  const std::string name = relative.filename().string();
  return name.size() > 7 && name.ends_with("Views.h");
}

// The rules inside the layers, for an include the layers allow.
std::optional<std::string> withinLayerViolation(const fs::path& from, const fs::path& to) {
  if (isUnder(from, "ui/framework") && isUnder(to, "ui/screens")) return "the framework may not use the screens";
  if (const std::optional<std::string> area = areaOf(to, "ui/screens")) {
    const bool inside = areaOf(from, "ui/screens") == area;
    const bool entry = to.parent_path() == fs::path("ui/screens") / *area && isEntryHeader(to);
    if (!inside && !entry) return "ui/screens/" + *area + " is used from outside only through its entry header";
  }
  const std::optional<std::string> area = areaOf(to, "rules");
  const std::optional<std::string> fromArea = areaOf(from, "rules");
  if (area && fromArea && *area != *fromArea && *area != "common")
    return "rules/" + *fromArea + " may not use rules/" + *area + " (areas share through rules/common)";
  return std::nullopt;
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
        } else if (std::optional<std::string> why = withinLayerViolation(relative, *target)) {
          report(*why);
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
    // The rules: no Qt, nothing of the screens, areas apart but for common.
    {"rules/market/MarketRules.h", "#include \"match/Engine.h\"", false},
    {"rules/market/MarketRules.h", "#include \"rules/market/MarketRow.h\"", false},
    {"rules/market/MarketRules.h", "#include \"rules/common/Palette.h\"", false},
    {"rules/market/MarketRules.h", "#include <QString>", true},
    {"rules/market/MarketRules.h", "#include \"ui/framework/Screen.h\"", true},
    {"rules/market/MarketRules.h", "#include \"rules/hub/WeekRunner.h\"", true},
    {"rules/common/Palette.h", "#include \"rules/market/MarketRow.h\"", true},
    {"match/Engine.h", "#include \"rules/market/MarketRules.h\"", true},
    {"app/Delegate.h", "#include \"rules/market/MarketRules.h\"", false},
    // The framework knows no screen; an area of screens is entered only
    // through its *Views.h, from another area, the screens' table or the
    // program alike.
    {"ui/framework/Screen.h", "#include \"rules/market/MarketRules.h\"", false},
    {"ui/framework/Screen.h", "#include \"ui/screens/market/MarketViews.h\"", true},
    {"ui/framework/popups/Popup.cpp", "#include \"ui/screens/Screens.h\"", true},
    {"ui/screens/Screens.cpp", "#include \"ui/screens/market/MarketViews.h\"", false},
    {"ui/screens/Screens.cpp", "#include \"ui/screens/market/MarketTable.h\"", true},
    {"ui/screens/squad/SquadScreen.cpp", "#include \"ui/screens/squad/SquadList.h\"", false},
    {"ui/screens/squad/SquadScreen.cpp", "#include \"ui/framework/Screen.h\"", false},
    {"ui/screens/squad/SquadScreen.cpp", "#include \"ui/screens/market/MarketViews.h\"", false},
    {"ui/screens/squad/SquadScreen.cpp", "#include \"ui/screens/market/TransferIn.h\"", true},
    {"ui/screens/squad/SquadScreen.cpp", "#include \"ui/screens/market/buy/BuyViews.h\"", true},
    {"app/Delegate.h", "#include \"ui/screens/menu/MenuViews.h\"", false},
    {"app/Delegate.h", "#include \"ui/screens/menu/LoadViewController.h\"", true},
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

// Two entry headers in one area would make "only through its entry header"
// mean nothing; none would close the area to the program.
TEST(LayerIncludesTest, EveryAreaOfScreensHasOneEntryHeader) {
  const fs::path screens = fs::path(KELVRAY_SOURCE_DIR) / "ui" / "screens";
  std::map<std::string, std::vector<std::string>> entries;
  for (const auto& area : fs::directory_iterator(screens)) {
    if (!area.is_directory()) continue;
    std::vector<std::string>& found = entries[area.path().filename().string()];
    for (const auto& file : fs::directory_iterator(area.path()))
      if (isEntryHeader(file.path())) found.push_back(file.path().filename().string());
  }
  ASSERT_GT(entries.size(), 10u) << "scanned " << screens;
  for (const auto& [area, found] : entries) EXPECT_THAT(found, ::testing::SizeIs(1)) << "ui/screens/" << area;
}

}  // namespace
}  // namespace kelvray
