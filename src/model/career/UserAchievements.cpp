/*
 * Defines the ladders of targets and rewards behind the achievement tracks, the text and icon of
 * each track, and the leaderboard score. The tracks are built from the ladders for a new career
 * and replaced whole by the saved ones on load, while descriptions and icons are looked up by type
 * each time and are not saved. The score reads the share of complete tracks from here and the
 * share of upgrades from the GameFactory hub. The reporter it goes to is shared by all instances.
 */
#include "model/career/UserAchievements.h"

#include <array>

#include "foundation/Helper.h"
#include "foundation/HelperMaths.h"
#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "platform/Console.h"

namespace kelvray {

using platform::Console;
namespace a = achieve_type;

namespace {

using Pairs = std::vector<TQPair<std::int64_t, std::int64_t>>;

// How a track's next target is written into its description.
enum class Shown { Money, Number, League };

// A table row: the language key of the description, the image name and how the target is
// formatted.
struct TrackText {
  const char* descKey;
  const char* icon;
  Shown shown;
};

// Indexed directly by AchieveType, so the rows must stay in type order. A type added without its
// row would leave null pointers at the end of the array.
constexpr std::array<TrackText, a::kCount> kTrackTexts = {{
    {"Achieve_HaveCash", "MoneyBorder", Shown::Money},
    {"Achieve_SellPlayers", "PlayerOut", Shown::Number},
    {"Achieve_BuyPlayers", "PlayerIn", Shown::Number},
    {"Achieve_HireManagers", "Manager", Shown::Number},
    {"Achieve_Attendance", "Fans", Shown::Number},
    {"Achieve_SellFee", "TransferOut", Shown::Money},
    {"Achieve_BuyFee", "TransferIn", Shown::Money},
    {"Achieve_ScoreGoals", "GoalBorder", Shown::Number},
    {"Achieve_WinGames", "Win", Shown::Number},
    {"Achieve_ReachLeague", "Leagues", Shown::League},
    {"Achieve_UpgradeXTimes", "ColourUpgrades", Shown::Number},
}};

// Guards every index into kTrackTexts that comes from a caller.
bool isTrackType(AchieveType type) { return type >= 0 && type < a::kCount; }

// Pairs of target and reward, with the targets rising: {5, 25'000} pays 25,000 at the fifth
// player. Edits here reach new careers only, as a loaded career brings its own tracks.
Pairs targetsFor(AchieveType type) {
  const Pairs players = {{1, 5'000},     {5, 25'000},      {10, 50'000},     {25, 100'000},
                         {50, 250'000},  {100, 500'000},   {250, 1'000'000}, {500, 2'000'000}};
  const Pairs fees = {{50'000, 5'000},           {100'000, 10'000},          {500'000, 50'000},
                      {1'000'000, 100'000},      {10'000'000, 1'000'000},    {50'000'000, 5'000'000},
                      {100'000'000, 10'000'000}};
  switch (type) {
    case a::kHaveCash:
      return {{100'000, 5'000},          {500'000, 25'000},         {1'000'000, 50'000},
              {10'000'000, 500'000},     {50'000'000, 1'000'000},   {100'000'000, 2'500'000}};
    case a::kSellPlayers:
    case a::kBuyPlayers:
      return players;
    case a::kHireManagers:
      return {{1, 5'000},    {3, 25'000},    {5, 50'000},       {10, 100'000},
              {20, 250'000}, {50, 500'000},  {100, 1'000'000},  {200, 2'000'000}};
    case a::kAttendance:
      return {{5'000, 100'000},    {10'000, 250'000},    {20'000, 500'000},
              {50'000, 1'000'000}, {75'000, 2'500'000},  {100'000, 5'000'000}};
    case a::kSellFee:
    case a::kBuyFee:
      return fees;
    case a::kScoreGoals:
      return {{50, 50'000},        {100, 100'000},       {500, 250'000},       {1'000, 500'000},
              {2'500, 1'000'000},  {5'000, 2'500'000},   {10'000, 5'000'000}};
    case a::kWinGames:
      return {{25, 50'000},      {50, 100'000},        {100, 250'000},        {250, 500'000},
              {500, 1'000'000},  {1'000, 5'000'000},   {2'500, 10'000'000},   {5'000, 25'000'000}};
    // Counted in leagues climbed, not league numbers; getDesc turns them round for display.
    case a::kReachLeague:
      return {{2, 25'000},       {12, 250'000},        {22, 500'000},
              {32, 1'000'000},   {42, 2'500'000},      {51, 10'000'000}};
    case a::kUpgradeXTimes:
      return {{100, 50'000},       {250, 100'000},       {500, 250'000},       {1'000, 500'000},
              {2'000, 1'000'000},  {3'000, 2'000'000},   {4'000, 5'000'000},   {5'000, 10'000'000}};
    // An unknown type gets an empty ladder; buildAll never asks for one.
    default:
      return {};
  }
}

// A function-local static, created on first use, so a reporter can be set at any point of
// start-up. Returned by reference so that the setter can assign to it.
UserAchievements::ScoreReporter& scoreReporter() {
  static UserAchievements::ScoreReporter reporter;
  return reporter;
}

}  // namespace

UserAchievements::Tracks UserAchievements::buildAll() {
  Tracks tracks;
  for (AchieveType type = 0; type < a::kCount; ++type)
    tracks.push_back(std::make_unique<Achievement>(Achievement::initAchievement(type, targetsFor(type))));
  return tracks;
}

// Searches by type instead of indexing, since loaded tracks need not match the built order or
// number. The pointer is not owned by the caller and dangles once newGame or initWithCoder
// replaces the tracks.
Achievement* UserAchievements::get(AchieveType type) const {
  for (const auto& track : achievements_)
    if (track->achieveType() == type) return track.get();
  return nullptr;
}

int UserAchievements::getClaimAcount() const {
  int count = 0;
  for (const auto& track : achievements_)
    if (track->isRewardAvailable()) ++count;
  return count;
}

// A fraction from 0 to 1 despite the name: 3 of 11 complete tracks give about 0.27. The empty
// check avoids dividing by zero.
float UserAchievements::getAsPercentComplete() const {
  if (achievements_.empty()) return 0.0f;
  int complete = 0;
  for (const auto& track : achievements_)
    if (track->isComplete()) ++complete;
  return static_cast<float>(complete) / static_cast<float>(achievements_.size());
}

// Reputations run from 0 to 99 and the two shares from 0 to 1, not 0 to 100. Each part is cut to a
// whole number before adding, so the logged parts add up exactly to the total: at the top of every
// range 40,000 + 20,000 + 20,000 + 20,000 = 100,000.
std::int32_t UserAchievements::calcLeaderboardScore(float teamReputation, float leagueReputation,
                                                    float upgradesComplete, float achievementsComplete) {
  const auto teamPart = static_cast<std::int32_t>(HelperMaths::map(teamReputation, 0, 99, 0, 40'000));
  const auto leaguePart = static_cast<std::int32_t>(HelperMaths::map(leagueReputation, 0, 99, 0, 20'000));
  const auto upgradePart = static_cast<std::int32_t>(HelperMaths::map(upgradesComplete, 0, 1, 0, 20'000));
  const auto achievePart = static_cast<std::int32_t>(HelperMaths::map(achievementsComplete, 0, 1, 0, 20'000));
  const std::int32_t total = teamPart + leaguePart + upgradePart + achievePart;
  Console::linef("teamRepScore:   %s", Helper::commasToNumber(teamPart).c_str());
  Console::linef("leagueRepScore: %s", Helper::commasToNumber(leaguePart).c_str());
  Console::linef("upgScore:       %s", Helper::commasToNumber(upgradePart).c_str());
  Console::linef("achieveScore:   %s", Helper::commasToNumber(achievePart).c_str());
  Console::linef("TOTAL:          %s", Helper::commasToNumber(total).c_str());
  return total;
}

// The upgrade share comes from the hub's current career, so the score is only meaningful while
// this object belongs to that same career.
std::int32_t UserAchievements::getLeaderboardScore(float teamReputation, float leagueReputation) const {
  return calcLeaderboardScore(teamReputation, leagueReputation,
                              GameFactory::sharedInstance().userUpgrades().getAsPercentComplete(),
                              getAsPercentComplete());
}

std::int32_t UserAchievements::reportLeaderboardScore(float teamReputation, float leagueReputation) const {
  const std::int32_t score = getLeaderboardScore(teamReputation, leagueReputation);
  // Calling an empty std::function throws, hence the check; the score is returned either way.
  if (scoreReporter()) scoreReporter()(score);
  return score;
}

// Replaces the previous reporter for every instance.
void UserAchievements::setScoreReporter(ScoreReporter reporter) { scoreReporter() = std::move(reporter); }

std::optional<std::string> UserAchievements::getDescKey(AchieveType type) {
  if (!isTrackType(type)) return std::nullopt;
  return kTrackTexts[static_cast<std::size_t>(type)].descKey;
}

// Formats the target as the track's row asks, then puts it into the translated sentence. For the
// league track in a world of 52 leagues, a target of 2 reads as league 50 and a target of 51 as
// league 1.
std::optional<std::string> UserAchievements::getDesc(const Achievement& track, int numberOfLeagues) {
  const AchieveType type = track.achieveType();
  if (!isTrackType(type)) return std::nullopt;
  const TrackText& text = kTrackTexts[static_cast<std::size_t>(type)];
  const std::int64_t target = track.getCurrentValue();
  std::string shown;
  switch (text.shown) {
    case Shown::Money:
      shown = Helper::moneyToShorthand(target);
      break;
    case Shown::Number:
      shown = Helper::commasToNumber(target);
      break;
    case Shown::League:
      // Targets count leagues climbed from the bottom; the player reads
      // league numbers from the top.
      shown = platform::format("%d", numberOfLeagues - static_cast<int>(target));
      break;
  }
  return LanguageHelper::get(text.descKey, {shown});
}

// Falls back to the cash track's image, so callers get a usable name without checking the type.
std::string UserAchievements::getIcon(AchieveType type) {
  if (!isTrackType(type)) return kTrackTexts[a::kHaveCash].icon;
  return kTrackTexts[static_cast<std::size_t>(type)].icon;
}

// The key number 0 must stay the same here and in initWithCoder, or saved tracks are not found
// again.
void UserAchievements::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeObjects(Helper::toPersistKey(*this, 0), achievements_);
}

void UserAchievements::initWithCoder(const platform::KeyedUnarchiver& coder) {
  achievements_ = coder.decodeObjects<Achievement>(Helper::toPersistKey(*this, 0));
}

}  // namespace kelvray
