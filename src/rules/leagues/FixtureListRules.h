#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/world/FixtureEntry.h"

namespace kelvray {
class GameData;

// The fixture list: fixtures in play order (week, then competition), a
// heading wherever a new week or competition starts, each fixture's clubs
// faded by the result, and the row the list opens at.
class FixtureListRules {
 public:
  static constexpr std::uint32_t kNameColour = 0xFFFFFFB6;
  static constexpr std::uint32_t kUserNameColour = 0xFFFF00FF;
  static constexpr std::uint32_t kPlayedScoreColour = 0xFFFFFFE6;
  static constexpr std::uint32_t kUnplayedScoreColour = 0xFFFFFFB6;
  static constexpr float kLoserNameAlpha = 0.3f;
  static constexpr float kLoserLogoAlpha = 0.2f;

  // How much of each side shows: the side that did not win fades.
  struct Alphas {
    float homeName = 1;
    float homeLogo = 1;
    float awayName = 1;
    float awayLogo = 1;
    bool operator==(const Alphas&) const = default;
  };

  struct Row {
    bool header = false;
    // "Super League 3 - Matchday 12" on a row that opens a group.
    std::string headerText;
    int homeUuid = -1;
    int awayUuid = -1;
    std::string homeName;
    std::string awayName;
    std::string homeLogo;
    std::string awayLogo;
    // "2 - 1" once played, else "v".
    std::string score;
    std::uint32_t scoreColour = 0;
    std::uint32_t homeColour = 0;
    std::uint32_t awayColour = 0;
    Alphas alphas;
    // Behind the names and the score, alternating row by row.
    std::uint32_t background = 0;
  };

  static FixtureList sortedFixtures(FixtureList fixtures);
  // Row 0, and every row whose week or competition differs from the row
  // above.
  static bool isHeaderRequired(const FixtureList& sorted, int row);
  static std::string headerText(const FixtureEntry& fixture);
  static Alphas alphas(const FixtureEntry& fixture, int userTeamUuid);
  static std::vector<Row> rows(const FixtureList& sorted, const GameData& world, int userTeamUuid);
  // The first fixture not yet played; the last row when every one is; -1
  // for an empty list.
  static int nextFixturesRow(const FixtureList& sorted);
};

}  // namespace kelvray
