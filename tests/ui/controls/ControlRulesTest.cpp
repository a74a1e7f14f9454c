/*
 * Checks plain rules for looks, bar geometry and fonts by calling them with fixed inputs and
 * comparing the results, without building a widget. The larger tests keep their inputs and answers
 * together in a local Case table and walk it in one loop. The loops use EXPECT checks, so one
 * wrong row does not hide the rows after it, and most checks print the row's input. Out-of-range
 * input has rows of its own, since these rules answer it with a usable value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "rules/common/ButtonLook.h"
#include "rules/common/FontChoice.h"
#include "rules/common/ProgressGeometry.h"

namespace kelvray::ui {
namespace {

TEST(ButtonLookTest, EachStateHasItsAlphaBackgroundAndBorder) {
  struct Case {
    int state;
    float alpha;
    std::uint32_t background;
    std::uint32_t border;
  };
  // The rows for 7 and -1 pin the fallback: a state outside 0 to 3 gets the look of state 0.
  const Case cases[] = {
      {0, 0.9f, 0x00000010, 0xFFFFFF30},  {1, 1.0f, 0xFFFFFF05, 0xFFFFFF30},
      {2, 1.0f, 0xFFFFFF30, 0xFFFFFFFF},  {3, 0.25f, 0x00000010, 0xFFFFFF30},
      {7, 0.9f, 0x00000010, 0xFFFFFF30},  {-1, 0.9f, 0x00000010, 0xFFFFFF30},
  };
  for (const Case& c : cases) {
    const ButtonLook look = ButtonLook::forState(c.state);
    EXPECT_FLOAT_EQ(look.contentAlpha, c.alpha) << "state " << c.state;
    EXPECT_EQ(look.background, c.background) << "state " << c.state;
    EXPECT_EQ(look.border, c.border) << "state " << c.state;
  }
}

TEST(ProgressGeometryTest, FillFrameByFractionAndMode) {
  // A bar of 200 by 20.
  struct Case {
    double fraction;
    int mode;
    ProgressGeometry::Rect fill;
  };
  // Fractions are held to 0 to 1, so -0.5 matches 0 and 1.7 matches 1. Mode 0 changes the width:
  // 0.3 of 200 is 60, less 1 gives 59. Mode 1 keeps the width at 199 and slides the frame instead:
  // 0.5 + 200 * 0.7 is 140.5.
  const Case cases[] = {
      {-0.5, 0, {0.5, 0.5, 0, 19}},   {0, 0, {0.5, 0.5, 0, 19}},     {0.3, 0, {0.5, 0.5, 59, 19}},
      {1, 0, {0.5, 0.5, 199, 19}},    {1.7, 0, {0.5, 0.5, 199, 19}}, {-0.5, 1, {200.5, 0.5, 199, 19}},
      {0, 1, {200.5, 0.5, 199, 19}},  {0.3, 1, {140.5, 0.5, 199, 19}}, {1, 1, {0.5, 0.5, 199, 19}},
      {1.7, 1, {0.5, 0.5, 199, 19}},
  };
  for (const Case& c : cases) {
    const auto fill = ProgressGeometry::fillFrame(c.fraction, c.mode, 200, 20);
    EXPECT_NEAR(fill.x, c.fill.x, 1e-9) << c.fraction << " mode " << c.mode;
    EXPECT_NEAR(fill.y, c.fill.y, 1e-9) << c.fraction << " mode " << c.mode;
    EXPECT_NEAR(fill.width, c.fill.width, 1e-9) << c.fraction << " mode " << c.mode;
    EXPECT_NEAR(fill.height, c.fill.height, 1e-9) << c.fraction << " mode " << c.mode;
  }
}

TEST(ProgressGeometryTest, NothingGoesNegativeOnTinyOrBrokenInput) {
  // 0.001 of 200 is 0.2, and taking 1 off would leave -0.8, so the width has to stop at 0.
  EXPECT_EQ(ProgressGeometry::fillFrame(0.001, 0, 200, 20).width, 0);
  // NaN fails every ordered comparison, so an ordinary clamp could let it through to the width.
  EXPECT_EQ(ProgressGeometry::fillFrame(std::nan(""), 0, 200, 20).width, 0);
  const auto unlaid = ProgressGeometry::fillFrame(0.5, 1, 0, 0);
  EXPECT_EQ(unlaid.width, 0);
  EXPECT_EQ(unlaid.height, 0);
  EXPECT_EQ(ProgressGeometry::chevronSide(0, 0), 0);
  EXPECT_EQ(ProgressGeometry::chevronSide(200, 20.9), 18);
  EXPECT_DOUBLE_EQ(ProgressGeometry::cornerRadius(20), 6);
}

TEST(ProgressGeometryTest, ChevronSweepsFromOutsideOneEndToOutsideTheOther) {
  // The chevron starts one full width, 18, before the bar and ends at 200, just past it. The 1 is
  // what centres a height of 18 in 20. Mode 1 swaps the two ends.
  EXPECT_EQ(ProgressGeometry::chevronSweep(0, 200, 20, 18, 18), (ProgressGeometry::Sweep{-18, 200, 1}));
  EXPECT_EQ(ProgressGeometry::chevronSweep(1, 200, 20, 18, 18), (ProgressGeometry::Sweep{200, -18, 1}));
}

TEST(FontChoiceTest, SystemFaceAtTheSecondSizeOnlyForRussianJapaneseAndKorean) {
  using Face = FontChoice::Face;
  struct Case {
    GameLanguage language;
    Face face;
    FontChoice::Font expected;
  };
  const Case cases[] = {
      {GameLanguage::English, Face::AvenirRegular, {"Roboto Condensed", 400, 17}},
      {GameLanguage::English, Face::AvenirMedium, {"Roboto Condensed", 500, 17}},
      {GameLanguage::French, Face::AvenirBold, {"Roboto Condensed", 700, 17}},
      {GameLanguage::Turkish, Face::AvenirDemiBold, {"Roboto Condensed", 700, 17}},
      {GameLanguage::German, Face::Impact, {"PT Sans Narrow", 700, 17}},
      // The system face keeps each style's weight; Russian keeps the
      // display face, which has Cyrillic.
      {GameLanguage::Russian, Face::AvenirBold, {"Noto Sans", 700, 14}},
      {GameLanguage::Russian, Face::AvenirRegular, {"Noto Sans", 400, 14}},
      {GameLanguage::Russian, Face::Impact, {"PT Sans Narrow", 700, 14}},
      {GameLanguage::Japanese, Face::Impact, {"Noto Sans CJK JP", 700, 14}},
      {GameLanguage::Japanese, Face::AvenirMedium, {"Noto Sans CJK JP", 500, 14}},
      {GameLanguage::Korean, Face::AvenirRegular, {"Noto Sans CJK KR", 400, 14}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FontChoice::choose(c.face, 17, 14, c.language), c.expected)
        << "language " << static_cast<int>(c.language) << " face " << static_cast<int>(c.face);
  }
  // Walks the raw enum numbers, so giving a language a different value fails here even if the rows
  // above still pass.
  for (int language = 0; language <= 9; ++language) {
    const auto l = static_cast<GameLanguage>(language);
    EXPECT_EQ(FontChoice::useSystemFont(l), language == 5 || language == 6 || language == 9) << language;
  }
}

}  // namespace
}  // namespace kelvray::ui
