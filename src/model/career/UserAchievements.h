#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/career/AchieveType.h"
#include "model/career/Achievement.h"
#include "model/world/GameComponent.h"

namespace kelvray {

// The eleven achievement tracks and their rewards, and the one score the
// game posts to the leaderboard.
class UserAchievements : public GameComponent {
 public:
  using Tracks = std::vector<std::unique_ptr<Achievement>>;
  // Hands a leaderboard score to Game Center.
  using ScoreReporter = std::function<void(std::int32_t score)>;

  // A new career's tracks from the start.
  UserAchievements() : achievements_(buildAll()) {}

  // The track of that type; nullptr when there is none.
  Achievement* get(AchieveType type) const;
  const Tracks& achievements() const { return achievements_; }

  // Tracks with a reward waiting, each counted once: the hub's badge.
  int getClaimAcount() const;
  // Complete tracks over all tracks.
  float getAsPercentComplete() const;

  // 0-100,000 from the club's reputation (up to 40,000), its league's
  // reputation, how far the upgrades have gone and how many tracks are
  // complete (up to 20,000 each). The reputations are the user's club's and
  // its league's, which the caller reads from the world.
  std::int32_t getLeaderboardScore(float teamReputation, float leagueReputation) const;
  // The score from its four inputs, each part logged.
  static std::int32_t calcLeaderboardScore(float teamReputation, float leagueReputation, float upgradesComplete,
                                           float achievementsComplete);
  // Works the score out and hands it to the reporter (when one is set).
  std::int32_t reportLeaderboardScore(float teamReputation, float leagueReputation) const;
  // The Game Center stand-in sets this; empty reports nothing.
  static void setScoreReporter(ScoreReporter reporter);

  // The text of the track's next target; nothing outside 0-10. The target
  // of the league track is shown as a league number, for which the number
  // of leagues in the world is needed.
  static std::optional<std::string> getDesc(const Achievement& track, int numberOfLeagues);
  static std::optional<std::string> getDescKey(AchieveType type);
  // The track's image name; "MoneyBorder" for the cash track and anything
  // outside 1-10.
  static std::string getIcon(AchieveType type);
  // The eleven tracks in type order, as a new career starts them.
  static Tracks buildAll();

  void newGame() override { achievements_ = buildAll(); }

  std::string archiveClassName() const override { return "UserAchievements"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  // The saved tracks replace the built ones whole: targets already
  // collected stay collected, whatever the tracks of this version hold.
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;

 private:
  Tracks achievements_;
};

}  // namespace kelvray
