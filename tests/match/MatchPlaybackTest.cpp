#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GameLanguage.h"
#include "foundation/LanguageHelper.h"
#include "match/MatchEvent.h"
#include "match/MatchPlayback.h"
#include "match/MatchReport.h"
#include "match/OneShotTimer.h"
#include "match/RTMatchScenarioFactory.h"
#include "match/TeamSelection.h"
#include "model/career/CareerTestWorld.h"
#include "model/career/GameFactory.h"
#include "model/career/UpgradeType.h"
#include "model/world/FixtureEntry.h"
#include "model/world/FootyPlayer.h"
#include "model/world/Team.h"
#include "platform/Console.h"
#include "services/SoundFactory.h"
#include "support/NameLists.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

namespace fs = std::filesystem;
namespace u = upgrade_type;
using Events = MatchReport::Events;

// Commentary of known length, so every line and every wait of a replay is
// known: a goal is three chunks with the goal in the middle, a miss two, a
// substitution two, a card or an injury one.
void writeCommentary(const fs::path& bundle, const std::string& yellowCard = "<PLAYER1> booked",
                     const std::string& goal = "<PLAYER1> shoots|<GOAL>|<TEAM1> celebrate") {
  fs::create_directories(bundle);
  for (const char* pack : RTMatchScenarioFactory::kPacks) {
    for (const char* kind : RTMatchScenarioFactory::kKinds) {
      const std::string name = kind;
      std::string line;
      if (name.starts_with("Goal_"))
        line = goal;
      else if (name.starts_with("Miss_"))
        line = "wide";
      else if (name == "YellowCard")
        line = yellowCard;
      else if (name == "RedCard")
        line = "<PLAYER1> sent off";
      else if (name == "Sub")
        line = "<PLAYER2> on|<PLAYER1> off";
      else
        line = "<PLAYER1> hurt";
      std::ofstream(bundle / (std::string(pack) + "_" + name + ".txt")) << "# test\n" << line << "\n";
    }
  }
  RTMatchScenarioFactory::closeFactory();
}

// What the replay asked of its screen, and when.
class Recorder : public MatchPlaybackListener {
 public:
  struct Shown {
    std::string text;
    std::uint32_t background;
    std::uint32_t colour;
    double at;
    int homeGoals;
    int awayGoals;
    std::size_t pendingTimers;
  };

  void showEventText(const std::string& text, std::uint32_t background, std::uint32_t colour) override {
    shown.push_back({text, background, colour, dispatcher->now(), playback ? playback->homeGoals() : 0,
                     playback ? playback->awayGoals() : 0, dispatcher->pendingTimers()});
    if (onShow) onShow();
  }
  void refreshScore() override { ++scoreRefreshes; }
  void reloadRows() override { ++reloads; }
  void showStartPanel() override { ++startPanels; }
  void showGameSpeedPanel() override { ++speedPanels; }
  void revealRatings(std::function<void()> done) override {
    revealAt = dispatcher->now();
    reveal.start(0.75, std::move(done));
  }
  void pressStart() override {
    ++presses;
    playback->btnStartEndPressed();
  }
  void toNextScreen() override { ++nextScreens; }

  // Ready for another match.
  void reset() {
    reveal.cancel();
    onShow = nullptr;
    shown.clear();
    scoreRefreshes = reloads = startPanels = speedPanels = presses = nextScreens = 0;
    revealAt = -1;
  }

  std::vector<std::string> texts() const {
    std::vector<std::string> all;
    for (const Shown& s : shown) all.push_back(s.text);
    return all;
  }
  // The texts shown after the first `from` up to (not including) the next `to`.
  std::vector<std::string> between(const std::string& from, const std::string& to) const {
    const std::vector<std::string> all = texts();
    auto begin = std::find(all.begin(), all.end(), from);
    if (begin == all.end()) return {};
    auto end = std::find(begin + 1, all.end(), to);
    return {begin + 1, end};
  }

  platform::testing::ManualDispatcher* dispatcher = nullptr;
  MatchPlayback* playback = nullptr;
  std::function<void()> onShow;
  std::vector<Shown> shown;
  int scoreRefreshes = 0, reloads = 0, startPanels = 0, speedPanels = 0, presses = 0, nextScreens = 0;
  double revealAt = -1;
  OneShotTimer reveal;
};

class MatchPlaybackTest : public ::testing::Test {
 protected:
  MatchPlaybackTest() {
    platform.useSeededRandom(7);
    platform::Console::setSink([](std::string_view) {});
    testing::useShippedEnglish(platform.root);
    testing::writeNameLists(platform.root);
    writeCommentary(bundle());
    GameFactory& hub = testing::freshCareer();
    testing::CareerTestWorld world;
    home = world.addClubOf("Reds", 18, 60);
    away = world.addClubOf("Blues", 18, 60);
    world.install(hub.gameData());
    hub.userPlayer().setTeamUUID(home);
    // Clubs of different colours, so a line's club shows.
    hub.gameData().getTeamWithUUID(away)->setAsUserTeam("Blues", "ENG", "Blue Park", "BadgeRed", 0xEEEEEE);
    recorder.dispatcher = platform.dispatcher.get();
  }
  ~MatchPlaybackTest() override {
    playback.reset();
    RTMatchScenarioFactory::closeFactory();
    GameFactory::closeFactory();
    NameBuilder::closeHandler();
    platform::Console::setSink(nullptr);
  }

  fs::path bundle() const { return platform.root / "bundle"; }
  static GameFactory& hub() { return GameFactory::sharedInstance(); }
  static Team& club(int uuid) { return *hub().gameData().getTeamWithUUID(uuid); }
  static void setSpeed(std::uint32_t speed) { hub().userSettings().setMatchSpeed(speed); }
  static void setUpgrade(UpgradeType type, bool on) {
    GameUpgrade* upgrade = hub().userUpgrades().getUpgrade(type);
    for (int level = 0; level <= upgrade->getMaxLevel(); ++level)
      if (upgrade->getValueAsBool(level) == on) {
        upgrade->setCurrentLevel(level);
        return;
      }
    FAIL() << "no level of upgrade " << type << " is " << on;
  }

  // A decided match; its generated events are replaced when `events` is set.
  void makeMatch(int homeGoals, int awayGoals, bool craftedEvents = true) {
    fixture = std::make_shared<FixtureEntry>(FixtureEntry::kLeagueFixture, 3, home, away);
    fixture->setResult(homeGoals, awayGoals);
    report = std::make_shared<MatchReport>(fixture, MatchLineup::fromSelection(TeamSelection(club(home), 0, true, true)),
                                           MatchLineup::fromSelection(TeamSelection(club(away), 0, true, true)), 0,
                                           0);
    if (craftedEvents) {
      report->homeEvents().clear();
      report->awayEvents().clear();
    }
  }
  FootyPlayer* homeStarter(std::size_t i) const { return report->homeSquad().startingPlayers.at(i); }
  FootyPlayer* awayStarter(std::size_t i) const { return report->awaySquad().startingPlayers.at(i); }
  FootyPlayer* homeSub(std::size_t i) const { return report->homeSquad().subPlayers.at(i); }

  void prepare() {
    playback = std::make_unique<MatchPlayback>(report, MatchReportList{report}, recorder);
    recorder.playback = playback.get();
    playback->prepare();
  }
  void playFor(double seconds) { platform.dispatcher->advance(seconds); }

  static std::vector<std::string> clockTexts(int from, int to, std::uint32_t state) {
    std::vector<std::string> texts;
    for (int m = from; m <= to; ++m) texts.push_back(MatchPlayback::clockText(state, m));
    return texts;
  }
  static std::string effect(SoundEffect e) { return *SoundFactory::getEffectFilename(e); }

  testing::ScopedPlatform platform;
  int home = -1;
  int away = -1;
  FixturePtr fixture;
  MatchReportPtr report;
  Recorder recorder;
  std::unique_ptr<MatchPlayback> playback;
};

TEST(MatchClockTextTest, StoppageTimeIsCountedOnFromTheEndOfEachHalf) {
  const struct {
    std::uint32_t state;
    int minute;
    const char* text;
  } cases[] = {
      {0, 0, "0 mins"},       {0, 1, "1 mins"},       {0, 45, "45 mins"},     {0, 46, "45+1 mins"},
      {0, 48, "45+3 mins"},   {1, 45, "45 mins"},     {1, 47, "47 mins"},     {1, 90, "90 mins"},
      {1, 91, "90+1 mins"},   {1, 93, "90+3 mins"},   {2, 93, "93 mins"},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchPlayback::clockText(c.state, c.minute), c.text);
}

// No events at all: the first half's minutes run into stoppage time, the
// whistle ends it; the second half starts its clock at 45 and runs to the
// report's end of normal time; full time rates everybody and opens the
// ratings, and only then does the button lead on, once.
TEST_F(MatchPlaybackTest, AMatchWithoutEventsRunsBothHalvesToTheirWhistles) {
  setSpeed(4);
  makeMatch(0, 0);
  prepare();
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_EQ(recorder.shown[0].text, "Ready for kick-off");
  EXPECT_EQ(recorder.shown[0].background, MatchPlayback::kClockBackground);
  EXPECT_EQ(playback->matchState(), MatchPlayback::kFirstHalf);
  EXPECT_EQ(playback->currentMin(), 0);
  const int e1 = playback->mins1stHalfEnd();
  const int d = playback->mins2ndHalfEnd();
  EXPECT_GE(e1, 45);
  EXPECT_LE(e1, 48);
  EXPECT_EQ(d, report->minNormalTimeEnd());

  playback->btnStartEndPressed();
  EXPECT_EQ(recorder.speedPanels, 1);
  playFor(60);
  std::vector<std::string> firstHalf = clockTexts(1, e1, 0);
  firstHalf.push_back("Half time");
  EXPECT_EQ(recorder.between("Ready for kick-off", "nothing"), firstHalf);
  EXPECT_EQ(playback->matchState(), MatchPlayback::kSecondHalf);
  EXPECT_EQ(playback->currentMin(), 44);
  EXPECT_FALSE(playback->matchEngine()->isRunning());
  EXPECT_EQ(recorder.startPanels, 1);
  EXPECT_EQ(platform.sound->effectNames(), std::vector<std::string>{effect(SoundEffect::Whistle1Quietest)});

  playback->btnStartEndPressed();
  playFor(60);
  std::vector<std::string> secondHalf = clockTexts(45, d, 1);
  secondHalf.push_back("Full time");
  EXPECT_EQ(recorder.between("Half time", "nothing"), secondHalf);
  EXPECT_EQ(secondHalf[46], "90+1 mins");
  EXPECT_EQ(playback->matchState(), MatchPlayback::kFinished);
  EXPECT_EQ(platform.sound->effectNames(),
            (std::vector<std::string>{effect(SoundEffect::Whistle1Quietest), effect(SoundEffect::Whistle2Quietest)}));

  // Every starter of both sides is rated; the bench, who never came on, is not.
  for (const auto* rows : {&playback->homeSquad(), &playback->awaySquad()}) {
    ASSERT_EQ(rows->size(), 17u);
    for (std::size_t i = 1; i < rows->size(); ++i) EXPECT_EQ((*rows)[i].rating() > 0, i <= 11) << i;
  }
  // At the whistle, and again once the ratings are out.
  EXPECT_EQ(recorder.startPanels, 3);
  EXPECT_EQ(recorder.nextScreens, 0);
  playback->btnStartEndPressed();
  playback->btnStartEndPressed();
  EXPECT_EQ(recorder.nextScreens, 1);
  EXPECT_EQ(platform.dispatcher->pendingTimers(), 0u);
}

// Three events of one minute play one after another, goal first, before
// the clock moves on; each line is drawn in its event's colours and the goal
// flashes in the scorer's club colours.
TEST_F(MatchPlaybackTest, EventsOfOneMinuteAreAllShownBeforeTheClockMovesOn) {
  setSpeed(3);
  makeMatch(1, 0);
  FootyPlayer* scorer = homeStarter(9);
  FootyPlayer* bookedHome = homeStarter(2);
  FootyPlayer* bookedAway = awayStarter(3);
  report->homeEvents() = {MatchEvent(MatchEvent::kYellowCard, bookedHome, 30),
                          MatchEvent(MatchEvent::kGoal, scorer, 30, homeStarter(6))};
  report->awayEvents() = {MatchEvent(MatchEvent::kYellowCard, bookedAway, 30)};
  prepare();
  playback->btnStartEndPressed();
  playFor(30);

  std::vector<std::string> expected = {scorer->getName() + " shoots"};
  for (int i = 0; i < 10; ++i) expected.push_back("GOAL!");
  expected.push_back("Reds celebrate");
  expected.push_back(bookedHome->getName() + " booked");
  expected.push_back(bookedAway->getName() + " booked");
  EXPECT_EQ(recorder.between("30 mins", "31 mins"), expected);

  const auto first = std::find_if(recorder.shown.begin(), recorder.shown.end(),
                                  [&](const Recorder::Shown& s) { return s.text == expected[0]; });
  ASSERT_NE(first, recorder.shown.end());
  // Reds are navy: their lines are white on navy; the flash swaps the two.
  EXPECT_EQ(first->background, 0x112233FFu);
  EXPECT_EQ(first->colour, 0xFFFFFFFFu);
  EXPECT_EQ((first + 1)->background, 0x112233FFu);
  EXPECT_EQ((first + 2)->background, 0xFFFFFFFFu);
  EXPECT_EQ((first + 2)->colour, 0x112233FFu);
  EXPECT_EQ((first + 12)->background, 0xFFFF00FFu);
  EXPECT_EQ((first + 12)->colour, 0x000000FFu);
  EXPECT_EQ((first + 13)->text, bookedAway->getName() + " booked");
}

// The goal counts when its moment is shown, the clock waits out the ten
// flash steps and then shows the rest of the line at once; the fixture
// keeps its decided score all along and the live score reaches it at the
// final whistle.
TEST_F(MatchPlaybackTest, AGoalCountsAtItsMomentAndTheClockWaitsForTheFlash) {
  setSpeed(0);
  setUpgrade(u::kMatchAutoStartHalf, true);
  makeMatch(1, 1);
  report->homeEvents() = {MatchEvent(MatchEvent::kGoal, homeStarter(9), 10)};
  report->awayEvents() = {MatchEvent(MatchEvent::kGoalPen, awayStarter(9), 70)};
  prepare();
  recorder.onShow = [&] {
    ASSERT_EQ(fixture->getHomeGoals(), 1);
    ASSERT_EQ(fixture->getAwayGoals(), 1);
  };
  playback->btnStartEndPressed();
  playFor(200);
  ASSERT_GT(recorder.revealAt, 0);

  const auto& shown = recorder.shown;
  const auto flash = std::find_if(shown.begin(), shown.end(), [](const auto& s) { return s.text == "GOAL!"; });
  ASSERT_NE(flash, shown.end());
  EXPECT_EQ((flash - 1)->homeGoals, 0);
  EXPECT_EQ(flash->homeGoals, 1);
  EXPECT_FALSE((flash - 1)->text.empty());
  for (int step = 0; step < 10; ++step) {
    EXPECT_EQ((flash + step)->text, "GOAL!");
    EXPECT_NEAR((flash + step)->at, flash->at + 0.2 * step, 1e-9);
    // Only the flash step is waiting, never a tick of the clock.
    EXPECT_EQ((flash + step)->pendingTimers, 0u);
  }
  EXPECT_EQ((flash + 10)->text, "Reds celebrate");
  EXPECT_NEAR((flash + 10)->at, flash->at + 2.0, 1e-9);
  EXPECT_EQ(playback->homeGoals(), 1);
  EXPECT_EQ(playback->awayGoals(), 1);
  EXPECT_EQ(fixture->getHomeGoals(), 1);
  EXPECT_EQ(fixture->getAwayGoals(), 1);
}

// Substitutions, cards, injuries, goals and assists change the rows of the
// men involved; the man coming on takes the position of the man going off.
// At full time the ratings reach the rows and one man is the man of the match.
TEST_F(MatchPlaybackTest, RowsFollowTheEventsAndCarryTheRatings) {
  setSpeed(4);
  setUpgrade(u::kMatchAutoStartHalf, true);
  makeMatch(1, 0);
  FootyPlayer* off = homeStarter(9);
  FootyPlayer* on = homeSub(3);
  FootyPlayer* hurt = homeStarter(2);
  FootyPlayer* sentOff = awayStarter(5);
  report->homeEvents() = {MatchEvent(MatchEvent::kGoal, homeStarter(10), 12, homeStarter(6)),
                          MatchEvent(MatchEvent::kInjury, hurt, 20),
                          MatchEvent(MatchEvent::kSubbieOn, on, 60),
                          MatchEvent(MatchEvent::kSubbieOff, off, 60)};
  report->awayEvents() = {MatchEvent(MatchEvent::kRedCard, sentOff, 70)};
  prepare();

  const std::vector<RTMatchViewContainer>& homeRows = playback->homeSquad();
  const auto captain = std::find_if(homeRows.begin(), homeRows.end(), [](const auto& row) { return row.captain(); });
  ASSERT_NE(captain, homeRows.end());
  EXPECT_EQ(captain->asPlayer(), report->homeSquad().selection->captain());
  EXPECT_EQ(std::count_if(homeRows.begin(), homeRows.end(), [](const auto& row) { return row.captain(); }), 1);

  playback->btnStartEndPressed();
  playFor(70);
  ASSERT_EQ(playback->matchState(), MatchPlayback::kFinished);

  const RTMatchViewContainer* offRow = playback->getContinerForPlayer(off);
  const RTMatchViewContainer* onRow = playback->getContinerForPlayer(on);
  EXPECT_TRUE(offRow->subOff());
  EXPECT_FALSE(offRow->isPlayerOnPitch());
  EXPECT_TRUE(onRow->subOn());
  EXPECT_TRUE(onRow->isPlayerOnPitch());
  EXPECT_EQ(onRow->playingPos(), offRow->playingPos());
  EXPECT_EQ(onRow->getCurrentPositionDesc(), offRow->getCurrentPositionDesc());
  EXPECT_TRUE(playback->getContinerForPlayer(hurt)->injured());
  EXPECT_TRUE(playback->getContinerForPlayer(sentOff)->redCard());
  EXPECT_FALSE(playback->getContinerForPlayer(sentOff)->isPlayerOnPitch());
  EXPECT_EQ(playback->getContinerForPlayer(homeStarter(10))->goals(), 1);
  EXPECT_EQ(playback->getContinerForPlayer(homeStarter(6))->assists(), 1);

  // Who is on the pitch now: the man who came on, not the man who went off;
  // the keeper only when asked for.
  const std::vector<FootyPlayer*> onPitch = playback->getPlayersOnFieldForTeam(&club(home), true);
  EXPECT_EQ(onPitch.size(), 11u);
  EXPECT_NE(std::find(onPitch.begin(), onPitch.end(), on), onPitch.end());
  EXPECT_EQ(std::find(onPitch.begin(), onPitch.end(), off), onPitch.end());
  EXPECT_EQ(playback->getPlayersOnFieldForTeam(&club(home), false).size(), 10u);
  EXPECT_EQ(playback->getPlayersOnFieldForTeam(&club(away), true).size(), 10u);

  EXPECT_GT(onRow->rating(), 0);
  EXPECT_EQ(playback->getContinerForPlayer(homeSub(0))->rating(), 0);
  int motms = 0;
  for (const auto* rows : {&playback->homeSquad(), &playback->awaySquad()})
    for (const RTMatchViewContainer& row : *rows) motms += row.motm() ? 1 : 0;
  EXPECT_EQ(motms, 1);
  ASSERT_TRUE(report->motm().has_value());
  EXPECT_TRUE(playback->getContinerForPlayer(report->motm()->player())->motm());
}

// With the three automation upgrades the match kicks off, restarts after
// half-time and moves on to the summary with no press at all; the clock
// never has more than one tick waiting. Without the half-time upgrade the
// match waits at half-time.
TEST_F(MatchPlaybackTest, AutomationUpgradesPlayTheWholeMatchWithoutAPress) {
  setSpeed(4);
  for (const bool autoHalf : {true, false}) {
    SCOPED_TRACE(autoHalf);
    setUpgrade(u::kMatchAutoStart, true);
    setUpgrade(u::kMatchAutoStartHalf, autoHalf);
    setUpgrade(u::kMatchAutoEnd, true);
    makeMatch(2, 1, false);
    recorder.reset();
    prepare();
    playback->didAppear();
    std::size_t most = 0;
    for (int step = 0; step < 10000 && recorder.nextScreens == 0; ++step) {
      playFor(0.01);
      most = std::max(most, platform.dispatcher->pendingTimers());
    }
    EXPECT_LE(most, 1u);
    if (autoHalf) {
      EXPECT_EQ(recorder.nextScreens, 1);
      EXPECT_EQ(recorder.presses, 3);
      EXPECT_EQ(playback->homeGoals(), 2);
      EXPECT_EQ(playback->awayGoals(), 1);
    } else {
      EXPECT_EQ(recorder.nextScreens, 0);
      EXPECT_EQ(recorder.presses, 1);
      EXPECT_EQ(playback->matchState(), MatchPlayback::kSecondHalf);
      EXPECT_FALSE(playback->matchEngine()->isRunning());
      EXPECT_EQ(recorder.startPanels, 1);
    }
  }
}

// A whole decided match with its generated events (the same on every run of
// the seeded world), at every speed: the replay takes the time it took when
// its waits were timed by hand, a quiet minute and a goal's flash take
// their speed's waits, and it ends on the decided score.
TEST_F(MatchPlaybackTest, AWholeMatchAtEverySpeedTakesItsWaitsAndEndsOnTheDecidedScore) {
  setUpgrade(u::kMatchAutoStartHalf, true);
  struct Case {
    std::uint32_t speed;
    double wholeMatch;
    double quietMinute;
    double flash;
  };
  const Case cases[] = {{0, 120.4, 0.6, 0.2},
                        {1, 56.7, 0.3, 0.12},
                        {2, 36.8, 0.2, 0.08},
                        {3, 11.22, 0.06, 0.05},
                        {4, 4.948, 0.024, 0.02}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    setSpeed(c.speed);
    makeMatch(3, 2, false);
    recorder.reset();
    prepare();

    const double kickOff = platform.dispatcher->now();
    playback->btnStartEndPressed();
    playFor(1000);
    ASSERT_GT(recorder.revealAt, 0);
    EXPECT_NEAR(recorder.revealAt - kickOff, c.wholeMatch, 1e-6);
    const auto at = [&](const std::string& text) {
      const auto found = std::find_if(recorder.shown.begin(), recorder.shown.end(),
                                      [&](const Recorder::Shown& s) { return s.text == text; });
      return found == recorder.shown.end() ? -1.0 : found->at;
    };
    // Nothing happens in the match's first minutes.
    EXPECT_NEAR(at("3 mins") - at("2 mins"), c.quietMinute, 1e-9);
    std::vector<double> flashes;
    for (const Recorder::Shown& s : recorder.shown)
      if (s.text == "GOAL!") flashes.push_back(s.at);
    ASSERT_EQ(flashes.size(), 50u) << "ten flashes for each of five goals";
    EXPECT_NEAR(flashes[1] - flashes[0], c.flash, 1e-9);
    EXPECT_EQ(playback->homeGoals(), 3);
    EXPECT_EQ(playback->awayGoals(), 2);
    EXPECT_EQ(fixture->getHomeGoals(), 3);
    EXPECT_EQ(fixture->getAwayGoals(), 2);
  }
}

// A goal marker in a card's commentary is not shown and does not stop the
// clock, and a half-time text that is empty in the player's language still
// ends the half: the match always reaches full time.
TEST_F(MatchPlaybackTest, StrayGoalMarkersAndEmptyHalfTimeTextsNeverStopTheMatch) {
  writeCommentary(bundle(), "<PLAYER1> booked|<GOAL>|still booked");
  const fs::path table = bundle() / "en.lproj" / "Localizable.strings";
  std::ofstream(table, std::ios::app) << "\n\"Match_HalfTime\" = \"\";\n\"Match_FullTime\" = \"\";\n";
  LanguageHelper::setLanguage(GameLanguage::English);
  ASSERT_EQ(LanguageHelper::get("Match_HalfTime"), "");
  setSpeed(4);
  setUpgrade(u::kMatchAutoStartHalf, true);
  makeMatch(0, 0);
  report->homeEvents() = {MatchEvent(MatchEvent::kYellowCard, homeStarter(4), 10)};
  prepare();
  playback->btnStartEndPressed();
  playFor(100);
  EXPECT_EQ(playback->matchState(), MatchPlayback::kFinished);
  EXPECT_EQ(recorder.between("10 mins", "11 mins"),
            (std::vector<std::string>{homeStarter(4)->getName() + " booked", "still booked"}));
  EXPECT_EQ(playback->homeGoals(), 0);
  const std::vector<std::string> texts = recorder.texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "GOAL!"), 0);
}

// A goal line whose marker is not a chunk of its own never reaches the
// moment the ball goes in; the goal still counts when its line ends, so the
// final whistle shows the decided score.
TEST_F(MatchPlaybackTest, AGoalWhoseLinesMissTheirMomentStillCountsAtTheEnd) {
  writeCommentary(bundle(), "<PLAYER1> booked", "<PLAYER1> shoots <GOAL> in|<TEAM1> celebrate");
  setSpeed(4);
  setUpgrade(u::kMatchAutoStartHalf, true);
  makeMatch(0, 1);
  report->awayEvents() = {MatchEvent(MatchEvent::kGoal, awayStarter(9), 50)};
  prepare();
  playback->btnStartEndPressed();
  playFor(100);
  ASSERT_EQ(playback->matchState(), MatchPlayback::kFinished);
  EXPECT_EQ(playback->awayGoals(), 1);
  EXPECT_EQ(playback->homeGoals(), 0);
}

// The screen going away mid-match takes the clock and the goal flash with it.
TEST_F(MatchPlaybackTest, APlaybackTornDownMidMatchLeavesNothingWaiting) {
  setSpeed(0);
  makeMatch(1, 0);
  report->homeEvents() = {MatchEvent(MatchEvent::kGoal, homeStarter(9), 1)};
  prepare();
  playback->btnStartEndPressed();
  // Minute 1 at 0.6 s, the shot at 1.2 s, the goal flashing from 2.4 s.
  playFor(3);
  ASSERT_TRUE(playback->isGoalFlashing());
  playback.reset();
  recorder.playback = nullptr;
  EXPECT_EQ(platform.dispatcher->pendingTimers(), 0u);
  const std::size_t shown = recorder.shown.size();
  playFor(100);
  EXPECT_EQ(recorder.shown.size(), shown);
}

}  // namespace
}  // namespace kelvray
