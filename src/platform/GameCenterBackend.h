#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvray::platform {

// The leaderboard service: whether the player is signed in, the leaderboard
// to report to, score reports, and the scores to show. Answers arrive on the
// main queue. Main thread only.
class GameCenterBackend {
 public:
  struct SignIn {
    bool loginScreenOffered = false;
    bool signedIn = false;
  };
  struct Score {
    std::int64_t value = 0;
    std::uint64_t context = 0;  // when it was reported, seconds since 1970
  };

  virtual ~GameCenterBackend() = default;
  virtual void setAuthenticateHandler(std::function<void(SignIn)> handler) = 0;
  virtual void loadDefaultLeaderboardId(std::function<void(std::optional<std::string> id, std::string error)> done) = 0;
  virtual void reportScore(const std::string& leaderboard, std::int64_t value, std::uint64_t context,
                           std::function<void(std::string error)> done) = 0;
  // Best first.
  virtual std::vector<Score> scores(const std::string& leaderboard) const = 0;
};

// The desktop's own leaderboard: the player is always signed in, and scores
// are kept in a file of the game's, replaced whole at each report.
class LocalGameCenter final : public GameCenterBackend {
 public:
  static constexpr const char* kLeaderboard = "kelvray2.leaderboard";

  explicit LocalGameCenter(std::filesystem::path file);

  void setAuthenticateHandler(std::function<void(SignIn)> handler) override;
  void loadDefaultLeaderboardId(std::function<void(std::optional<std::string> id, std::string error)> done) override;
  void reportScore(const std::string& leaderboard, std::int64_t value, std::uint64_t context,
                   std::function<void(std::string error)> done) override;
  std::vector<Score> scores(const std::string& leaderboard) const override;

 private:
  std::filesystem::path file_;
};

}  // namespace kelvray::platform
