#pragma once

#include <cstdint>
#include <string>

namespace kelvray {
class RTMatchViewContainer;

// What one row of a live team sheet shows, and its rating in the column
// between the sheets: texts, colours (0xRRGGBBAA), alphas and image names,
// worked out from the row's state and the side it is drawn on. The home
// sheet is on the left and reads outwards from the centre mirrored on the
// right: the captain's mark and the substitution arrows face the middle.
class PitchRowView {
 public:
  enum class Side { Left, Right };

  // Seventeen rows a side: the manager, eleven starters, five substitutes.
  // The manager's and the first substitute's rows start a block and are
  // drawn a little taller, with a separator.
  static constexpr int kRowHeight = 22;
  static constexpr int kSeparatorRowHeight = 25;
  static bool isSeparatorRow(int index) { return index == 0 || index == 11; }
  static int rowHeight(int index) { return isSeparatorRow(index) ? kSeparatorRowHeight : kRowHeight; }
  // Alternate rows are shaded a touch differently.
  static std::uint32_t rowBackground(int index);

  struct Row {
    std::string position;
    std::uint32_t positionColour = 0;
    std::string name;
    // The name with the first name cut to its initial, for a sheet too
    // narrow for the whole name; empty for a manager.
    std::string shortName;
    double nameAlpha = 1;
    std::uint32_t nameColour = 0;
    // Empty when none is shown.
    std::string subIcon;
    std::string cardIcon;
    bool injured = false;
    bool goalIcon = false;
    // Shown from two goals (or assists) on; empty below.
    std::string goalCount;
    bool assistIcon = false;
    std::string assistCount;
  };
  static Row forRow(const RTMatchViewContainer& row, Side side);

  struct Rating {
    std::string text;
    double alpha = 1;
    std::uint32_t colour = 0;
  };
  // "-" faded for no rating (a substitute who stayed on the bench, the
  // manager, or before full time), else one decimal.
  static Rating forRating(const RTMatchViewContainer& row);
  static std::string ratingText(double rating);

  static constexpr const char* kInjuryIcon = "Injury";
  static constexpr const char* kGoalIcon = "Goal";
  static constexpr const char* kAssistIcon = "Assist";

 private:
  static Row forManager(const RTMatchViewContainer& row);
};

}  // namespace kelvray
