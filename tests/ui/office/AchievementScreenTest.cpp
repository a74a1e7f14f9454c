/*
 * Drives the achievements screen of a real career through its buttons and compares what it shows
 * with the career model and AchievementRules. The fixture leaves two tracks with a reward waiting,
 * one early and one on its last target, so a claim can be followed both where the row stays and
 * where it goes. Time moves only as the tests run it, by the screen's own animation lengths plus a
 * small margin. The leaderboard test goes through the shared Game Center helper and a scores file
 * in the preferences folder, so it has to sign in before a score can be sent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/Helper.h"
#include "model/career/AchieveType.h"
#include "model/career/FinanceType.h"
#include "office/OfficeScreen.h"
#include "platform/GameCenterBackend.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "services/GameCenterHelper.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/controls/CountingLabel.h"
#include "ui/framework/controls/TQProgressBar.h"
#include "ui/framework/popups/DialogPopupViewController.h"
#include "ui/framework/popups/HelpPopupViewController.h"
#include "ui/framework/popups/StorePopups.h"
#include "ui/screens/office/AchievementRow.h"
#include "rules/office/AchievementRules.h"
#include "ui/screens/office/AchievementViewController.h"
#include "ui/screens/office/StatsViewController.h"

namespace kelvray::ui {
namespace {

namespace a = achieve_type;
namespace f = finance_type;
using ::testing::ElementsAre;

class AchievementScreenTest : public testing::OfficeScreenTest {
 protected:
  // The base set-up comes first because track() reaches into the career. If it fails fatally the
  // test stops here instead of working on a career that may not be there.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OfficeScreenTest::SetUp());
    // The helper is one shared instance. Without this reset, and the one in TearDown, a sign-in
    // made by one test would still hold in the next, and the signed-out press would no longer be
    // refused.
    GameCenterHelper::resetForTesting();
    // One player sold: the first reward of that track waits. The league
    // track is on its last target with that reward waiting too.
    track(a::kSellPlayers).checkValue(1);
    // One value can pass several targets at once, while each collectReward moves the track on by a
    // single target. After five collects the sixth reward is still waiting.
    track(a::kReachLeague).checkValue(51);
    for (int i = 0; i < 5; ++i) track(a::kReachLeague).collectReward();
  }
  void TearDown() override { GameCenterHelper::resetForTesting(); }

  static Achievement& track(AchieveType type) { return *career().userAchievements().get(type); }
  // Passing false and testing for null lets this count 0 before any reward has been booked, so a
  // test can take its baseline at any time.
  static std::int64_t rewardsBooked() {
    const MoneyEntry* entry = career().userFinance().getEntry(f::kAchievementRewards, false);
    return entry ? entry->amount() : 0;
  }
  static std::int64_t balance() { return career().userFinance().getBalance(); }

  // The help popup is dismissed only if it came up, so a test can call this whether or not the
  // help has been shown before. A test that checks the help itself opens the screen directly.
  AchievementViewController* openAchievements() {
    auto* screen = open<AchievementViewController>(GameViewFactory::achievementView());
    if (qobject_cast<HelpPopupViewController*>(popup())) answer("btnDismiss");
    return screen;
  }
  // Returns null when the track is not listed. The claiming test relies on that to show that a
  // finished track has left the list.
  static AchievementRow* rowOf(const AchievementViewController* screen, AchieveType type) {
    for (int i = 0; i < screen->rowCount(); ++i)
      if (screen->rowAt(i)->type() == type) return screen->rowAt(i);
    return nullptr;
  }
  static std::filesystem::path scoresFile() {
    return platform::Platform::paths().preferencesFolder() / "gamecenter-scores";
  }
};

// Every open track with its next target and reward; the bars and the
// percentages fill over a second; only waiting rewards take presses.
TEST_F(AchievementScreenTest, OpenTracksWithTheirProgressAndRewards) {
  // Ten wins against the next target of 25 give 10 / 25 = 0.4, the fraction and the 40% expected
  // below once the fill has run.
  track(a::kWinGames).checkValue(10);
  auto* screen = open<AchievementViewController>(GameViewFactory::achievementView());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(popupText(), LanguageHelper::get("Help_Achievements"));
  answer("btnDismiss");

  EXPECT_EQ(text(screen, "lblTitle"), "Achievements");
  EXPECT_EQ(find<CountingLabel>(screen, "lblMoneyTotal")->text().toStdString(), Helper::commasToMoney(balance()));
  EXPECT_EQ(button(screen, "btnGameCenter")->text().toStdString(),
            Helper::commasToLongLongNumber(AchievementRules::leaderboardScore(career())));
  ASSERT_EQ(screen->rowCount(), 11);
  std::vector<AchieveType> listed;
  for (int i = 0; i < screen->rowCount(); ++i) {
    AchievementRow* row = screen->rowAt(i);
    listed.push_back(row->type());
    // The expected state comes from the model for each row, so the two tracks prepared in SetUp
    // must be claimable and a row without a waiting reward must be disabled.
    const bool waiting = track(row->type()).isRewardAvailable();
    EXPECT_EQ(row->claimButton()->isEnabled(), waiting) << row->type();
    EXPECT_EQ(row->claimButton()->pressState(), waiting ? ButtonLook::Highlighted : ButtonLook::Disabled);
    EXPECT_EQ(row->claimButton()->iconName(), "Money");
  }
  // Compares order as well as content: the rows must stand in the same sequence as the screen's
  // own list.
  EXPECT_EQ(listed, screen->achievements());

  AchievementRow* wins = rowOf(screen, a::kWinGames);
  ASSERT_NE(wins, nullptr);
  EXPECT_EQ(text(wins, "lblDesc"), UserAchievements::getDesc(track(a::kWinGames), 52).value_or("?"));
  EXPECT_EQ(wins->claimButton()->text().toStdString(), Helper::moneyToShorthand(50'000));
  // Has to be checked before time is run on, since the fill is over once kFillSeconds have passed.
  EXPECT_TRUE(wins->progressBar()->isAnimatingFill());
  runFor(AchievementRow::kFillSeconds + 0.05);
  EXPECT_NEAR(wins->progressBar()->shownFraction(), 0.4, 1e-6);
  EXPECT_EQ(wins->percentLabel()->text().toStdString(), "40%");
  EXPECT_EQ(wins->progressBar()->barColour(), QColor(0x00, 0x66, 0xCC));
  shoot(&window, "office_achievements_open_en");
}

// A middle target keeps its row, which slides in with the next target; the
// last target takes the track off the list. Each claim rings the till,
// books the reward once and counts the balance up over a second.
TEST_F(AchievementScreenTest, ClaimingMovesTheTrackOnOrOffTheList) {
  AchievementViewController* screen = openAchievements();
  ASSERT_NE(screen, nullptr);
  auto* money = find<CountingLabel>(screen, "lblMoneyTotal");

  // Drops the sounds made while opening the screen, so the exact match below sees only those of
  // the claim.
  platform.sound->effects.clear();
  // Both baselines are read after SetUp has collected its five league rewards, so the checks below
  // measure only what the presses on this screen add.
  const std::int64_t before = balance();
  const std::int64_t rewardsBefore = rewardsBooked();
  AchievementRow* sold = rowOf(screen, a::kSellPlayers);
  ASSERT_NE(sold, nullptr);
  click(sold->claimButton());
  settle();
  EXPECT_THAT(platform.sound->effectNames(), ElementsAre(effect(SoundEffect::CashRegister)));
  EXPECT_EQ(rewardsBooked(), rewardsBefore + 5'000);
  EXPECT_EQ(balance(), before + 5'000);
  EXPECT_EQ(screen->rowCount(), 11);
  // The same row object is kept and moved to the next target, not replaced, which is why sold can
  // still be used after the claim.
  EXPECT_EQ(rowOf(screen, a::kSellPlayers), sold);
  // Right after the claim the strip stands left of its place. It is back at 0 once the animation
  // time has been run.
  EXPECT_LT(sold->strip()->x(), 0);
  // One sale does not reach the new target of 5, so nothing is waiting. The same figures give the
  // 1 / 5 = 20% checked after the fill.
  EXPECT_FALSE(sold->claimButton()->isEnabled());
  EXPECT_EQ(text(sold, "lblDesc"), "Players sold: 5");
  EXPECT_TRUE(money->isCounting());
  runFor(AchievementViewController::kMoneyCountSeconds + 0.05);
  EXPECT_EQ(sold->strip()->x(), 0);
  EXPECT_EQ(money->value(), static_cast<double>(balance()));
  EXPECT_EQ(sold->percentLabel()->text().toStdString(), "20%");
  // A second press on the spent button does nothing.
  click(sold->claimButton());
  settle();
  EXPECT_EQ(rewardsBooked(), rewardsBefore + 5'000);

  // Read before the press, because claiming changes the state of the track and the reward could
  // not be asked for afterwards.
  const std::int64_t lastReward = track(a::kReachLeague).getCurrentReward();
  click(rowOf(screen, a::kReachLeague)->claimButton());
  settle();
  EXPECT_EQ(rewardsBooked(), rewardsBefore + 5'000 + lastReward);
  EXPECT_EQ(screen->rowCount(), 10);
  EXPECT_EQ(rowOf(screen, a::kReachLeague), nullptr);
  EXPECT_EQ(screen->achievements(), AchievementRules::getAchievements(career().userAchievements()));
  runFor(AchievementViewController::kMoneyCountSeconds + 0.05);
  EXPECT_EQ(money->value(), static_cast<double>(balance()));
  // The score on the button must follow the claims without the screen being opened again.
  EXPECT_EQ(button(screen, "btnGameCenter")->text().toStdString(),
            Helper::commasToLongLongNumber(AchievementRules::leaderboardScore(career())));
}

// The first press on the device only explains the score; signed out or
// offline the dialog says so and nothing is sent; signed in and online the
// score goes to the local leaderboard and the shell is asked to show it.
TEST_F(AchievementScreenTest, TheScoreGoesToTheLocalLeaderboard) {
  AchievementViewController* screen = openAchievements();
  ASSERT_NE(screen, nullptr);
  std::vector<std::string> requests;
  // Takes the part of the shell: it notes who asked and then shows the leaderboard, so the popup
  // checked at the end comes from this observer's answer to the request.
  const auto token = platform::Platform::notificationCenter().addObserver(
      AchievementViewController::kShowGameCenter, [&](const platform::Notification& request) {
        requests.push_back(request.object);
        showLeaderboard();
      });

  click(screen, "btnGameCenter");
  settle();
  EXPECT_EQ(popupText(), LanguageHelper::get("Help_GcLeaderboard"));
  answer("btnDismiss");

  // The help has now been shown, so this press gets as far as the sign-in check and fails there.
  click(screen, "btnGameCenter");
  settle();
  EXPECT_EQ(popupText(), LanguageHelper::get("Achieve_GameCentreProbDesc"));
  answer("btnOk");

  GameCenterHelper::sharedInstance().authenticateLocalUser(nullptr);
  settle();
  ASSERT_TRUE(GameCenterHelper::sharedInstance().gameCenterEnabled());
  // A missing identifier becomes an empty string, which the next check refuses before it could be
  // used to look up scores.
  const std::string board = GameCenterHelper::sharedInstance().leaderboardIdentifier().value_or("");
  ASSERT_FALSE(board.empty());
  // Signed in but offline: only the connection is missing now, so the same dialog must come from
  // that check alone.
  platform.reachability->reachable = false;
  click(screen, "btnGameCenter");
  settle();
  EXPECT_EQ(popupText(), LanguageHelper::get("Achieve_GameCentreProbDesc"));
  answer("btnOk");
  // Covers both refused presses, the signed-out one and the offline one: neither wrote a score nor
  // asked the shell for anything.
  EXPECT_FALSE(std::filesystem::exists(scoresFile()));
  EXPECT_TRUE(requests.empty());

  platform.reachability->reachable = true;
  const std::int32_t score = AchievementRules::leaderboardScore(career());
  click(screen, "btnGameCenter");
  settle();
  EXPECT_THAT(requests, ElementsAre("AchievementViewController"));
  // Written to the leaderboard's own file, and read back from it afresh.
  ASSERT_TRUE(std::filesystem::exists(scoresFile()));
  // A new LocalGameCenter on the same path has only the file to go by, so a score held just in the
  // helper's memory would not pass.
  const auto scores = platform::LocalGameCenter(scoresFile()).scores(board);
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0].value, score);
  EXPECT_THAT(popupText(), ::testing::HasSubstr("1.  " + Helper::commasToNumber(score)));
  QTest::qWait(300);  // the slide-in runs on Qt's own clock; only the picture waits for it
  shoot(&window, "office_leaderboard_en");
  answer("btnOk");
  platform::Platform::notificationCenter().removeObserver(token);
}

// Statistics open over the achievements and come back to them.
TEST_F(AchievementScreenTest, StatisticsAndBack) {
  AchievementViewController* screen = openAchievements();
  ASSERT_NE(screen, nullptr);
  platform.sound->effects.clear();
  click(screen, "btnStats");
  // The move between screens is a fade, so the new top screen is checked only after its full
  // length has run.
  runFor(ScreenStack::kFadeSeconds + 0.05);
  EXPECT_THAT(platform.sound->effectNames(), ElementsAre(effect(SoundEffect::Counter)));
  ASSERT_NE(qobject_cast<StatsViewController*>(top()), nullptr);
  click(top(), "btnBack");
  runFor(ScreenStack::kFadeSeconds + 0.05);
  // Compares pointers: the achievements screen stayed on the stack under the statistics and was
  // not built anew.
  EXPECT_EQ(top(), screen);
  click(screen, "btnBack");
  runFor(ScreenStack::kFadeSeconds + 0.05);
  EXPECT_EQ(top(), base);
}

// Takes one picture per language and checks no texts. The screen is made to appear again after
// each change of language, and the bars get their full fill time before the picture is taken.
TEST_F(AchievementScreenTest, Screenshots) {
  track(a::kScoreGoals).checkValue(37);
  track(a::kAttendance).checkValue(3'100);
  AchievementViewController* screen = openAchievements();
  ASSERT_NE(screen, nullptr);
  for (const auto& [language, tag] : {std::pair{GameLanguage::Korean, "ko"}, std::pair{GameLanguage::German, "de"},
                                      std::pair{GameLanguage::Russian, "ru"}, std::pair{GameLanguage::English, "en"}}) {
    setLanguage(language);
    ASSERT_NO_FATAL_FAILURE(reappear());
    runFor(AchievementRow::kFillSeconds + 0.05);
    shoot(&window, std::string("office_achievements_") + tag);
  }
}

}  // namespace
}  // namespace kelvray::ui
