#pragma once

#include <cstdint>
#include <string>

namespace kelvray {

// What the cash-bonus screen writes and where it puts its tiles, without a
// window.
class CashBonusLook {
 public:
  // The running total turns this red below zero.
  static constexpr std::uint32_t kTotalNegative = 0xFF6666FF;
  static constexpr std::uint32_t kTotalPositive = 0xFFFFFFFF;
  static constexpr const char* kPlusImage = "RewardPlus";
  static constexpr const char* kMinusImage = "RewardMinus";
  static constexpr int kSignSide = 40;

  // "Time: 9.5s" with the seconds always written with a point; "Time: --"
  // once the time is up.
  static std::string timeText(float time);
  // "Winnings: £1,250" of the value cut to a whole number.
  static std::string moneyText(double value);
  static std::uint32_t totalColour(std::int64_t total);
  // A tile's caption: its sum with thousands commas.
  static std::string tileText(std::int32_t sum);
  static const char* signImage(bool positive) { return positive ? kPlusImage : kMinusImage; }

  // ---- The board: six columns and four rows over the tile area ----
  struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
  };
  static double getRewardGap() { return 4; }
  static double getRewardWidth(double areaWidth);
  static double getRewardHeight(double areaHeight);
  // Column `xIndx`, row `yIndx` of an area of the given size.
  static Rect getRewardPos(int xIndx, int yIndx, double areaWidth, double areaHeight);
};

}  // namespace kelvray
