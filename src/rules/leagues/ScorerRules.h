#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvray {
class AbstractLeague;
class FootyPlayer;
class Team;

// The scorers screen: the players of one club, or of every club of a league,
// who have scored (or made) a league goal this season, best first; players
// level on the count share the rank shown on the first of them.
class ScorerRules {
 public:
  enum Mode : int { kGoals = 0, kAssists = 1 };

  static constexpr std::uint32_t kText = 0xFFFFFFE6;
  static constexpr std::uint32_t kUserText = 0xFFFF00FF;
  // The club name of another club's player: the platform's light grey.
  static constexpr std::uint32_t kClubText = 0xAAAAAAFF;
  static constexpr float kZeroAlpha = 0.6f;

  struct Row {
    int playerUuid = -1;
    // "1st"; the last two characters are drawn smaller. Hidden when the
    // player is level with the one above.
    std::string rank;
    bool rankVisible = true;
    std::string role;
    std::uint32_t roleColour = 0;
    std::string flag;
    std::string name;
    std::string clubName;
    std::string clubLogo;
    // "%d", or "-" dimmed for none.
    std::string assists;
    float assistsAlpha = 1;
    std::string goals;
    float goalsAlpha = 1;
    bool isUserClub = false;
    std::uint32_t textColour = kText;
    std::uint32_t clubColour = kClubText;
    std::uint32_t background = 0;
  };

  // The club alone, or else every club of the league; none without either.
  static std::vector<Team*> clubs(Team* selectedTeam, const AbstractLeague* selectedLeague);
  // League goals (mode 0) or league assists (mode 1); 0 in any other mode.
  static int getValueForMode(const FootyPlayer& player, int mode);
  // Every squad player of the clubs, club by club in squad order, with more
  // than 0 in the mode; best first, level players by surname. None in a
  // mode the screen does not have.
  static std::vector<FootyPlayer*> getSuitablePlayers(int mode, const std::vector<Team*>& clubs);
  static std::vector<Row> rows(const std::vector<FootyPlayer*>& players, int mode, int userTeamUuid);
  // "<club or league> Scorers" (or "Assists").
  static std::string title(const std::string& name, int mode);
  // "%d", or "-" at 0.6 for none.
  static std::string valueText(int value) { return value == 0 ? "-" : std::to_string(value); }
  static float valueAlpha(int value) { return value == 0 ? kZeroAlpha : 1.0f; }
};

}  // namespace kelvray
