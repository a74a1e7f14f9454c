#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvray {
class UserStats;

// The rows of the statistics screen: the club's finished seasons (when it
// has any) under their column titles, then the football statistics and
// then the money statistics, each group under its title and ordered by the
// statistics' names in the player's language.
class StatsRules {
 public:
  enum class Kind {
    // The season history's column titles.
    SeasonHistoryHeader,
    // One finished season.
    SeasonHistory,
    // A group's title.
    Header,
    // One statistic.
    Stat,
  };

  struct Row {
    Kind kind = Kind::Stat;
    int height = 0;
    // Column titles and season values: season number, league, position,
    // most appearances, top assister, top scorer. A group title: the
    // title. A statistic: its name and its value.
    std::vector<std::string> texts;
    // The colour of a statistic's value.
    std::uint32_t valueColour = 0;
    // The stripe behind seasons and statistics, by the row's place in the list.
    std::uint32_t shade = 0;
  };

  static constexpr int kHeaderHeight = 32;
  static constexpr int kRowHeight = 24;
  // A finished season names three players side by side: in a narrow window
  // each takes two lines.
  static constexpr int kSeasonRowHeight = 34;
  // The league's name as the history shows it, whatever the language.
  static constexpr const char* kLeagueName = "Super League";

  static std::vector<Row> getRowKeys(const UserStats& stats);
};

}  // namespace kelvray
