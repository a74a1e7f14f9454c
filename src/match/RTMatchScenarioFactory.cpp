/*
 * Supplies the commentary for live events. On first use the shared factory reads a text file for
 * each pairing of language pack and scenario kind, and halts the game if one is missing, empty or
 * inconsistent. After that, an event is turned into text by choosing the pack for the current
 * language, drawing a random line for the event's type and filling in the players, which gives the
 * chunks to show. A miss has no full text of its own: it is the build-up of a goal line joined to
 * the miss line of the same row.
 */
#include "match/RTMatchScenarioFactory.h"

#include <cstddef>
#include <string_view>

#include "foundation/FileHelper.h"
#include "foundation/GameOptions.h"
#include "foundation/HelperMaths.h"
#include "foundation/LanguageHelper.h"
#include "foundation/Utf8.h"
#include "match/RTMatchEvent.h"
#include "model/world/FootyPlayer.h"
#include "model/world/FootyRole.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

using platform::Console;

// Left in place, the mark would stick to the first line and hide a leading '#'.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// White space and line ends as the commentary files have always been
// trimmed: the Unicode separators, tabs and every line-end character.
bool isBlank(char32_t c) {
  return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Works on whole characters, not bytes, from both ends. The result is a view into the caller's
// text, so it lasts no longer than that text.
std::string_view trimBlanks(std::string_view text) {
  while (!text.empty()) {
    std::size_t at = 0;
    const auto c = decodeUtf8(text, at);
    if (!c || !isBlank(*c)) break;
    text.remove_prefix(at);
  }
  while (!text.empty()) {
    std::size_t start = text.size() - 1;
    while (start > 0 && isUtf8Continuation(text[start])) --start;
    // The start has been moved back over continuation bytes to the lead byte. A no-break space is
    // C2 A0, so both bytes go together rather than leaving a stray C2.
    std::size_t at = start;
    const auto c = decodeUtf8(text, at);
    // Bytes that do not decode end the trimming and stay in the line.
    if (!c || !isBlank(*c)) break;
    text.remove_suffix(text.size() - start);
  }
  return text;
}

// Being noreturn, it lets callers use a path or text right after their check without another
// branch.
[[noreturn]] void endOnBadFile(const std::string& fileName) {
  const std::string dashes(46, '-');
  Console::line(dashes);
  // The player is shown the line that names the file; the console also gets
  // the closing dashes.
  platform::fatal("Empty Scenarion file: " + fileName + "\n" + dashes);
}

// Which goal kind an open-play goal or miss reads from, by the scorer's line.
const char* openPlayKind(const FootyPlayer* scorer) {
  // A missing scorer counts as an attacker. The range checks below rely on the role values of each
  // line being consecutive.
  const FootyRole role = scorer ? scorer->role() : kRoleAT;
  if (role == kRoleGK) return "Goal_G";
  if (role >= kRoleDL && role <= kRoleDR) return "Goal_D";
  if (role >= kRoleML && role <= kRoleMR) return "Goal_M";
  return "Goal_A";
}

// "Goal_M" -> "Miss_M".
std::string missKindFor(const std::string& goalKind) { return "Miss_" + goalKind.substr(5); }

}  // namespace

std::unique_ptr<RTMatchScenarioFactory>& RTMatchScenarioFactory::instance() {
  static std::unique_ptr<RTMatchScenarioFactory> shared;
  return shared;
}

// The first call pays for loading all the files. After closeFactory the next call loads them
// again, and references taken earlier no longer point to a live object.
RTMatchScenarioFactory& RTMatchScenarioFactory::sharedInstance() {
  if (!instance()) instance() = std::make_unique<RTMatchScenarioFactory>();
  return *instance();
}

void RTMatchScenarioFactory::closeFactory() { instance().reset(); }

RTMatchScenarioFactory::RTMatchScenarioFactory() {
  for (const char* kind : kKinds) {
    // Indexing by kind creates the entry even when a file yields no lines, so the at() calls in
    // checkLoaded find a list to test.
    for (const char* pack : kPacks) packNamed(pack)[kind] = readFileEntries(toRegionFilename(pack, kind));
  }
  checkLoaded();
}

// Any unrecognised pack name ends up in the English pack, so a new pack needs its own line here or
// it would overwrite the English lists.
RTMatchScenarioFactory::ScenarioPack& RTMatchScenarioFactory::packNamed(const std::string& pack) {
  if (pack == "ESP") return scenariosESP_;
  if (pack == "FRA") return scenariosFRA_;
  if (pack == "POR") return scenariosPOR_;
  if (pack == "GER") return scenariosGER_;
  return scenariosENG_;
}

// A kind with no scenario, or a miss file out of step with its goal file,
// would break a live match at some random moment; better to stop at once,
// naming the file, before a week is played.
void RTMatchScenarioFactory::checkLoaded() {
  for (const char* pack : kPacks) {
    const ScenarioPack& scenarios = packNamed(pack);
    for (const char* kind : kKinds) {
      if (scenarios.at(kind).empty()) endOnBadFile(toRegionFilename(pack, kind));
    }
    // The first six entries of kKinds have to be the goal kinds, since each is turned into its
    // miss kind by swapping the five-letter prefix: "Goal_Pen" gives "Miss_Pen".
    for (std::size_t goal = 0; goal < 6; ++goal) {
      const std::string goalKind = kKinds[goal];
      const std::string missKind = missKindFor(goalKind);
      const auto& goals = scenarios.at(goalKind);
      // One random row number is used for both files, so row 7 of the misses must exist and be the
      // ending for row 7 of the goals. Only the counts can be checked here; the order is up to the
      // files.
      if (goals.size() != scenarios.at(missKind).size()) {
        platform::fatal("Rows count don't match " + toRegionFilename(pack, goalKind) + " - " +
                        toRegionFilename(pack, missKind));
      }
      for (const std::string& line : goals) {
        // convertToMiss cuts the line at this marker; without it the whole goal text would run on
        // into the miss.
        if (line.find(kGoalMarker) == std::string::npos)
          platform::fatal("Needs to include <GOAL> - " + toRegionFilename(pack, goalKind) + ": " + line);
      }
    }
  }
}

std::vector<CommentaryChunk> RTMatchScenarioFactory::getScenarioForEvent(const RTMatchEvent& event,
                                                                         const std::vector<FootyPlayer*>& playingSquad,
                                                                         bool firstHalf) const {
  const std::string raw = pickScenario(pickLanguagePack(), event, firstHalf);
  // The end of a half is a line of the language table, cut into lines at
  // "|" as every other commentary text is.
  if (!event.player()) return CommentaryChunk::split(raw);
  return injectPlayers(event, raw, event.player(), event.playerSub(), event.team(), event.opposition(), playingSquad);
}

// The language is read for each event and all packs are in memory, so a switch during a match
// applies from the next event.
const RTMatchScenarioFactory::ScenarioPack& RTMatchScenarioFactory::pickLanguagePack() const {
  switch (GameOptions::getLanguage()) {
    case GameLanguage::French:
      return scenariosFRA_;
    case GameLanguage::Spanish:
      return scenariosESP_;
    case GameLanguage::Portuguese:
      return scenariosPOR_;
    case GameLanguage::German:
      return scenariosGER_;
    default:
      return scenariosENG_;
  }
}

// "ESP" and "Goal_M" give "ESP_Goal_M"; the extension is added only when the file is opened.
std::string RTMatchScenarioFactory::toRegionFilename(const std::string& pack, const std::string& kind) {
  return pack + "_" + kind;
}

// A file that cannot be found or read, or has no bytes, stops the game here. One holding only
// comments or blank lines returns an empty list, which checkLoaded then rejects.
std::vector<std::string> RTMatchScenarioFactory::readFileEntries(const std::string& fileName) {
  const auto path = FileHelper::bundlePathForResource(fileName + ".txt");
  if (!path || FileHelper::getFileSize(*path) <= 0) endOnBadFile(fileName);
  const auto text = FileHelper::readFromFileSystem(*path, TextEncoding::UTF8);
  if (!text) endOnBadFile(fileName);

  // The view points into text, so each accepted line is copied into entries before the function
  // returns.
  std::string_view rest = *text;
  if (rest.starts_with(kByteOrderMark)) rest.remove_prefix(kByteOrderMark.size());
  std::vector<std::string> entries;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = trimBlanks(rest.substr(0, end));
    // The last line may lack a line end: find then gives npos, the line takes all that is left,
    // and removing everything ends the loop.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    // Tested after trimming, so an indented '#' is a comment too. Skipped lines take no row
    // number, so goal and miss files may carry different comments and still match.
    if (line.empty() || line.front() == '#') continue;
    entries.emplace_back(line);
  }
  return entries;
}

std::string RTMatchScenarioFactory::pickScenario(const ScenarioPack& pack, const RTMatchEvent& event, bool firstHalf) {
  switch (event.eventType()) {
    case RTMatchEvent::kChanceGoal:
      return pickEntry(pack, openPlayKind(event.player()));
    case RTMatchEvent::kChanceMiss: {
      // Goal and miss must come from the same kind, as the miss text continues that goal's
      // build-up.
      const std::string goalKind = openPlayKind(event.player());
      return pickEntry(pack, goalKind, missKindFor(goalKind));
    }
    case RTMatchEvent::kPenGoal:
      return pickEntry(pack, "Goal_Pen");
    case RTMatchEvent::kPenMiss:
      return pickEntry(pack, "Goal_Pen", "Miss_Pen");
    case RTMatchEvent::kFreeKickGoal:
      return pickEntry(pack, "Goal_FreeKick");
    case RTMatchEvent::kFreeKickMiss:
      return pickEntry(pack, "Goal_FreeKick", "Miss_FreeKick");
    case RTMatchEvent::kYellowCard:
      return pickEntry(pack, "YellowCard");
    case RTMatchEvent::kRedCard:
      return pickEntry(pack, "RedCard");
    case RTMatchEvent::kInjury:
      return pickEntry(pack, "Injury");
    case RTMatchEvent::kSub:
      return pickEntry(pack, "Sub");
    case RTMatchEvent::kHalfEnd:
      // Comes from the language table rather than the pack, so the half-end needs no scenario
      // file.
      return LanguageHelper::get(firstHalf ? "Match_HalfTime" : "Match_FullTime");
    default:
      return {};
  }
}

std::string RTMatchScenarioFactory::pickEntry(const ScenarioPack& pack, const std::string& normKey) {
  const auto kind = pack.find(normKey);
  // Leaves before the draw, so no random index is asked of an empty list.
  if (kind == pack.end() || kind->second.empty()) return {};
  return kind->second[static_cast<std::size_t>(HelperMaths::randomIndxFromList(kind->second))];
}

std::string RTMatchScenarioFactory::pickEntry(const ScenarioPack& pack, const std::string& normKey,
                                              const std::string& missKey) {
  const auto goals = pack.find(normKey);
  if (goals == pack.end() || goals->second.empty()) return {};
  // Drawn from the goal list only; the miss reuses the index, which is why it is checked against
  // the miss list's size below.
  const auto i = static_cast<std::size_t>(HelperMaths::randomIndxFromList(goals->second));
  const auto misses = pack.find(missKey);
  // The loader makes sure the two files match; a pack built by hand may not.
  const bool hasMiss = misses != pack.end() && i < misses->second.size();
  return convertToMiss(goals->second[i], hasMiss ? misses->second[i] : std::string());
}

// With "He shoots, " before the marker and "but it is wide" as the miss, the result is "He shoots,
// but it is wide"; the marker and all after it are dropped.
std::string RTMatchScenarioFactory::convertToMiss(const std::string& goal, const std::string& miss) {
  return goal.substr(0, goal.find(kGoalMarker)) + miss;
}

}  // namespace kelvray
