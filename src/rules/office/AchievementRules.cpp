/*
 * Prepares the achievement list, carries out a claim and decides what the leaderboard button does.
 * getAchievements gives the types of the tracks still open, row turns one track into display
 * values, and claim looks the track up again by its type. Only claim changes the career; the
 * others just read it or their arguments.
 */
#include "rules/office/AchievementRules.h"

#include <cmath>

#include "foundation/Helper.h"
#include "model/career/Achievement.h"
#include "model/career/GameFactory.h"
#include "model/career/UserAchievements.h"
#include "model/world/AbstractLeague.h"
#include "model/world/Team.h"
#include "platform/Console.h"
#include "rules/common/Palette.h"

namespace kelvray {

std::vector<AchieveType> AchievementRules::getAchievements(const UserAchievements& achievements) {
  std::vector<AchieveType> open;
  for (const auto& track : achievements.achievements())
    if (!track->isComplete()) open.push_back(track->achieveType());
  return open;
}

AchievementRules::Row AchievementRules::row(GameFactory& career, const Achievement& track, int index) {
  Row shown;
  shown.type = track.achieveType();
  shown.icon = UserAchievements::getIcon(track.achieveType());
  const auto leagues = static_cast<int>(career.gameData().getAllLeagues().size());
  shown.desc = UserAchievements::getDesc(track, leagues).value_or("");
  shown.claimCaption = Helper::moneyToShorthand(track.getCurrentReward());
  shown.claimEnabled = track.isRewardAvailable();
  shown.progress = track.getPercentForNextAchievement();
  // Shaded by the place in the list, not by the type, so the stripes stay regular when completed
  // tracks drop out.
  shown.shade = index % 2 == 1 ? palette::kRowOdd : palette::kRowEven;
  return shown;
}

std::string AchievementRules::percentText(double fraction) {
  // Cut off, not rounded: 0.996 shows 99%, so 100% never appears before the goal is reached.
  return platform::format("%d%%", static_cast<int>(std::trunc(fraction * 100.0)));
}

AchievementRules::Claim AchievementRules::claim(GameFactory& career, AchieveType type) {
  Claim result;
  Achievement* track = career.userAchievements().get(type);
  // Tested again here, whatever the row showed, so a second press with no further reward due
  // collects nothing and returns the default Claim.
  if (!track || !track->isRewardAvailable()) return result;
  // The reward is read before collecting, so it is the amount the claim button showed;
  // completeness is read afterwards, so it takes this claim into account.
  result.reward = track->getCurrentReward();
  track->collectReward();
  result.collected = true;
  result.trackComplete = track->isComplete();
  return result;
}

std::int32_t AchievementRules::leaderboardScore(GameFactory& career) {
  float teamReputation = 0;
  float leagueReputation = 0;
  // Without a club both reputations count as 0; a club without a league still brings its own.
  if (const Team* club = career.userPlayer().getTeam()) {
    teamReputation = club->getReputation();
    if (const AbstractLeague* league = club->league()) leagueReputation = league->getReputation();
  }
  return career.userAchievements().getLeaderboardScore(teamReputation, leagueReputation);
}

AchievementRules::LeaderboardAction AchievementRules::leaderboardAction(bool helpShown, bool signedIn,
                                                                        bool hasLeaderboard,
                                                                        const std::function<bool()>& networkAvailable) {
  if (!helpShown) return LeaderboardAction::ShowHelp;
  // The network is asked last, and only when signed in with a leaderboard; an empty function
  // counts as no network.
  if (signedIn && hasLeaderboard && networkAvailable && networkAvailable()) return LeaderboardAction::ReportScore;
  return LeaderboardAction::Unavailable;
}

}  // namespace kelvray
