#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rules/market/MarketRow.h"
#include "rules/market/MarketRules.h"

namespace kelvray::ui {
namespace {

using Verdict = MarketRules::Verdict;

// The buy price in single precision: the share of the value is worked out
// on the value as a float and cut toward zero, so a 0.065 share of
// 1,000,000 is 64,999 (in double it would be 65,000).
TEST(MarketPrice, ValueLessTheBuyShareInSinglePrecision) {
  struct Case {
    std::int32_t valuation;
    float share;
    std::int32_t price;
  };
  const std::vector<Case> cases = {
      {1'000'000, 0.1f, 900'000},        {1'000'000, 0.0f, 1'000'000},     {1'000'000, 0.065f, 935'001},
      {1'000'000, 0.005f, 995'000},      {300'000'000, 0.125f, 262'500'000}, {7'550'000, 0.035f, 7'285'750},
      {0, 0.125f, 0},                    {999, 0.065f, 935},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MarketRules::buyPrice(c.valuation, c.share), c.price) << c.valuation << " at " << c.share;
}

// The share beside a value: one decimal of the share in percent, nothing
// at all for no share.
TEST(MarketPrice, ShareSuffix) {
  EXPECT_EQ(MarketRules::shareSuffix(0.0f), "");
  EXPECT_EQ(MarketRules::shareSuffix(0.065f), " (6.5%)");
  EXPECT_EQ(MarketRules::shareSuffix(0.1f), " (10.0%)");
  EXPECT_EQ(MarketRules::shareSuffix(0.005f), " (0.5%)");
  EXPECT_EQ(MarketRules::shareSuffix(0.125f), " (12.5%)");
}

// The suffix is the highlighted run, green for the user's own people (the
// sell share) and yellow for others (the buy share); no share, one run.
TEST(MarketPrice, ValueTextHighlightsTheShare) {
  const StyledText own = MarketRow::valueText(1'000'000, 0.065f, true);
  ASSERT_EQ(own.runs.size(), 2u);
  EXPECT_EQ(own.slice(own.runs[1]), " (6.5%)");
  EXPECT_EQ(own.runs[1].style, StyledText::Style::Highlight);
  EXPECT_EQ(own.runs[1].colour, MarketRow::kSellShare);
  EXPECT_EQ(own.runs[0].colour, MarketRow::kOwnText);

  const StyledText other = MarketRow::valueText(1'000'000, 0.1f, false);
  ASSERT_EQ(other.runs.size(), 2u);
  EXPECT_EQ(other.runs[1].colour, MarketRow::kBuyShare);
  EXPECT_EQ(other.runs[0].colour, MarketRow::kText);

  const StyledText none = MarketRow::valueText(1'000'000, 0.0f, false);
  ASSERT_EQ(none.runs.size(), 1u);
  EXPECT_EQ(none.text.find('('), std::string::npos);
}

// The decision checks in a fixed order (own club, interest, squad room for
// players, money), so the first thing wrong is the one the player hears of.
TEST(MarketDecision, RefusalsInOrder) {
  MarketRules::BuyInputs base;
  base.interested = true;
  base.squadSize = 17;
  base.squadCapacity = 18;
  base.valuation = 1'000'000;
  base.buyShare = 0.1f;
  base.balance = 900'000;

  struct Case {
    const char* what;
    MarketRules::BuyInputs inputs;
    Verdict verdict;
  };
  const auto with = [&base](auto change) {
    MarketRules::BuyInputs inputs = base;
    change(inputs);
    return inputs;
  };
  const std::vector<Case> cases = {
      {"affordable to the unit", base, Verdict::Ok},
      {"own club before all", with([](auto& i) { i.ownClub = true; i.interested = false; i.squadSize = 99; i.balance = 0; }),
       Verdict::OwnClub},
      {"interest before room", with([](auto& i) { i.interested = false; i.squadSize = 99; i.balance = 0; }),
       Verdict::NotInterested},
      {"a squad at capacity is full", with([](auto& i) { i.squadSize = 18; }), Verdict::SquadFull},
      {"room before money", with([](auto& i) { i.squadSize = 30; i.balance = 0; }), Verdict::SquadFull},
      {"a manager needs no room", with([](auto& i) { i.manager = true; i.squadSize = 18; }), Verdict::Ok},
      {"one short", with([](auto& i) { i.balance = 899'999; }), Verdict::NoFunds},
      {"a manager short", with([](auto& i) { i.manager = true; i.squadSize = 40; i.balance = 0; }),
       Verdict::NoFunds},
  };
  for (const Case& c : cases) EXPECT_EQ(MarketRules::decide(c.inputs).verdict, c.verdict) << c.what;
}

// From the price check on the decision carries the price and what the
// no-funds dialog calls the person; before it, neither.
TEST(MarketDecision, CarriesThePriceAndWhatIsBought) {
  MarketRules::BuyInputs inputs;
  inputs.interested = true;
  inputs.squadCapacity = 18;
  inputs.valuation = 1'000'000;
  inputs.buyShare = 0.065f;
  inputs.balance = 0;
  const MarketRules::BuyDecision player = MarketRules::decide(inputs);
  EXPECT_EQ(player.verdict, Verdict::NoFunds);
  EXPECT_EQ(player.price, 935'001);
  EXPECT_EQ(player.descriptionKey, "Misc_Player");

  inputs.manager = true;
  inputs.balance = 935'001;
  const MarketRules::BuyDecision manager = MarketRules::decide(inputs);
  EXPECT_EQ(manager.verdict, Verdict::Ok);
  EXPECT_EQ(manager.descriptionKey, "Misc_Manager");

  inputs.interested = false;
  EXPECT_EQ(MarketRules::decide(inputs).price, 0);
}

TEST(MarketRolePicker, ButtonsGiveTheirRoles) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"btnMg", 8}, {"btnGk", 0}, {"btnDl", 1}, {"btnDc", 2}, {"btnDr", 3},
      {"btnMl", 4}, {"btnMc", 5}, {"btnMR", 6}, {"btnAt", 7},
      // Any other control counts as the goalkeeper's.
      {"btnNone", 0}, {"btnMr", 0}, {"", 0},
  };
  for (const auto& [name, role] : cases) EXPECT_EQ(MarketRules::roleForButton(name), role) << name;
  EXPECT_EQ(MarketRules::roleButtons().size(), 9u);
}

}  // namespace
}  // namespace kelvray::ui
