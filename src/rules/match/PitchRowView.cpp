/*
 * Turns one team-sheet entry into the texts, colours and icon names a view needs, keeping nothing
 * between calls. A manager's row is branched off before any player detail is read, so its marks,
 * icons and counts stay at their empty defaults. The rating is worked out by a separate call on
 * the same entry, because it is shown in its own column.
 */
#include "rules/match/PitchRowView.h"

#include <charconv>

#include "foundation/Helper.h"
#include "match/RTMatchViewContainer.h"
#include "model/world/FootyPerson.h"
#include "rules/common/Palette.h"

namespace kelvray {
namespace {

constexpr double kOffPitchAlpha = 0.4;

std::string countText(int count) { return count >= 2 ? std::to_string(count) : std::string(); }

}  // namespace

std::uint32_t PitchRowView::rowBackground(int index) { return index % 2 == 1 ? palette::kRowOdd : palette::kRowEven; }

PitchRowView::Row PitchRowView::forRow(const RTMatchViewContainer& row, Side side) {
  if (row.isManager()) return forManager(row);
  Row shown;
  shown.position = row.getCurrentPositionDesc();
  shown.positionColour = row.getCurrentPositionColour();
  const std::string name = row.person() ? row.person()->getName() : std::string();
  const std::string shortName = row.person() ? row.person()->getInitialAndSurname(true) : std::string();
  // Used for both the full and the short name, so a narrow sheet that switches to the short one
  // still shows the captain.
  const auto marked = [&](const std::string& text) {
    if (!row.captain()) return text;
    return side == Side::Left ? text + " (c)" : "(c) " + text;
  };
  shown.name = marked(name);
  shown.shortName = marked(shortName);
  shown.nameAlpha = row.isPlayerOnPitch() ? 1.0 : kOffPitchAlpha;
  // The man of the match is only named at full time.
  shown.nameColour = row.motm() ? palette::kManOfTheMatch : row.youth() ? palette::kTextDim : palette::kText;
  // Off is tested first, so a player with both flags set, on and later off again, shows the off
  // arrow.
  if (row.subOff())
    shown.subIcon = side == Side::Left ? "SubOffLeft" : "SubOffRight";
  else if (row.subOn())
    shown.subIcon = side == Side::Left ? "SubOnRight" : "SubOnLeft";
  // One card icon at most: a red hides any yellow.
  if (row.redCard())
    shown.cardIcon = "RedCard";
  else if (row.yellowCard())
    shown.cardIcon = "YellowCard";
  shown.injured = row.injured();
  // One goal gives the icon with an empty count, three give the icon and "3"; assists work the
  // same way.
  shown.goalIcon = row.goals() >= 1;
  shown.goalCount = countText(row.goals());
  shown.assistIcon = row.assists() >= 1;
  shown.assistCount = countText(row.assists());
  return shown;
}

PitchRowView::Row PitchRowView::forManager(const RTMatchViewContainer& row) {
  Row shown;
  shown.position = Helper::positionToStringShort(kRoleMG).value_or("");
  shown.positionColour = Helper::getColourForRole(kRoleMG).value_or(palette::kText);
  shown.name = row.person() ? row.person()->getName() : std::string();
  shown.nameColour = palette::kText;
  return shown;
}

PitchRowView::Rating PitchRowView::forRating(const RTMatchViewContainer& row) {
  Rating shown;
  shown.text = ratingText(row.rating());
  // The same exact test against zero as in ratingText, so the dash and the fading go together. A
  // rating of 0.04 counts as one and reads "0.0" at full alpha.
  shown.alpha = row.rating() == 0 ? kOffPitchAlpha : 1.0;
  shown.colour = row.motm() ? palette::kManOfTheMatch : palette::kText;
  return shown;
}

std::string PitchRowView::ratingText(double rating) {
  if (rating == 0) return "-";
  // Written the same whatever the player's locale: "7.5", never "7,5".
  char digits[32];
  const auto written = std::to_chars(digits, digits + sizeof digits, rating, std::chars_format::fixed, 1);
  // to_chars writes no terminating zero, so the end it returns has to bound the text.
  return std::string(digits, written.ptr);
}

}  // namespace kelvray
