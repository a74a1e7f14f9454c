#pragma once

#include <QFontMetrics>
#include <string>
#include <utility>
#include <vector>

namespace kelvray {

class GameFactory;

// The view check's career shows the widest names the bundled world can
// give, wherever a player meets many names at once: the clubs of the
// user's league (its table, fixtures and results), the people of those
// clubs (the squad, both sides of the live match and its ratings) and the
// first and last rows of the transfer market, the widest at each end. In
// each squad the widest goes to its likeliest captain, whose mark makes his
// name the longest on the live sheet. A new world draws its leagues and its
// people's surnames at random, so without this a name too wide for its
// place fails the check only on the runs that happen to show it; with it,
// every run shows the same names.
class LongNames {
 public:
  using FullName = std::pair<std::string, std::string>;  // first, surname

  // The `count` widest of the names at `metrics`, widest first; equal
  // widths in the order of their texts.
  static std::vector<std::string> widest(std::vector<std::string> names, const QFontMetrics& metrics,
                                         std::size_t count);
  // The `count` widest first-and-surname pairs a country's name lists can
  // make, over every country with lists; each pair of one country.
  static std::vector<FullName> widestPeople(const QFontMetrics& metrics, std::size_t count);

  // Gives the career's user league, its people and the market's ends those
  // names. The user's own club keeps its typed name.
  static void placeInCareer(GameFactory& career);
};

}  // namespace kelvray
