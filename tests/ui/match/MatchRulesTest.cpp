/*
 * Drives the display rules of the match screen with plain values and compares the plain values
 * that come back. One table test feeds upgrade values and saved speeds to SpeedPanelModel. The
 * others share a fixture holding one player and one manager, build a row from either, change it
 * through its setters and hand it to PitchRowView. A result is a snapshot of the row at the time
 * of the call, so the tests ask again after changing the row. Expected position labels are looked
 * up at run time, which keeps them in step with the language in force.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "match/RTMatchViewContainer.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "support/UiTest.h"
#include "rules/common/Palette.h"
#include "rules/common/ButtonLook.h"
#include "rules/match/PitchRowView.h"
#include "rules/match/SpeedPanelModel.h"

namespace kelvray::ui {
namespace {

using Side = PitchRowView::Side;

// Upgrade value and saved speed to the five buttons: 1x, 10x and 25x are
// always there, 2x and 3x are bought; the saved speed is highlighted even
// on a locked button, and a speed the game does not know is 1x.
TEST(SpeedPanelModelTest, TheUpgradeUnlocksButtonsAndTheSavedSpeedIsHighlighted) {
  constexpr int D = ButtonLook::Deselected;
  constexpr int H = ButtonLook::Highlighted;
  constexpr int X = ButtonLook::Disabled;
  // Both arrays run in button order 1x, 2x, 3x, 10x, 25x. Enabled state and look are checked apart
  // because they can disagree: with upgrade 2 and speed 2, the 3x button is disabled yet
  // highlighted.
  const struct {
    int upgrade;
    // A zero-based button index, not a multiplier: 1 is 2x and 4 is 25x. 7 lies past the last
    // index, so the highlight falls back to index 0.
    std::uint32_t speed;
    std::array<bool, 5> enabled;
    std::array<int, 5> looks;
  } cases[] = {
      {1, 0, {true, false, false, true, true}, {H, X, X, D, D}},
      {1, 4, {true, false, false, true, true}, {D, X, X, D, H}},
      {2, 1, {true, true, false, true, true}, {D, H, X, D, D}},
      // A speed bought before and saved plays on, shown on its locked button.
      {2, 2, {true, true, false, true, true}, {D, D, H, D, D}},
      {3, 2, {true, true, true, true, true}, {D, D, H, D, D}},
      {3, 3, {true, true, true, true, true}, {D, D, D, H, D}},
      {3, 7, {true, true, true, true, true}, {H, D, D, D, D}},
  };
  for (const auto& c : cases) {
    const SpeedPanelModel::Buttons buttons = SpeedPanelModel::buttons(c.upgrade, c.speed);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      EXPECT_EQ(buttons[i].enabled, c.enabled[i]) << c.upgrade << "/" << c.speed << " button " << i;
      EXPECT_EQ(buttons[i].look, c.looks[i]) << c.upgrade << "/" << c.speed << " button " << i;
    }
  }
}

class PitchRowViewTest : public testing::UiTest {
 protected:
  PitchRowViewTest() {
    player.setName("Sam", "Kerr");
    manager.setName("Alex", "Boss");
  }
  static std::string text(const char* key) { return LanguageHelper::get(key); }
  // The position goes in as the localized label, yet the row must still yield the colour of
  // kRoleDC. Rows receive the address of the fixture's player, which outlives them because they
  // are locals of a test body.
  RTMatchViewContainer starter(bool youth = false) {
    return RTMatchViewContainer::initStartPlayer(&player, text("Misc_PlrPosSmlDC"), youth);
  }

  FootyPlayer player;
  FootyManager manager;
};

TEST_F(PitchRowViewTest, TheNameShowsTheCaptainTowardsTheMiddleAndFadesOffThePitch) {
  // Youth is fixed when the row is built, while the other states are applied afterwards by
  // `change`. The last case sets both youth and man of the match to show that the latter's colour
  // wins over the dimmed one. Leaving the pitch lowers only the alpha, to 0.4, and leaves the
  // colour alone.
  const struct {
    const char* what;
    std::function<void(RTMatchViewContainer&)> change;
    bool youth;
    Side side;
    const char* name;
    double alpha;
    std::uint32_t colour;
  } cases[] = {
      {"starter", [](auto&) {}, false, Side::Left, "Sam Kerr", 1.0, palette::kText},
      {"captain left", [](auto& r) { r.setCaptain(true); }, false, Side::Left, "Sam Kerr (c)", 1.0, palette::kText},
      {"captain right", [](auto& r) { r.setCaptain(true); }, false, Side::Right, "(c) Sam Kerr", 1.0, palette::kText},
      {"youth captain", [](auto& r) { r.setCaptain(true); }, true, Side::Left, "Sam Kerr (c)", 1.0, palette::kTextDim},
      {"gone off", [](auto& r) { r.setSubOff(true); }, false, Side::Left, "Sam Kerr", 0.4, palette::kText},
      {"sent off", [](auto& r) { r.setRedCard(true); }, false, Side::Right, "Sam Kerr", 0.4, palette::kText},
      {"man of the match", [](auto& r) { r.setMotm(true); }, true, Side::Left, "Sam Kerr", 1.0,
       palette::kManOfTheMatch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new row for each case keeps a captaincy or red card from leaking into the next one.
    RTMatchViewContainer row = starter(c.youth);
    c.change(row);
    const PitchRowView::Row shown = PitchRowView::forRow(row, c.side);
    EXPECT_EQ(shown.name, c.name);
    EXPECT_DOUBLE_EQ(shown.nameAlpha, c.alpha);
    EXPECT_EQ(shown.nameColour, c.colour);
    // The man who went off keeps the position he played.
    EXPECT_EQ(shown.position, text("Misc_PlrPosSmlDC"));
    EXPECT_EQ(shown.positionColour, *Helper::getColourForRole(kRoleDC));
  }
}

TEST_F(PitchRowViewTest, IconsShowSubstitutionsCardsInjuriesGoalsAndAssists) {
  RTMatchViewContainer row = starter();
  PitchRowView::Row shown = PitchRowView::forRow(row, Side::Left);
  EXPECT_EQ(shown.subIcon, "");
  EXPECT_EQ(shown.cardIcon, "");
  EXPECT_FALSE(shown.injured || shown.goalIcon || shown.assistIcon);

  // One goal shows the icon with an empty count; a number appears from two upwards, as the two
  // assists show.
  row.setYellowCard(true);
  row.setGoals(1);
  row.setAssists(2);
  row.setInjured(true);
  shown = PitchRowView::forRow(row, Side::Left);
  EXPECT_EQ(shown.cardIcon, "YellowCard");
  EXPECT_TRUE(shown.goalIcon);
  EXPECT_EQ(shown.goalCount, "");
  EXPECT_TRUE(shown.assistIcon);
  EXPECT_EQ(shown.assistCount, "2");
  EXPECT_TRUE(shown.injured);

  // The yellow card is still set here, so this also proves that red takes precedence over it.
  row.setRedCard(true);
  row.setGoals(3);
  EXPECT_EQ(PitchRowView::forRow(row, Side::Left).cardIcon, "RedCard");
  EXPECT_EQ(PitchRowView::forRow(row, Side::Left).goalCount, "3");

  // The icon's direction depends on the side of the sheet: going off points left on the left side
  // and right on the right. Coming on is the reverse.
  row.setSubOff(true);
  EXPECT_EQ(PitchRowView::forRow(row, Side::Left).subIcon, "SubOffLeft");
  EXPECT_EQ(PitchRowView::forRow(row, Side::Right).subIcon, "SubOffRight");
}

// On the bench a man shows the bench label in the bench colour and is
// faded; once on he shows the position and colour of the man he replaced.
TEST_F(PitchRowViewTest, ASubstituteTakesThePositionOfTheManHeReplaced) {
  // The 2 is the bench number and is appended to the bench label.
  RTMatchViewContainer row = RTMatchViewContainer::initSubPlayer(&player, 2, false);
  PitchRowView::Row shown = PitchRowView::forRow(row, Side::Left);
  EXPECT_EQ(shown.position, text("Misc_PlrPosSmlSub") + "2");
  EXPECT_EQ(shown.positionColour, palette::kSubstitute);
  EXPECT_DOUBLE_EQ(shown.nameAlpha, 0.4);

  // Coming on lifts the fade, and the role set next replaces both the numbered bench label and the
  // bench colour.
  row.setSubOn(true);
  row.setPlayingPos(kRoleMR);
  shown = PitchRowView::forRow(row, Side::Left);
  EXPECT_EQ(shown.position, *Helper::positionToStringShort(kRoleMR));
  EXPECT_EQ(shown.positionColour, *Helper::getColourForRole(kRoleMR));
  EXPECT_DOUBLE_EQ(shown.nameAlpha, 1.0);
  EXPECT_EQ(shown.subIcon, "SubOnRight");
  EXPECT_EQ(PitchRowView::forRow(row, Side::Right).subIcon, "SubOnLeft");
}

TEST_F(PitchRowViewTest, TheManagersRowShowsHisRoleAndNoIcons) {
  RTMatchViewContainer row = RTMatchViewContainer::initManager(&manager);
  // The card is set on purpose: without it, the empty icon below would not show that a manager's
  // row suppresses cards.
  row.setYellowCard(true);
  const PitchRowView::Row shown = PitchRowView::forRow(row, Side::Right);
  EXPECT_EQ(shown.position, text("Misc_PlrPosSmlMG"));
  EXPECT_EQ(shown.positionColour, *Helper::getColourForRole(kRoleMG));
  EXPECT_EQ(shown.name, "Alex Boss");
  EXPECT_EQ(shown.cardIcon, "");
}

TEST_F(PitchRowViewTest, RatingsShowADashUntilRatedAndTheManOfTheMatchInGreen) {
  RTMatchViewContainer row = starter();
  PitchRowView::Rating shown = PitchRowView::forRating(row);
  EXPECT_EQ(shown.text, "-");
  EXPECT_DOUBLE_EQ(shown.alpha, 0.4);
  // 6.8f is not exact once widened to double, so the text relies on rounding to one decimal. The
  // 10.0 check below shows that a zero decimal is kept.
  row.setRating(6.8f);
  row.setMotm(true);
  shown = PitchRowView::forRating(row);
  EXPECT_EQ(shown.text, "6.8");
  EXPECT_DOUBLE_EQ(shown.alpha, 1.0);
  EXPECT_EQ(shown.colour, palette::kManOfTheMatch);
  EXPECT_EQ(PitchRowView::ratingText(10.0), "10.0");
  EXPECT_EQ(PitchRowView::forRating(RTMatchViewContainer::initManager(&manager)).text, "-");
}

}  // namespace
}  // namespace kelvray::ui
