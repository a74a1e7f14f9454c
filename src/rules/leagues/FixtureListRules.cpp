/*
 * Prepares a fixture list for display: it is cleaned and sorted first, then turned into finished
 * rows, and the opening row is picked from the same sorted list. Headings come from comparing each
 * row with the one above, so a list that is not in play order would repeat them. Clubs are looked
 * up in the world by id, and the result decides which side fades.
 */
#include "rules/leagues/FixtureListRules.h"

#include "foundation/LanguageHelper.h"
#include "foundation/SortHelper.h"
#include "model/world/GameData.h"
#include "model/world/Team.h"
#include "rules/common/Palette.h"

namespace kelvray {

FixtureList FixtureListRules::sortedFixtures(FixtureList fixtures) {
  // Nulls go before the sort, because the functions that take the sorted list dereference its
  // entries unchecked.
  std::erase(fixtures, nullptr);
  return SortHelper::sortFixturesByPlayOrder(std::move(fixtures));
}

bool FixtureListRules::isHeaderRequired(const FixtureList& sorted, int row) {
  // Returning here also keeps the lookup of the row above from going below index 0. The row must
  // be less than the list's size.
  if (row <= 0) return true;
  const FixtureEntry& above = *sorted[static_cast<std::size_t>(row - 1)];
  const FixtureEntry& fixture = *sorted[static_cast<std::size_t>(row)];
  return fixture.getWeekNo() != above.getWeekNo() || fixture.fixtureType() != above.fixtureType();
}

std::string FixtureListRules::headerText(const FixtureEntry& fixture) {
  const std::string matchday = LanguageHelper::get("Misc_Game") + " " + std::to_string(fixture.getWeekNo() + 1);
  // A fixture of a club outside every league has no competition to name.
  const std::optional<std::string> title = fixture.getFixtureTitle();
  // A missing title and an empty one are treated alike, so the heading never starts with a bare
  // dash.
  return title && !title->empty() ? *title + " - " + matchday : matchday;
}

FixtureListRules::Alphas FixtureListRules::alphas(const FixtureEntry& fixture, int userTeamUuid) {
  Alphas shown;
  if (fixture.isPlayed()) {
    // A negative winner matches neither side, even one whose own id is -1, so both sides fade. An
    // unplayed fixture skips this block and keeps full strength.
    const int winner = fixture.getWinnerTeamUUID();
    const bool homeWon = winner >= 0 && winner == fixture.getHomeTeamUUID();
    const bool awayWon = winner >= 0 && winner == fixture.getAwayTeamUUID();
    if (!homeWon) shown.homeName = kLoserNameAlpha, shown.homeLogo = kLoserLogoAlpha;
    if (!awayWon) shown.awayName = kLoserNameAlpha, shown.awayLogo = kLoserLogoAlpha;
  }
  // The player's own club always reads clearly; only its badge fades.
  if (userTeamUuid >= 0 && fixture.getHomeTeamUUID() == userTeamUuid) shown.homeName = 1;
  // Runs after the fading so that it overrides it: a user's club that lost away has its name back
  // at 1 and its badge still at 0.2.
  if (userTeamUuid >= 0 && fixture.getAwayTeamUUID() == userTeamUuid) shown.awayName = 1;
  return shown;
}

std::vector<FixtureListRules::Row> FixtureListRules::rows(const FixtureList& sorted, const GameData& world,
                                                          int userTeamUuid) {
  std::vector<Row> made;
  made.reserve(sorted.size());
  for (std::size_t r = 0; r < sorted.size(); ++r) {
    const FixtureEntry& fixture = *sorted[r];
    Row row;
    row.header = isHeaderRequired(sorted, static_cast<int>(r));
    if (row.header) row.headerText = headerText(fixture);
    row.homeUuid = fixture.getHomeTeamUUID();
    row.awayUuid = fixture.getAwayTeamUUID();
    // A club the world does not have leaves the name and logo empty, but the row keeps its id.
    if (const Team* home = world.getTeamWithUUID(row.homeUuid)) {
      row.homeName = home->name();
      row.homeLogo = home->getLogoPath();
    }
    if (const Team* away = world.getTeamWithUUID(row.awayUuid)) {
      row.awayName = away->name();
      row.awayLogo = away->getLogoPath();
    }
    if (fixture.isPlayed()) {
      row.score = std::to_string(fixture.getHomeGoals()) + " - " + std::to_string(fixture.getAwayGoals());
      row.scoreColour = kPlayedScoreColour;
    } else {
      row.score = "v";
      row.scoreColour = kUnplayedScoreColour;
    }
    // The check for a negative id stops a user without a club from matching a side whose id is
    // also -1.
    const bool homeIsUser = userTeamUuid >= 0 && row.homeUuid == userTeamUuid;
    const bool awayIsUser = userTeamUuid >= 0 && row.awayUuid == userTeamUuid;
    row.homeColour = homeIsUser ? kUserNameColour : kNameColour;
    row.awayColour = awayIsUser ? kUserNameColour : kNameColour;
    row.alphas = alphas(fixture, userTeamUuid);
    // Counted over the whole list, so the stripes do not restart under a new heading.
    row.background = r % 2 == 1 ? palette::kRowOdd : palette::kRowEven;
    made.push_back(std::move(row));
  }
  return made;
}

int FixtureListRules::nextFixturesRow(const FixtureList& sorted) {
  for (std::size_t r = 0; r < sorted.size(); ++r)
    if (!sorted[r]->isPlayed()) return static_cast<int>(r);
  // The size is cast before the subtraction, so an empty list gives -1 and not a wrapped unsigned
  // value.
  return static_cast<int>(sorted.size()) - 1;
}

}  // namespace kelvray
