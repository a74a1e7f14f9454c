#pragma once

#include <cstdint>
#include <string>

#include "foundation/StyledText.h"

namespace kelvray {
class FootyPerson;

// What one row of the market shows for a person: texts, colours
// (0xRRGGBBAA) and image names. The user's own people are drawn in yellow
// with the sell share beside their value; everyone else in white with the
// buy share.
struct MarketRow {
  static constexpr int kHeight = 32;
  static constexpr std::uint32_t kOwnText = 0xFFFF00FF;
  static constexpr std::uint32_t kOwnFraction = 0xFFFF00B0;
  static constexpr std::uint32_t kText = 0xFFFFFFE6;
  static constexpr std::uint32_t kShadeEven = 0xFFFFFF06;
  static constexpr std::uint32_t kShadeOdd = 0xFFFFFF0C;
  // The share beside the value: the platform's pure green and pure yellow.
  static constexpr std::uint32_t kSellShare = 0x00FF00FF;
  static constexpr std::uint32_t kBuyShare = 0xFFFF00FF;
  // The share is drawn at this size in the value's face.
  static constexpr int kShareFontSize = 12;

  bool ownClub = false;
  bool hasClub = false;
  std::uint32_t shade = 0;
  std::uint32_t textColour = 0;
  std::string role;
  std::uint32_t roleColour = 0;
  // Bundle paths or image names, for the image loader.
  std::string flag;
  std::string logo;
  std::string stars;
  std::string name;
  // The club's name; the "none" text for a person with no club.
  std::string club;
  // The value in shorthand and the share suffix (a highlighted run).
  StyledText value;
  // The reputation to one decimal, the decimal smaller.
  StyledText reputation;

  static MarketRow forPerson(const FootyPerson& person, int row, int userTeamUuid);
  // The value's text: shorthand and the share suffix, in the row's colour
  // with the suffix highlighted.
  static StyledText valueText(std::int64_t valuation, float share, bool ownClub);
};

}  // namespace kelvray
