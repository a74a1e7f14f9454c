#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "services/SoundEffect.h"
#include "rules/common/LeagueTableRowStyle.h"

namespace kelvray {
class GameData;
class SuperLeague;

// What the league screen shows of a league: its table with every count, the
// last five results, the promotion and relegation places and the money each
// place earns; and how the up and down buttons walk the pyramid.
class LeagueTableRules {
 public:
  // One of the five form boxes: "W", "D" or "L" on its colour, anything
  // else "-" on nothing.
  struct FormBox {
    std::string text;
    std::uint32_t background = 0;
    bool operator==(const FormBox&) const = default;
  };
  static constexpr int kFormLength = 5;
  using Form = std::array<FormBox, kFormLength>;

  // A table row: the summaries' row (place, name, logo, flag, points,
  // colours) with the rest of the counts and the money of the place.
  struct Row : LeagueTableRowStyle::Row {
    std::string played;
    std::string won;
    std::string drawn;
    std::string lost;
    std::string goalsFor;
    std::string goalsAgainst;
    std::string goalDifference;
    Form form;
    // The league's television money (the same on every row) and the merit
    // money of the row's place.
    std::string tvMoney;
    std::string meritMoney;
  };

  // The league's table as it stands, first place first; none without a
  // league (a club that plays in none).
  static std::vector<Row> rows(const SuperLeague* league, const GameData& world, int userTeamUuid);

  static FormBox formBox(char result);
  // Box i shows character i of the form text, oldest first.
  static Form formBoxes(const std::string& form);

  // The row of the user's club; 0 when it is not in the table.
  static int userRow(const std::vector<Row>& rows, int userTeamUuid);

  // Walking the pyramid `count` tiers: up (towards the top tier) for a
  // positive count, down otherwise. With no league one step away the walk
  // is refused: the league stays and the error sounds. Otherwise it goes as
  // far as the pyramid allows, at most |count| tiers.
  struct Step {
    SuperLeague* league = nullptr;
    bool moved = false;
    SoundEffect sound = SoundEffect::Error;
  };
  static Step step(SuperLeague* from, int count);
};

}  // namespace kelvray
