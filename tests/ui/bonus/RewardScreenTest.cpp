#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <cmath>
#include <string>

#include "bonus/CashBonusScript.h"
#include "framework/VirtualAnimationClock.h"
#include "foundation/GameLanguage.h"
#include "foundation/LanguageHelper.h"
#include "hub/HubCareer.h"
#include "model/career/FinanceType.h"
#include "model/career/GameUpgrade.h"
#include "model/career/StatType.h"
#include "model/career/UpgradeType.h"
#include "services/SoundFactory.h"
#include "support/UiTest.h"
#include "ui/framework/Colours.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/GenericPopupViewController.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/effects/GfxHelper.h"
#include "ui/framework/effects/ParticleLayer.h"
#include "rules/bonus/CashBonusLook.h"
#include "ui/screens/bonus/RewardViewController.h"

namespace kelvray::ui {
namespace {

using testing::CashBonusScript;
using testing::HubCareer;
using ::testing::ElementsAre;

constexpr double kFrame = 1.0 / 60.0;

std::string effect(SoundEffect e) { return *SoundFactory::getEffectFilename(e); }
std::string qs(const QString& text) { return text.toStdString(); }

// The cash bonus in the game's window over a stand-in for the hub, on a new
// career from the bundle whose bonus clock is set to ten seconds.
class RewardScreenTest : public testing::UiTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(hub.build(platform));
    GameUpgrade* time = HubCareer::career().userUpgrades().getUpgrade(upgrade_type::kCashBonusTime);
    time->setCurrentLevel(50);
    ASSERT_EQ(time->getCurrentValueAsFloat(), 10.0f);
    window.resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    window.screenStack()->pushController(base, false);
    window.show();
  }

  // As the hub opens it: the bonus's weeks start again, then the game shows.
  RewardViewController* openGame() {
    HubCareer::career().userPlayer().resetCashBonusWeeks();
    base->vcShow(GameViewFactory::rewardView(), false);
    runFor(0.5);
    return qobject_cast<RewardViewController*>(top());
  }
  void closeBriefing() {
    ASSERT_NE(popup(), nullptr);
    click(popup(), "btnDismiss");
    runFor(GenericPopupViewController::kSlideOutSeconds + 0.05);
    ASSERT_EQ(popup(), nullptr);
  }
  // Real time as the game sees it: frames and the dispatcher's waits
  // together, in the foreground.
  void play(double seconds) {
    const long count = std::lround(seconds / kFrame);
    for (long i = 0; i < count; ++i) {
      platform.frameTicker->tick(kFrame);
      platform.dispatcher->advance(kFrame);
    }
    settle();
  }

  TQViewController* top() const { return window.screenStack()->top(); }
  GenericPopupViewController* popup() const { return window.popupHost()->current(); }
  static std::string text(const QWidget* screen, const char* name) { return qs(find<QLabel>(screen, name)->text()); }
  static std::string tileText(const RewardViewController* screen, int tile) {
    return qs(screen->tiles()[static_cast<std::size_t>(tile)]->getLabel()->text());
  }
  static QColor totalColour(const RewardViewController* screen) {
    return find<QLabel>(screen, "lblMoneyTotal")->palette().color(QPalette::WindowText);
  }
  static std::int64_t stat(StatType type) {
    return HubCareer::career().userStats().findEntry(type)->longLongValue();
  }
  static std::int64_t booked(FinanceType type) {
    const MoneyEntry* entry = HubCareer::career().userFinance().getEntry(type, false);
    return entry ? entry->amount() : 0;
  }
  std::string lastSignImage(const RewardViewController* screen) {
    const auto signs = screen->findChildren<QLabel*>(QStringLiteral("imgMoneySign"), Qt::FindDirectChildrenOnly);
    return signs.isEmpty() ? std::string() : qs(signs.last()->property("image").toString());
  }

  GameWindow window;
  TQViewController* base = new TQViewController;
  HubCareer hub;
};

// The briefing: the opening counts as a game at once, the board is drawn
// but hidden and takes no tap, and the clock shows the full time however
// long the panel stays up. Closing it starts the clock and brings the
// tiles in.
TEST_F(RewardScreenTest, TheBriefingCountsTheGameAndHoldsTheClock) {
  const std::int64_t games = stat(stat_type::kCashBonusGames);
  RewardViewController* screen = openGame();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(stat(stat_type::kCashBonusGames) - games, 1);
  EXPECT_FALSE(HubCareer::career().userPlayer().isCashBonusAvailable());
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(qs(find<QLabel>(popup(), "lblText")->text()), LanguageHelper::get("Reward_Start"));
  ASSERT_EQ(screen->tiles().size(), 24u);
  EXPECT_EQ(GfxHelper::alpha(screen->tiles()[0]), 0);
  click(screen->tiles()[0]);
  EXPECT_EQ(screen->game()->moneyClaimed(), 0);

  runFor(20);
  platform.frameTicker->tick(kFrame, 120);
  EXPECT_EQ(text(screen, "lblTime"), "Time: 10.0s");
  EXPECT_EQ(text(screen, "lblMoneyTotal"), CashBonusLook::moneyText(0));

  ASSERT_NO_FATAL_FAILURE(closeBriefing());
  play(1.0);
  EXPECT_EQ(text(screen, "lblTime"), "Time: 9.0s");
  for (TQButton* tile : screen->tiles()) EXPECT_EQ(GfxHelper::alpha(tile), 1);
  EXPECT_EQ(stat(stat_type::kCashBonusGames) - games, 1);
}

// A whole game, every draw scripted: the automatic change takes tile 3
// twice, the player taps three tiles (and one twice), the winnings of 71
// are booked when the clock runs out, the total bursts and the game goes
// back by itself.
TEST_F(RewardScreenTest, APlayedGameBooksItsWinningsAndGoesBack) {
  platform::Platform::setRandom(platform.random);
  CashBonusScript script(platform.random);
  script.draw(0, 60);  // the burst's 30 sprites, built on opening
  script.board();      // tiles 0-16 worth 50-66, 17-23 worth -50 to -56
  const std::int64_t balance = HubCareer::career().userFinance().getBalance();
  const std::int64_t paid = booked(finance_type::kCashBonusGame);
  const std::int64_t winnings = stat(stat_type::kCashBonusWinnings);

  RewardViewController* screen = openGame();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(tileText(screen, 16), "66");
  EXPECT_EQ(tileText(screen, 17), "-50");
  script.draw(0, 24);             // the tiles pop in
  script.draw(0xFFFFFFFFu);       // the automatic change every 4 s
  ASSERT_NO_FATAL_FAILURE(closeBriefing());

  script.draw(3);                 // at 4 s: tile 3
  script.respawn(false, 40);      // back at 5 s worth 90
  play(4.5);
  EXPECT_FALSE(screen->game()->isTappable(3));
  play(1.0);
  EXPECT_EQ(tileText(screen, 3), "90");

  play(1.5);
  platform.sound->effects.clear();
  script.draw(0xFFFFFFFFu, 3);    // the tapped tiles would be back after the end
  click(screen->tiles()[17]);
  EXPECT_EQ(lastSignImage(screen), "RewardMinus");
  EXPECT_EQ(totalColour(screen), colourFromRGBA(0xFF6666FF));
  click(screen->tiles()[16]);
  EXPECT_EQ(lastSignImage(screen), "RewardPlus");
  click(screen->tiles()[5]);
  click(screen->tiles()[16]);     // already going
  EXPECT_THAT(platform.sound->effectNames(), ElementsAre(effect(SoundEffect::Header2), effect(SoundEffect::Header2),
                                                         effect(SoundEffect::Header2)));
  EXPECT_EQ(screen->game()->moneyClaimed(), 71);

  script.draw(3);                 // at 8 s: the fourth tile not waiting, tile 3 again
  script.respawn(true, 10);       // back at 9 s worth -60
  play(1.5);
  EXPECT_EQ(text(screen, "lblMoneyTotal"), CashBonusLook::moneyText(71));
  EXPECT_EQ(totalColour(screen), colourFromRGBA(0xFFFFFFFF));
  EXPECT_FALSE(screen->game()->isTappable(3));
  play(1.0);
  EXPECT_EQ(tileText(screen, 3), "-60");

  script.draw(0, 24);             // the tiles pop out
  play(0.6);
  ASSERT_EQ(screen->game()->state(), CashBonusGame::State::Ended);
  EXPECT_EQ(text(screen, "lblTime"), "Time: --");
  EXPECT_TRUE(find(screen, "rewardView")->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(HubCareer::career().userFinance().getBalance() - balance, 71);
  EXPECT_EQ(booked(finance_type::kCashBonusGame) - paid, 71);
  EXPECT_EQ(stat(stat_type::kCashBonusWinnings) - winnings, 71);

  platform.sound->effects.clear();
  script.draw(0, 30 * 6);         // the burst's flights
  runFor(CashBonusGame::kEndSeconds / 2);
  EXPECT_THAT(platform.sound->effectNames(), ElementsAre(effect(SoundEffect::CashRegister)));
  ASSERT_NE(ParticleLayer::find(screen), nullptr);
  EXPECT_EQ(ParticleLayer::find(screen)->count(), 30);
  EXPECT_EQ(top(), screen);
  runFor(CashBonusGame::kEndSeconds / 2 + ScreenStack::kFadeSeconds);
  EXPECT_EQ(top(), base);
  EXPECT_EQ(platform.random->remaining(), 0u);
  EXPECT_EQ(HubCareer::career().userFinance().getBalance() - balance, 71);
}

// Minimised mid-game the clock stands; the waits keep their own time. A
// restore after the machine slept takes at most a quarter second off the
// clock, so the game goes on where the player left it.
TEST_F(RewardScreenTest, MinimisingAndRestoringDoesNotJumpTheGame) {
  RewardViewController* screen = openGame();
  ASSERT_NE(screen, nullptr);
  ASSERT_NO_FATAL_FAILURE(closeBriefing());
  play(2.0);
  const float left = screen->game()->time();
  EXPECT_NEAR(left, 8.0, 1e-3);

  platform.lifecycle->enterBackground();
  play(20.0);
  EXPECT_EQ(screen->game()->time(), left);
  platform.clock->advance(3'600);
  platform.lifecycle->enterForeground();
  play(kFrame);
  EXPECT_EQ(screen->game()->state(), CashBonusGame::State::Playing);
  EXPECT_GE(screen->game()->time(), left - CashBonusGame::kMaxFrameStep - 1e-4);
  EXPECT_EQ(text(screen, "lblTime"), CashBonusLook::timeText(screen->game()->time()));
  play(7.5);
  EXPECT_EQ(screen->game()->state(), CashBonusGame::State::Playing);
  play(0.5);
  EXPECT_EQ(screen->game()->state(), CashBonusGame::State::Ended);
}

// The player's clicks as the window gets them, at eight a second, on a
// machine so busy that a frame comes only every tenth of a second: each tap
// on a tile that is up counts with that tile's sum, a tap on one on its way
// out or away does not, and the clock still needs the full ten seconds of
// play. The window is larger than the canvas, as a player may stretch it,
// and the tiles' pops and the flying signs move on the same late frames.
TEST_F(RewardScreenTest, ClicksThroughTheWindowCountWhileFramesComeLate) {
  testing::VirtualAnimationClock animationClock{*platform.dispatcher};
  window.resize(GameWindow::kCanvasWidth * 3 / 2, GameWindow::kCanvasHeight * 3 / 2);
  RewardViewController* screen = openGame();
  ASSERT_NE(screen, nullptr);
  const auto clickAt = [this](QWidget* target) {
    const QPoint at = target->mapTo(&window, target->rect().center());
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  };
  ASSERT_NE(popup(), nullptr);
  clickAt(find(popup(), "btnDismiss"));
  runFor(GenericPopupViewController::kSlideOutSeconds + 0.05);
  ASSERT_EQ(popup(), nullptr);
  ASSERT_EQ(screen->game()->state(), CashBonusGame::State::Playing);

  constexpr double kLateFrame = 0.1;
  std::int32_t expected = 0;
  int counted = 0;
  int missed = 0;
  for (int step = 0; step < 99; ++step) {
    platform.frameTicker->tick(kLateFrame);
    platform.dispatcher->advance(kLateFrame);
    animationClock.advance();
    settle();
    ASSERT_EQ(screen->game()->state(), CashBonusGame::State::Playing) << "ended after " << (step + 1) * kLateFrame;
    if (step % 5 == 4) continue;  // four taps in five frames: eight a second
    const int tile = (step * 7) % CashBonusGame::kTiles;
    const bool up = screen->game()->isTappable(tile);
    const std::int32_t sum = screen->game()->tiles()[static_cast<std::size_t>(tile)].sum;
    const std::int32_t before = screen->game()->moneyClaimed();
    clickAt(screen->tiles()[static_cast<std::size_t>(tile)]);
    EXPECT_EQ(screen->game()->moneyClaimed() - before, up ? sum : 0) << "tap " << step << " on tile " << tile;
    if (up) {
      expected += sum;
      ++counted;
    } else {
      ++missed;
    }
  }
  EXPECT_GT(counted, 20);
  EXPECT_GT(missed, 0);
  EXPECT_EQ(screen->game()->moneyClaimed(), expected);
  play(kLateFrame);
  EXPECT_EQ(screen->game()->state(), CashBonusGame::State::Ended);
}

// Pictures of the briefing, a game under way and the burst at the end, in
// English and Korean, with the widest sums the upgrades give.
TEST_F(RewardScreenTest, Screenshots) {
  for (const UpgradeType type : {upgrade_type::kCashBonusMax, upgrade_type::kCashBonusMin}) {
    GameUpgrade* upgrade = HubCareer::career().userUpgrades().getUpgrade(type);
    upgrade->setCurrentLevel(upgrade->getMaxLevel());
  }
  for (const auto& [language, suffix] :
       {std::pair{GameLanguage::English, "en"}, std::pair{GameLanguage::Korean, "ko"}}) {
    LanguageHelper::setLanguage(language);
    const std::string name = std::string("bonus-") + suffix;
    RewardViewController* screen = openGame();
    ASSERT_NE(screen, nullptr);
    // Slides, flights and counts move on Qt's own clock: a moment of it
    // for each picture.
    QTest::qWait(300);
    shoot(&window, name + "-start");
    ASSERT_NO_FATAL_FAILURE(closeBriefing());
    play(2.0);
    for (const int tile : {2, 9, 20}) click(screen->tiles()[static_cast<std::size_t>(tile)]);
    settle();
    QTest::qWait(250);
    shoot(&window, name + "-mid");
    play(8.1);
    ASSERT_EQ(screen->game()->state(), CashBonusGame::State::Ended);
    runFor(CashBonusGame::kEndSeconds / 2 + 0.01);
    if (ParticleLayer* burst = ParticleLayer::find(screen)) burst->seek(0.45);
    shoot(&window, name + "-end");
    runFor(CashBonusGame::kEndSeconds / 2 + ScreenStack::kFadeSeconds);
    ASSERT_EQ(top(), base);
  }
}

}  // namespace
}  // namespace kelvray::ui
