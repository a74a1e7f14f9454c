/*
 * Checks the helper's sign-in and score reporting, first with a scripted backend that answers at
 * once and then with the local one, which keeps scores in a file. The helper is one shared
 * instance, so the tests reset it before signing in and again at the end to keep state from
 * leaking into the next run.
 */
#include "services/GameCenterHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/GameCenterBackend.h"
#include "support/ConsoleLog.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

using ::testing::ElementsAre;

// Answers sign-in as told.
class ScriptedGameCenter final : public platform::GameCenterBackend {
 public:
  // Calls the handler before returning, so signIn must be filled in before authentication starts,
  // and no dispatcher run is needed.
  void setAuthenticateHandler(std::function<void(SignIn)> handler) override { handler(signIn); }
  void loadDefaultLeaderboardId(std::function<void(std::optional<std::string>, std::string)> done) override {
    done(std::string("board"), {});
  }
  void reportScore(const std::string&, std::int64_t, std::uint64_t, std::function<void(std::string)>) override {}
  std::vector<Score> scores(const std::string&) const override { return {}; }
  SignIn signIn;
};

TEST(GameCenterHelperTest, SignInOutcomes) {
  kelvray::testing::ScopedPlatform platform;
  // Only the pair false, true enables the helper; a leading true gives the login line, and two
  // falses the disabled one.
  struct Case {
    platform::GameCenterBackend::SignIn signIn;
    const char* line;
    bool enabled;
  } cases[] = {
      {{true, false}, "Game Center : Login required", false},
      {{false, false}, "Game Center Disabled", false},
      {{false, true}, "Game Center Enabled", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    GameCenterHelper::resetForTesting();
    auto center = std::make_shared<ScriptedGameCenter>();
    center->signIn = c.signIn;
    platform::Platform::setGameCenter(center);
    // Opened before authenticating, because the line is written during that call.
    kelvray::testing::ConsoleLog log;
    GameCenterHelper::sharedInstance().authenticateLocalUser(nullptr);
    EXPECT_TRUE(log.contains(c.line));
    EXPECT_EQ(GameCenterHelper::sharedInstance().gameCenterEnabled(), c.enabled);
  }
  // Reads what the last row left behind, so the signed-in case has to stay last in the table.
  EXPECT_EQ(GameCenterHelper::sharedInstance().leaderboardIdentifier(), "board");
  platform::Platform::setGameCenter(nullptr);
  GameCenterHelper::resetForTesting();
}

// The local leaderboard: scores cut toward zero, kept across a restart,
// best first; nothing is reported before sign-in.
TEST(GameCenterHelperTest, TheLocalLeaderboardKeepsScoresAcrossARestart) {
  kelvray::testing::ScopedPlatform platform;
  GameCenterHelper::resetForTesting();
  std::vector<std::string> errors;
  GameCenterHelper::sharedInstance().reportScoreToLeaderboard("kelvray2.leaderboard", 50.0f,
                                                              [&](const std::string& e) { errors.push_back(e); });
  platform.dispatcher->runUntilIdle();
  // Not even the empty text that marks a successful report arrives.
  EXPECT_TRUE(errors.empty());

  GameCenterHelper::sharedInstance().authenticateLocalUser(nullptr);
  platform.dispatcher->runUntilIdle();
  ASSERT_TRUE(GameCenterHelper::sharedInstance().gameCenterEnabled());
  const std::string board = *GameCenterHelper::sharedInstance().leaderboardIdentifier();
  // 1234.9 becomes 1234 and 99999.5 becomes 99999. -3.7 becomes -3, where rounding down would give
  // -4.
  for (float score : {1234.9f, 99999.5f, -3.7f})
    GameCenterHelper::sharedInstance().reportScoreToLeaderboard(board, score, [&](const std::string& e) { errors.push_back(e); });
  platform.dispatcher->runUntilIdle();
  EXPECT_THAT(errors, ElementsAre("", "", ""));

  // A second object on the same file knows only what was written there, which makes it stand for a
  // restart.
  platform::LocalGameCenter restarted(platform.root / "home" / "Preferences" / "gamecenter-scores");
  std::vector<std::int64_t> values;
  for (const auto& score : restarted.scores(board)) values.push_back(score.value);
  EXPECT_THAT(values, ElementsAre(99999, 1234, -3));
  GameCenterHelper::resetForTesting();
}

}  // namespace
}  // namespace kelvray
