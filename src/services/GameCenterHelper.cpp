/*
 * Signs the player in to Game Center and sends scores to leaderboards through one shared helper.
 * The handler set by authenticateLocalUser keeps enabled_ up to date, and reportScoreToLeaderboard
 * drops a score without calling `done` while that is false. The default leaderboard id is stored
 * after sign-in, but a report goes to the leaderboard its caller names.
 */
#include "services/GameCenterHelper.h"

#include <cmath>
#include <memory>

#include "platform/Console.h"
#include "platform/Platform.h"

namespace kelvray {

using platform::Console;
using platform::Platform;

namespace {
std::unique_ptr<GameCenterHelper>& instance() {
  static std::unique_ptr<GameCenterHelper> helper;
  return helper;
}
}  // namespace

// Made on first use; the reference holds until resetForTesting destroys the helper.
GameCenterHelper& GameCenterHelper::sharedInstance() {
  if (!instance()) instance() = std::make_unique<GameCenterHelper>();
  return *instance();
}

void GameCenterHelper::resetForTesting() { instance().reset(); }

void GameCenterHelper::authenticateLocalUser(LoginPresenter showLogin) {
  Platform::gameCenter().setAuthenticateHandler([this, showLogin](platform::GameCenterBackend::SignIn signIn) {
    // With a presenter, enabled_ stays as it was until the handler hears the outcome; without one,
    // nobody can log in, so it is switched off.
    if (signIn.loginScreenOffered) {
      if (showLogin) {
        showLogin();
      } else {
        Console::line("Game Center : Login required");
        enabled_ = false;
      }
      return;
    }
    if (!signIn.signedIn) {
      Console::line("Game Center Disabled");
      enabled_ = false;
      return;
    }
    enabled_ = true;
    Console::line("Game Center Enabled");
    Platform::gameCenter().loadDefaultLeaderboardId([this](std::optional<std::string> id, const std::string& error) {
      if (id) {
        leaderboard_ = id;
        Console::line("_leaderboardIdentifier: " + *id);
      } else {
        Console::line(error);
      }
    });
  });
}

void GameCenterHelper::reportScoreToLeaderboard(const std::string& leaderboard, float score, ReportDone done) {
  if (!enabled_) return;
  // Cut toward zero; a score beyond 64 bits (or not a number) is held at
  // the ends rather than left undefined.
  std::int64_t value = 0;
  if (std::isfinite(score)) {
    const double cut = std::trunc(static_cast<double>(score));
    // The bounds lie just inside the 64-bit range of about 9.22e18, as casting a double beyond it
    // is undefined.
    value = cut >= 9.2e18 ? INT64_MAX : cut <= -9.2e18 ? INT64_MIN : static_cast<std::int64_t>(cut);
  }
  const auto context = static_cast<std::uint64_t>(Platform::clock().now().secondsSince1970);
  Platform::gameCenter().reportScore(leaderboard, value, context, [done](const std::string& error) {
    if (done) done(error);
  });
}

}  // namespace kelvray
