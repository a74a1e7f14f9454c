#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kelvray {

// The player's sign-in to the leaderboard service and the score reports.
// Main thread only.
class GameCenterHelper {
 public:
  using LoginPresenter = std::function<void()>;
  using ReportDone = std::function<void(const std::string& error)>;

  static GameCenterHelper& sharedInstance();
  // For tests: a fresh helper, signed out.
  static void resetForTesting();

  // Installs the sign-in handler; `showLogin` takes a sign-in screen when
  // the service offers one (the boot passes none).
  void authenticateLocalUser(LoginPresenter showLogin);
  // When signed in: reports the score cut toward zero, stamped with the
  // time; otherwise nothing happens and `done` is not called.
  void reportScoreToLeaderboard(const std::string& leaderboard, float score, ReportDone done);

  bool gameCenterEnabled() const { return enabled_; }
  const std::optional<std::string>& leaderboardIdentifier() const { return leaderboard_; }

 private:
  bool enabled_ = false;
  std::optional<std::string> leaderboard_;
};

}  // namespace kelvray
