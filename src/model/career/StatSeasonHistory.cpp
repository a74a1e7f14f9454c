/*
 * Carries one season's figures in and out of the archive, with the top scorer, assister and most
 * capped player kept as finished texts rather than as links to players.
 */
#include "model/career/StatSeasonHistory.h"

#include <utility>

namespace kelvray {

namespace {
// Saved games have always used this prefix rather than the class name.
constexpr const char* kLeagueNo = "StatHistory.leagueNo";
// Writing and reading share these constants, so a key cannot differ between the two; changing one
// would leave the value in existing saves under a name nobody asks for.
constexpr const char* kPoints = "StatHistory.points";
constexpr const char* kPos = "StatHistory.pos";
constexpr const char* kGoals = "StatHistory.goals";
constexpr const char* kAssists = "StatHistory.assists";
constexpr const char* kApps = "StatHistory.apps";
}  // namespace

StatSeasonHistory::StatSeasonHistory(std::int32_t leagueNo, std::int32_t points, std::int32_t pos, std::string goals,
                                     std::string assists, std::string apps)
    : leagueNo_(leagueNo),
      points_(points),
      pos_(pos),
      goals_(std::move(goals)),
      assists_(std::move(assists)),
      apps_(std::move(apps)) {}

void StatSeasonHistory::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeInt32(kLeagueNo, leagueNo_);
  coder.encodeInt32(kPoints, points_);
  coder.encodeInt32(kPos, pos_);
  coder.encodeString(kGoals, goals_);
  coder.encodeString(kAssists, assists_);
  coder.encodeString(kApps, apps_);
}

void StatSeasonHistory::initWithCoder(const platform::KeyedUnarchiver& coder) {
  leagueNo_ = coder.decodeInt32(kLeagueNo);
  points_ = coder.decodeInt32(kPoints);
  pos_ = coder.decodeInt32(kPos);
  // decodeString may yield nothing, and the members are plain strings, so a missing text becomes
  // an empty one.
  goals_ = coder.decodeString(kGoals).value_or("");
  assists_ = coder.decodeString(kAssists).value_or("");
  apps_ = coder.decodeString(kApps).value_or("");
}

// Compares the texts as shown, so the same player with a different count makes two seasons
// unequal.
bool StatSeasonHistory::operator==(const StatSeasonHistory& other) const {
  return leagueNo_ == other.leagueNo_ && points_ == other.points_ && pos_ == other.pos_ && goals_ == other.goals_ &&
         assists_ == other.assists_ && apps_ == other.apps_;
}

}  // namespace kelvray
