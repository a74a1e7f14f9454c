#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/career/AchieveType.h"

namespace kelvray {
class Achievement;
class GameFactory;
class UserAchievements;

// What the achievements screen shows and does: the tracks still open with
// their next target and reward, the collection of a waiting reward, and the
// choice the leaderboard button makes. Tracks are named by type, never held
// by pointer, since loading a career replaces them.
class AchievementRules {
 public:
  struct Row {
    AchieveType type = 0;
    std::string icon;
    std::string desc;
    // The next reward in short ("25k"); the button takes presses only while
    // that reward waits.
    std::string claimCaption;
    bool claimEnabled = false;
    // The way to the next target, 0 to 1.
    float progress = 0;
    std::uint32_t shade = 0;
  };

  struct Claim {
    // A reward was waiting and is now booked.
    bool collected = false;
    std::int64_t reward = 0;
    // The track has no targets left and leaves the list.
    bool trackComplete = false;
  };

  enum class LeaderboardAction {
    // The first press on this device explains the score instead.
    ShowHelp,
    ReportScore,
    // Not signed in, no leaderboard, or no network.
    Unavailable,
  };

  static constexpr int kRowHeight = 34;
  static constexpr const char* kClaimIcon = "Money";
  static constexpr const char* kLeaderboardHelp = "HELP_POPUP_GC_LEADERBOARD";

  // The tracks not yet complete, in the order the career keeps them.
  static std::vector<AchieveType> getAchievements(const UserAchievements& achievements);
  // The `index`-th row, for the track of that type.
  static Row row(GameFactory& career, const Achievement& track, int index);
  // "42%" of a fraction, cut to a whole percent.
  static std::string percentText(double fraction);

  // Collects the reward of the track when one waits; it is booked as an
  // achievement reward at once.
  static Claim claim(GameFactory& career, AchieveType type);

  // The career's score from its club's and league's reputations, its
  // upgrades and its complete tracks.
  static std::int32_t leaderboardScore(GameFactory& career);
  // The network is asked last, and only when the rest allows a report.
  static LeaderboardAction leaderboardAction(bool helpShown, bool signedIn, bool hasLeaderboard,
                                             const std::function<bool()>& networkAvailable);
};

}  // namespace kelvray
