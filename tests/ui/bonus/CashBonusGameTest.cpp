#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bonus/CashBonusScript.h"
#include "hub/HubCareer.h"
#include "model/career/FinanceType.h"
#include "foundation/Helper.h"
#include "model/career/StatType.h"
#include "support/ConsoleLog.h"
#include "support/UiTest.h"
#include "rules/bonus/CashBonusGame.h"
#include "rules/bonus/CashBonusLook.h"

namespace kelvray::ui {
namespace {

using testing::CashBonusScript;
using testing::HubCareer;
using ::testing::ElementsAre;

constexpr double kFrame = 1.0 / 60.0;

// What the game told its screen, and when on the dispatcher's clock.
struct Event {
  std::string what;
  int tile = -1;
  double at = 0;
  // Times are sums of waits on the virtual clock: equal to the nanosecond.
  bool operator==(const Event& o) const { return what == o.what && tile == o.tile && std::abs(at - o.at) < 1e-9; }
};
void PrintTo(const Event& e, std::ostream* os) { *os << e.what << " " << e.tile << " @" << e.at; }

class Recorder final : public CashBonusGame::Listener {
 public:
  explicit Recorder(const platform::testing::ManualDispatcher& clock) : clock_(clock) {}
  void gameStarted() override { add("start"); }
  void tileOut(int tile, double) override { add("out", tile); }
  void tileIn(int tile, double) override { add("in", tile); }
  void gameEnded() override { add("end"); }
  void endPeak() override { add("peak"); }
  void endDone() override { add("done"); }

  std::vector<Event> of(const std::string& what) const {
    std::vector<Event> found;
    std::copy_if(events.begin(), events.end(), std::back_inserter(found),
                 [&](const Event& e) { return e.what == what; });
    return found;
  }
  std::vector<Event> events;

 private:
  void add(const std::string& what, int tile = -1) { events.push_back({what, tile, clock_.now()}); }
  const platform::testing::ManualDispatcher& clock_;
};

// The rules on a real career's books, every draw scripted, the clock and
// the waits on virtual time.
class CashBonusGameTest : public testing::UiTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(career.build(platform));
    platform::Platform::setRandom(platform.random);
  }

  std::unique_ptr<CashBonusGame> makeGame(std::int32_t max, std::int32_t min, float time) {
    auto game = std::make_unique<CashBonusGame>(CashBonusGame::Settings{max, min, time},
                                                HubCareer::career().userFinance(), HubCareer::career().userStats());
    game->setListener(&events);
    return game;
  }
  // A started game on the scripted board of [50, 100), its automatic change
  // drawing `period` (2-4 s).
  std::unique_ptr<CashBonusGame> startedGame(double period, float time = 30) {
    script.board();
    script.draw(CashBonusScript::unit(period));
    auto game = makeGame(100, 50, time);
    game->start();
    start = platform.dispatcher->now();
    return game;
  }
  // Frames in the foreground; the dispatcher does not move.
  void frames(int count) { platform.frameTicker->tick(kFrame, count); }
  // The dispatcher's clock, `seconds` after the game started.
  void advanceTo(double seconds) { platform.dispatcher->advance(start + seconds - platform.dispatcher->now()); }
  Event at(const std::string& what, int tile, double seconds) const { return {what, tile, start + seconds}; }

  static std::int64_t booked(FinanceType type) {
    const MoneyEntry* entry = HubCareer::career().userFinance().getEntry(type, false);
    return entry ? entry->amount() : 0;
  }
  static std::int64_t winningsStat() {
    return HubCareer::career().userStats().getCurrencyEntry(stat_type::kCashBonusWinnings)->longLongValue();
  }

  HubCareer career;
  CashBonusScript script{platform.random};
  Recorder events{*platform.dispatcher};
  double start = 0;
};

// Every opening board holds 17 plus and 7 minus sums from [min, max),
// shuffled; equal bounds make every tile worth exactly that, drawing only
// for the shuffle.
TEST_F(CashBonusGameTest, OpeningBoardsHoldSeventeenPlusAndSevenMinusSums) {
  platform.useSeededRandom(77);
  const std::vector<std::pair<std::int32_t, std::int32_t>> bounds = {{50, 100}, {3'950, 6'000}, {1, 2}};
  bool minusAmongTheFirst = false;
  for (const auto& [min, max] : bounds) {
    for (int board = 0; board < 100; ++board) {
      const auto sums = CashBonusGame::buildMoneyRewards(min, max);
      ASSERT_EQ(sums.size(), 24u);
      EXPECT_EQ(std::count_if(sums.begin(), sums.end(), [](std::int32_t s) { return s > 0; }), 17);
      for (const std::int32_t sum : sums) {
        EXPECT_GE(std::abs(sum), min);
        EXPECT_LT(std::abs(sum), max);
      }
      minusAmongTheFirst |= std::any_of(sums.begin(), sums.begin() + 17, [](std::int32_t s) { return s < 0; });
    }
  }
  EXPECT_TRUE(minusAmongTheFirst) << "the board is never shuffled";

  platform::Platform::setRandom(platform.random);
  script.board(true);
  const auto equal = CashBonusGame::buildMoneyRewards(500, 500);
  EXPECT_EQ(platform.random->drawCount(), 23u);
  EXPECT_EQ(std::count(equal.begin(), equal.end(), 500), 17);
  EXPECT_EQ(std::count(equal.begin(), equal.end(), -500), 7);
}

// The clock starts when the briefing closes and counts only frames in the
// foreground: ten seconds of play end a ten-second game, however long the
// briefing was up and the game sat in the background.
TEST_F(CashBonusGameTest, TenSecondsOfActivePlayEndTheGame) {
  script.board();
  script.draw(CashBonusScript::unit(0.5));
  auto game = makeGame(100, 50, 10.0f);
  EXPECT_EQ(CashBonusLook::timeText(game->time()), "Time: 10.0s");

  platform.clock->advance(45);  // the briefing is read
  game->start();
  EXPECT_TRUE(game->isClockRunning());
  frames(300);
  EXPECT_NEAR(game->time(), 5.0, 1e-3);

  platform.lifecycle->enterBackground();
  frames(240);
  platform.lifecycle->enterForeground();
  EXPECT_NEAR(game->time(), 5.0, 1e-3);

  frames(299);
  EXPECT_EQ(game->state(), CashBonusGame::State::Playing);
  EXPECT_EQ(CashBonusLook::timeText(game->time()), "Time: 0.0s");
  frames(2);
  EXPECT_EQ(game->state(), CashBonusGame::State::Ended);
  EXPECT_EQ(CashBonusLook::timeText(game->time()), "Time: --");
  EXPECT_FALSE(game->isClockRunning());
  EXPECT_EQ(platform.frameTicker->runningCount(), 0u);
}

// A frame that arrives long after the one before (the machine slept, or
// the game came back from the background in one frame) takes at most a
// quarter second off the clock.
TEST_F(CashBonusGameTest, AFrameAfterAPauseTakesAtMostAQuarterSecond) {
  auto game = startedGame(0.5, 10.0f);
  frames(60);
  const float before = game->time();
  platform.clock->advance(90);
  frames(1);
  EXPECT_NEAR(before - game->time(), CashBonusGame::kMaxFrameStep, 1e-5);

  platform.lifecycle->enterBackground();
  platform.clock->advance(600);
  platform.lifecycle->enterForeground();
  frames(1);
  EXPECT_NEAR(before - game->time(), 2 * CashBonusGame::kMaxFrameStep, 1e-5);
  EXPECT_EQ(game->state(), CashBonusGame::State::Playing);
}

// A tap counts the tile's sum once: the tile is down until it comes back
// after its drawn wait, with a new sum and taking taps again. Nothing counts
// before the briefing is closed.
TEST_F(CashBonusGameTest, ATapCountsOnceAndTheTileComesBackAfterItsWait) {
  script.board();
  script.draw(CashBonusScript::unit(0.9));  // the automatic change every 3.8 s
  auto game = makeGame(100, 50, 30);
  game->buildBoard();
  EXPECT_FALSE(game->rewardClaimed(16).taken) << "a tap during the briefing";
  game->start();
  start = platform.dispatcher->now();

  script.draw(CashBonusScript::unit(0.25));  // back in 3 s
  const CashBonusGame::Tap first = game->rewardClaimed(16);
  EXPECT_TRUE(first.taken);
  EXPECT_EQ(first.sum, 66);
  const auto draws = platform.random->drawCount();
  EXPECT_FALSE(game->rewardClaimed(16).taken);
  EXPECT_FALSE(game->isTappable(16));
  EXPECT_EQ(platform.random->drawCount(), draws);

  script.draw(CashBonusScript::unit(0));  // back in 2 s
  EXPECT_EQ(game->rewardClaimed(17).sum, -50);
  EXPECT_EQ(game->moneyClaimed(), 16);
  EXPECT_FALSE(game->rewardClaimed(-1).taken);
  EXPECT_FALSE(game->rewardClaimed(24).taken);

  testing::ConsoleLog log;
  advanceTo(1.99);
  EXPECT_TRUE(events.of("in").empty());
  script.respawn(false, 30);
  script.respawn(true, 5);
  advanceTo(3.0);
  EXPECT_THAT(events.of("in"), ElementsAre(at("in", 17, 2.0), at("in", 16, 3.0)));
  EXPECT_EQ(game->tiles()[17].sum, 80);
  EXPECT_EQ(game->tiles()[16].sum, -55);
  EXPECT_TRUE(game->isTappable(16));
  EXPECT_EQ(game->pendingRespawns(), 0u);
  EXPECT_THAT(log.lines, ElementsAre("Size:1", "Size:0"));
}

// A tile that comes back is a minus tile when the chance draw is at most
// 0.3.
TEST_F(CashBonusGameTest, ATileComesBackAsAMinusTileThreeTimesInTen) {
  auto game = startedGame(0.5);
  const std::vector<std::pair<double, bool>> cases = {{0.29, true}, {0.3, true}, {0.31, false}, {0.95, false}};
  for (int tile = 0; tile < static_cast<int>(cases.size()); ++tile) {
    const auto [chance, negative] = cases[static_cast<std::size_t>(tile)];
    game->scheduleButtonRespawn(tile, 0.5);
    script.draw(CashBonusScript::unit(chance));
    script.draw(7);
    platform.dispatcher->advance(0.5);
    EXPECT_EQ(game->tiles()[static_cast<std::size_t>(tile)].sum, negative ? -57 : 57) << "chance " << chance;
  }
}

// The automatic change keeps the period drawn at the start, takes only
// tiles that are not waiting to come back, and a tile it took takes no tap
// until it is back a second later.
TEST_F(CashBonusGameTest, TheAutomaticChangeSkipsWaitingTilesAndKeepsItsPeriod) {
  auto game = startedGame(0.25);  // every 2.5 s
  ASSERT_TRUE(game->autoRespawnPeriod());
  EXPECT_DOUBLE_EQ(*game->autoRespawnPeriod(), 2.5);
  script.draw(CashBonusScript::unit(0.25), 2);  // tiles 0 and 1 back in 3 s
  ASSERT_TRUE(game->rewardClaimed(0).taken);
  ASSERT_TRUE(game->rewardClaimed(1).taken);

  script.draw(0);  // the first tile not waiting
  advanceTo(2.5);
  EXPECT_THAT(events.of("out"), ElementsAre(at("out", 2, 2.5)));
  EXPECT_FALSE(game->rewardClaimed(2).taken);

  script.respawn(false, 0);  // 0 and 1 at 3.0
  script.respawn(false, 0);
  script.respawn(false, 0);  // 2 at 3.5
  advanceTo(3.5);
  EXPECT_TRUE(game->isTappable(2));

  for (const std::uint32_t pick : {5u, 7u}) {
    script.draw(pick);
    script.respawn(false, 0);
  }
  script.draw(9);
  advanceTo(10.0);
  EXPECT_THAT(events.of("out"),
              ElementsAre(at("out", 2, 2.5), at("out", 5, 5.0), at("out", 7, 7.5), at("out", 9, 10.0)));
  EXPECT_THAT(events.of("in"),
              ElementsAre(at("in", 0, 3.0), at("in", 1, 3.0), at("in", 2, 3.5), at("in", 5, 6.0), at("in", 7, 8.5)));
  EXPECT_EQ(platform.random->remaining(), 0u);
}

// With every tile waiting to come back the change takes none, and draws
// nothing.
TEST_F(CashBonusGameTest, WithEveryTileWaitingTheChangeTakesNone) {
  auto game = startedGame(0);  // every 2 s
  script.draw(0xFFFFFFFFu, CashBonusGame::kTiles);  // all back in 6 s
  for (int tile = 0; tile < CashBonusGame::kTiles; ++tile) ASSERT_TRUE(game->rewardClaimed(tile).taken);
  advanceTo(4.0);
  EXPECT_TRUE(events.of("out").empty());
  EXPECT_EQ(platform.random->remaining(), 0u);
}

// Bringing a tile back again drops its earlier wait, so a tile never has
// two and stopping every wait leaves none behind.
TEST_F(CashBonusGameTest, ATileNeverHoldsTwoRespawnWaits) {
  auto game = startedGame(0.999);  // the change first at 4 s
  game->scheduleButtonRespawn(4, 1.0);
  game->scheduleButtonRespawn(4, 2.0);
  EXPECT_EQ(game->pendingRespawns(), 1u);
  advanceTo(1.5);
  EXPECT_TRUE(events.of("in").empty());
  script.respawn(false, 0);
  advanceTo(2.0);
  EXPECT_THAT(events.of("in"), ElementsAre(at("in", 4, 2.0)));

  const std::size_t timers = platform.dispatcher->pendingTimers();
  game->scheduleButtonRespawn(4, 0.5);
  game->scheduleButtonRespawn(4, 0.5);
  EXPECT_EQ(platform.dispatcher->pendingTimers(), timers + 1);
  game->stopAllButtonRespawns();
  EXPECT_EQ(platform.dispatcher->pendingTimers(), timers);
  advanceTo(3.5);
  EXPECT_EQ(events.of("in").size(), 1u);
}

// At the end a winning total is paid in and every total, a loss too, goes
// into the statistic; the total reads red only below zero. Everything
// stops, taps are refused, and the way back comes three seconds later on
// the dispatcher, half way through of which the total bursts.
TEST_F(CashBonusGameTest, TheEndBooksTheTotalAndLeavesThreeSecondsLater) {
  struct Case {
    std::int32_t value;
    std::vector<int> taps;
    std::int32_t total;
  };
  // Equal bounds: tiles 0-16 are worth +value, 17-23 -value.
  const std::vector<Case> cases = {{350, {0}, 350}, {500, {0, 17}, 0}, {1'000, {17, 18, 19}, -3'000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    events.events.clear();
    script.board(true);
    script.draw(0xFFFFFFFFu);  // the change first at 4 s
    auto game = makeGame(c.value, c.value, 1.0f);
    game->start();
    start = platform.dispatcher->now();
    for (const int tile : c.taps) {
      script.draw(0xFFFFFFFFu);
      ASSERT_TRUE(game->rewardClaimed(tile).taken);
    }
    EXPECT_EQ(game->moneyClaimed(), c.total);
    EXPECT_EQ(CashBonusLook::totalColour(c.total), c.total < 0 ? 0xFF6666FFu : 0xFFFFFFFFu);

    const std::int64_t balance = HubCareer::career().userFinance().getBalance();
    const std::int64_t paid = booked(finance_type::kCashBonusGame);
    const std::int64_t stat = winningsStat();
    frames(62);
    ASSERT_EQ(game->state(), CashBonusGame::State::Ended);
    EXPECT_EQ(HubCareer::career().userFinance().getBalance() - balance, std::max(c.total, 0));
    EXPECT_EQ(booked(finance_type::kCashBonusGame) - paid, std::max(c.total, 0));
    EXPECT_EQ(winningsStat() - stat, c.total);

    EXPECT_EQ(game->pendingRespawns(), 0u);
    EXPECT_FALSE(game->rewardClaimed(5).taken);
    advanceTo(CashBonusGame::kEndSeconds);
    EXPECT_THAT(events.events, ElementsAre(at("start", -1, 0), at("end", -1, 0), at("peak", -1, 1.5),
                                           at("done", -1, 3.0)));
    EXPECT_EQ(platform.dispatcher->pendingTimers(), 0u);
    EXPECT_EQ(platform.random->remaining(), 0u);
  }
}

TEST(CashBonusLookTest, TimeAndTotalTexts) {
  testing::ScopedPlatform platform;
  testing::UiTest::useEnglish();
  EXPECT_EQ(CashBonusLook::timeText(30.0f), "Time: 30.0s");
  EXPECT_EQ(CashBonusLook::timeText(9.96f), "Time: 10.0s");
  EXPECT_EQ(CashBonusLook::timeText(0.04f), "Time: 0.0s");
  EXPECT_EQ(CashBonusLook::timeText(0.0f), "Time: --");
  EXPECT_EQ(CashBonusLook::timeText(-0.3f), "Time: --");
  EXPECT_EQ(CashBonusLook::moneyText(-2'999.7), "Winnings: " + Helper::commasToMoney(-2'999));
  EXPECT_EQ(CashBonusLook::tileText(-5'950), "-5,950");
  EXPECT_EQ(CashBonusLook::totalColour(-1), 0xFF6666FFu);
  EXPECT_EQ(CashBonusLook::totalColour(0), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace kelvray::ui
