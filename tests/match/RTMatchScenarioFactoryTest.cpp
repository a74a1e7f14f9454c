#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GameLanguage.h"
#include "foundation/GameOptions.h"
#include "match/RTMatchEvent.h"
#include "match/RTMatchScenarioFactory.h"
#include "model/world/FootyPlayer.h"
#include "model/world/Team.h"
#include "platform/Paths.h"
#include "support/ConsoleLog.h"
#include "support/ScopedPlatform.h"
#include "support/ShippedTexts.h"

namespace kelvray {
namespace {

namespace fs = std::filesystem;
using Factory = RTMatchScenarioFactory;
using Squad = std::vector<FootyPlayer*>;

// Two scenarios in every file, tagged with pack, kind and line, so a test
// reads which one was picked. Goal files end their build-up in two ways:
// with a chunk break before "<GOAL>" and without.
std::string fixtureFile(const std::string& pack, const std::string& kind) {
  const std::string tag = pack + "-" + kind;
  if (kind.starts_with("Goal_"))
    return "# " + tag + "\n" + tag + "-0 <PLAYER1>|<GOAL>|in\n" + tag + "-1 <PLAYER1>.<GOAL>|in\n";
  return "# " + tag + "\n" + tag + "-0 <PLAYER1>\n" + tag + "-1 <PLAYER1>\n";
}

// The chunks as one line: "|" between them and "<GOAL>" for the goal.
std::string shown(const std::vector<CommentaryChunk>& chunks) {
  std::string line;
  for (const CommentaryChunk& chunk : chunks) {
    if (&chunk != &chunks.front()) line += '|';
    line += chunk.goal ? "<GOAL>" : chunk.text;
  }
  return line;
}

class RTMatchScenarioFactoryTest : public ::testing::Test {
 protected:
  RTMatchScenarioFactoryTest() {
    testing::useShippedEnglishTexts(scoped);
    fs::create_directories(folder());
    for (const char* pack : Factory::kPacks)
      for (const char* kind : Factory::kKinds) write(Factory::toRegionFilename(pack, kind), fixtureFile(pack, kind));
  }
  ~RTMatchScenarioFactoryTest() override { Factory::closeFactory(); }

  fs::path folder() const { return scoped.root / "bundle" / "commentary"; }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(folder() / (name + ".txt"), std::ios::binary) << text;
  }
  void draws(std::initializer_list<std::uint32_t> values) {
    for (const std::uint32_t value : values) scoped.random->push(value);
  }

  FootyPlayer* man(FootyRole role, const std::string& name) {
    people.push_back(std::make_unique<FootyPlayer>());
    people.back()->setFootyRole(role);
    people.back()->setName("", name);
    return people.back().get();
  }
  // One keeper, four defenders, four midfielders and two attackers.
  Squad pitch() {
    return {man(kRoleGK, "Keeper"), man(kRoleDL, "Def1"), man(kRoleDC, "Def2"), man(kRoleDC, "Def3"),
            man(kRoleDR, "Def4"),   man(kRoleML, "Mid1"), man(kRoleMC, "Mid2"), man(kRoleMC, "Mid3"),
            man(kRoleMR, "Mid4"),   man(kRoleAT, "Att1"), man(kRoleAT, "Att2")};
  }

  testing::ScopedPlatform scoped;
  std::vector<std::unique_ptr<FootyPlayer>> people;
  Team home{0, "Home FC", {}, -1};
  Team away{1, "Away FC", {}, -1};
};

constexpr const char* kAllMarkers = "<PLAYER1>/<PLAYER2>/<TEAM1>/<TEAM2>/<G1>/<D1>/<D2>/<M1>/<M2>/<A1>";

TEST_F(RTMatchScenarioFactoryTest, LinesAreTrimmedAndCommentsAndBlanksSkipped) {
  write("Sample",
        "\xEF\xBB\xBF# heading\r\n  first|<GOAL>|line  \r\n\r\n   # indented comment\n\t\nsecond\xC2\xA0\nlast");
  EXPECT_EQ(Factory::readFileEntries("Sample"), (std::vector<std::string>{"first|<GOAL>|line", "second", "last"}));
}

TEST_F(RTMatchScenarioFactoryTest, EveryPackIsLoadedKindByKind) {
  const Factory& factory = Factory::sharedInstance();
  EXPECT_EQ(&Factory::sharedInstance(), &factory);
  EXPECT_EQ(factory.scenariosGER().at("Miss_Pen"),
            (std::vector<std::string>{"GER-Miss_Pen-0 <PLAYER1>", "GER-Miss_Pen-1 <PLAYER1>"}));
  EXPECT_EQ(factory.scenariosPOR().at("Goal_A").size(), 2u);
  EXPECT_EQ(factory.scenariosENG().size(), 16u);
  EXPECT_EQ(factory.scenariosESP().size(), 16u);
  EXPECT_EQ(factory.scenariosFRA().at("Sub")[1], "FRA-Sub-1 <PLAYER1>");
}

// French, Spanish, Portuguese and German have their own commentary; the
// other languages hear the English one.
TEST_F(RTMatchScenarioFactoryTest, TheGameLanguageChoosesThePack) {
  const Factory& factory = Factory::sharedInstance();
  const std::map<GameLanguage, std::string> expected = {
      {GameLanguage::English, "ENG"},    {GameLanguage::French, "FRA"},  {GameLanguage::Spanish, "ESP"},
      {GameLanguage::Portuguese, "POR"}, {GameLanguage::German, "GER"},  {GameLanguage::Russian, "ENG"},
      {GameLanguage::Japanese, "ENG"},   {GameLanguage::Turkish, "ENG"}, {GameLanguage::Italian, "ENG"},
      {GameLanguage::Korean, "ENG"}};
  FootyPlayer* booked = man(kRoleDC, "Hacker");
  const RTMatchEvent card(booked, RTMatchEvent::kYellowCard, 30, &home, &away, nullptr);
  for (const auto& [language, pack] : expected) {
    GameOptions::setLangauge(language);
    draws({0});
    EXPECT_EQ(shown(factory.getScenarioForEvent(card, {booked}, true)), pack + "-YellowCard-0 Hacker")
        << static_cast<int>(language);
  }
}

// Each live type reads its kind; open play by the scorer's line; a miss is
// the goal line up to "<GOAL>" and the miss line of the same index.
TEST_F(RTMatchScenarioFactoryTest, EachEventReadsItsKind) {
  const Factory& factory = Factory::sharedInstance();
  struct Case {
    std::uint32_t type;
    FootyRole role;
    std::uint32_t draw;
    std::string text;
  } cases[] = {
      {RTMatchEvent::kChanceGoal, kRoleGK, 0, "ENG-Goal_G-0 Shooter|<GOAL>|in"},
      {RTMatchEvent::kChanceGoal, kRoleDR, 1, "ENG-Goal_D-1 Shooter.<GOAL>|in"},
      {RTMatchEvent::kChanceGoal, kRoleML, 0, "ENG-Goal_M-0 Shooter|<GOAL>|in"},
      {RTMatchEvent::kChanceGoal, kRoleAT, 0, "ENG-Goal_A-0 Shooter|<GOAL>|in"},
      {RTMatchEvent::kChanceMiss, kRoleMC, 0, "ENG-Goal_M-0 Shooter|ENG-Miss_M-0 Shooter"},
      {RTMatchEvent::kChanceMiss, kRoleMR, 1, "ENG-Goal_M-1 Shooter.ENG-Miss_M-1 Shooter"},
      {RTMatchEvent::kPenGoal, kRoleAT, 0, "ENG-Goal_Pen-0 Shooter|<GOAL>|in"},
      {RTMatchEvent::kPenMiss, kRoleAT, 1, "ENG-Goal_Pen-1 Shooter.ENG-Miss_Pen-1 Shooter"},
      {RTMatchEvent::kFreeKickGoal, kRoleMC, 0, "ENG-Goal_FreeKick-0 Shooter|<GOAL>|in"},
      {RTMatchEvent::kFreeKickMiss, kRoleMC, 0, "ENG-Goal_FreeKick-0 Shooter|ENG-Miss_FreeKick-0 Shooter"},
      {RTMatchEvent::kRedCard, kRoleDC, 1, "ENG-RedCard-1 Shooter"},
      {RTMatchEvent::kInjury, kRoleDC, 0, "ENG-Injury-0 Shooter"},
      {RTMatchEvent::kSub, kRoleDC, 0, "ENG-Sub-0 Shooter"},
  };
  for (const Case& c : cases) {
    FootyPlayer* shooter = man(c.role, "Shooter");
    draws({c.draw});
    EXPECT_EQ(shown(factory.getScenarioForEvent(RTMatchEvent(shooter, c.type, 10, &home, &away, nullptr), {shooter}, true)),
              c.text)
        << c.type;
  }
  EXPECT_EQ(scoped.random->remaining(), 0u);

  // The end of a half is the language's text, with nothing picked.
  const RTMatchEvent halfEnd(nullptr, RTMatchEvent::kHalfEnd, 45, nullptr, nullptr, nullptr);
  EXPECT_EQ(shown(factory.getScenarioForEvent(halfEnd, {}, true)), "Half time");
  EXPECT_EQ(shown(factory.getScenarioForEvent(halfEnd, {}, false)), "Full time");
  EXPECT_EQ(scoped.random->drawCount(), static_cast<std::uint64_t>(std::size(cases)));

  // A language whose half-end text has lines shows them one by one.
  const fs::path french = scoped.root / "bundle" / "fr.lproj";
  fs::create_directories(french);
  std::ofstream(french / "Localizable.strings") << "\"Match_HalfTime\" = \"Mi-temps|On souffle\";\n";
  LanguageHelper::setLanguage(GameLanguage::French);
  const std::vector<CommentaryChunk> lines = factory.getScenarioForEvent(halfEnd, {}, true);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "Mi-temps");
  EXPECT_EQ(lines[1].text, "On souffle");
  LanguageHelper::setLanguage(GameLanguage::English);
}

TEST_F(RTMatchScenarioFactoryTest, AMissContinuesTheGoalLineWhereTheBallWouldGoIn) {
  EXPECT_EQ(Factory::convertToMiss("He shoots!|<GOAL>|Scores!", "Wide!|Unlucky."), "He shoots!|Wide!|Unlucky.");
  EXPECT_EQ(Factory::convertToMiss("He shoots<GOAL>|Scores!", "... and misses"), "He shoots... and misses");
  EXPECT_EQ(Factory::convertToMiss("A|<GOAL>|B|<GOAL>", "C"), "A|C");
}

// Team-mates fill their markers by line when the line is deep enough, else
// at random from everyone else on the pitch; a missing man coming on
// leaves his marker as it is.
TEST_F(RTMatchScenarioFactoryTest, MarkersAreFilledByLineOrAtRandom) {
  const Squad squad = pitch();
  FootyPlayer* shooter = squad[9];
  const RTMatchEvent miss(shooter, RTMatchEvent::kChanceMiss, 20, &home, &away, nullptr);
  // Team-mates in order: Keeper, Def1-4, Mid1-4, Att2. G1 draws index 6
  // (Mid2), A1 index 9 (Att2); the lines of three or more fill D1, D2, M1, M2.
  draws({6, 9});
  EXPECT_EQ(shown(Factory::injectPlayers(miss, kAllMarkers, shooter, nullptr, &home, &away, squad)),
            "Att1/<PLAYER2>/Home FC/Away FC/Mid2/Def1/Def2/Mid1/Mid2/Att2");
  EXPECT_EQ(scoped.random->remaining(), 0u);

  // A thin side: every team-mate marker is drawn; a substitution names both men.
  const Squad thin = {squad[0], squad[1], squad[2], squad[9]};
  FootyPlayer* comingOn = man(kRoleMC, "Fresh");
  const RTMatchEvent sub(squad[1], RTMatchEvent::kSub, 60, &home, &away, nullptr);
  // Team-mates: Keeper, Def2, Att1. No line holds two, so G1, D1, D2, M1,
  // M2 and A1 each draw from them, in that order.
  draws({0, 1, 2, 0, 1, 2});
  EXPECT_EQ(shown(Factory::injectPlayers(sub, kAllMarkers, squad[1], comingOn, &home, &away, thin)),
            "Def1/Fresh/Home FC/Away FC/Keeper/Def2/Att1/Keeper/Def2/Att1");
}

// The scenario's last team-mate marker names the man who set the goal up.
TEST_F(RTMatchScenarioFactoryTest, TheLastTeamMateMarkerNamesTheAssister) {
  const Squad squad = pitch();
  FootyPlayer* scorer = squad[9];
  struct Case {
    std::string scenario;
    FootyPlayer* assist;
    std::string text;
  } cases[] = {
      // The man who was D1 set it up: he moves to D2, the old D2 to D1.
      {"<D1> and <D2> combine|<PLAYER1>|<GOAL>|<TEAM1> lead", squad[1],
       "Def2 and Def1 combine|Att1|<GOAL>|Home FC lead"},
      {"<M2> to <M1>|<GOAL>", squad[6], "Mid1 to Mid2|<GOAL>"},
      {"<D2> finds <A1>|<GOAL>", squad[10], "Def2 finds Att2|<GOAL>"},
      {"<G1> long ball|<GOAL>", squad[3], "Def3 long ball|<GOAL>"},
      // No team-mate marker: the assister goes unnamed.
      {"<PLAYER1> alone|<GOAL>", squad[5], "Att1 alone|<GOAL>"},
  };
  for (const Case& c : cases) {
    const RTMatchEvent goal(scorer, RTMatchEvent::kChanceGoal, 20, &home, &away, c.assist);
    draws({0, 0});  // G1 and A1: at random, the keeper
    testing::ConsoleLog log;
    EXPECT_EQ(shown(Factory::injectPlayers(goal, c.scenario, scorer, nullptr, &home, &away, squad)), c.text);
    EXPECT_TRUE(log.lines.empty()) << c.scenario;
  }

  // A penalty names no assister even when one is set.
  const RTMatchEvent penalty(scorer, RTMatchEvent::kPenGoal, 20, &home, &away, squad[5]);
  draws({0, 0});
  EXPECT_EQ(shown(Factory::injectPlayers(penalty, "<M1>|<GOAL>", scorer, nullptr, &home, &away, squad)), "Mid1|<GOAL>");
}

TEST_F(RTMatchScenarioFactoryTest, AnUnknownMarkerIsReportedAndNamesNobody) {
  EXPECT_EQ(Factory::getAssistPosition("<PLAYER1> to <M1>, <D2> clears|<GOAL>|<TEAM1> <TEAM2>"), "<D2>");
  EXPECT_EQ(Factory::getAssistPosition("<PLAYER1>|<GOAL>"), "");

  const Squad squad = pitch();
  const RTMatchEvent goal(squad[9], RTMatchEvent::kChanceGoal, 20, &home, &away, squad[6]);
  draws({0, 0});
  testing::ConsoleLog log;
  EXPECT_EQ(shown(Factory::injectPlayers(goal, "<M1> to <X9>|<GOAL>", squad[9], nullptr, &home, &away, squad)),
            "Mid1 to <X9>|<GOAL>");
  EXPECT_EQ(log.lines, (std::vector<std::string>{"ERROR: getAssistPosition = <M1> to <X9>|<GOAL>",
                                                 "ERROR: getAssistPosition = <X9> - <M1> to <X9>|<GOAL>"}));
}

// A club name is typed by the player: it must never split the commentary
// into chunks, score, or pass for a marker, and it is shown as typed.
TEST_F(RTMatchScenarioFactoryTest, NamesCannotAddChunksOrMarkers) {
  Team odd{2, "a|<GOAL>|b", {}, -1};
  Team marker{3, "<G1> <TEAM1>", {}, -1};
  FootyPlayer* scorer = man(kRoleAT, "<PLAYER2>|x");
  const RTMatchEvent goal(scorer, RTMatchEvent::kPenGoal, 20, &odd, &marker, nullptr);
  const auto chunks = Factory::injectPlayers(goal, "<TEAM1> attack|<PLAYER1>|<GOAL>|<TEAM2> <G1>", scorer, nullptr,
                                             &odd, &marker, {scorer});
  ASSERT_EQ(chunks.size(), 4u);
  EXPECT_EQ(chunks[0], (CommentaryChunk{"a|<GOAL>|b attack", false}));
  EXPECT_EQ(chunks[1], (CommentaryChunk{"<PLAYER2>|x", false}));
  EXPECT_TRUE(chunks[2].goal);
  // Nobody else is on the pitch, so "<G1>" keeps its marker text.
  EXPECT_EQ(chunks[3], (CommentaryChunk{"<G1> <TEAM1> <G1>", false}));
}

TEST_F(RTMatchScenarioFactoryTest, TheShippedCommentaryLoadsAndPassesTheFormatChecks) {
  fs::remove_all(folder());
  fs::copy(platform::Paths::fromEnvironment().bundleRoot / "commentary", folder());
  const Factory& factory = Factory::sharedInstance();
  EXPECT_FALSE(factory.scenariosGER().at("Goal_A").empty());
  // The developer checks end the program on a failure, so they run apart.
  EXPECT_EXIT(
      {
        for (const auto* pack : {&factory.scenariosENG(), &factory.scenariosESP(), &factory.scenariosFRA(),
                                 &factory.scenariosPOR(), &factory.scenariosGER()}) {
          Factory::validate(*pack);
          Factory::validateMisses(*pack);
        }
        std::exit(3);
      },
      ::testing::ExitedWithCode(3), "Misses validated: Goal_FreeKick - Miss_FreeKick");
}

TEST_F(RTMatchScenarioFactoryTest, TheDeveloperChecksStopAtAFormatFault) {
  const Factory::ScenarioPack stray = {{"Sub", {"<PLAYER1> <3 <TEAM1>"}}};
  EXPECT_EXIT(Factory::validate(stray), ::testing::ExitedWithCode(0), "Scenario contains < :<PLAYER1> <3 <TEAM1>");
  const Factory::ScenarioPack uneven = {{"Goal_M", {"a|<GOAL>", "b|<GOAL>"}}, {"Miss_M", {"c"}}};
  EXPECT_EXIT(Factory::validateMiss(uneven, "Goal_M", "Miss_M"), ::testing::ExitedWithCode(0),
              "Rows count don't match Goal_M - Miss_M");
  const Factory::ScenarioPack noGoal = {{"Goal_M", {"a|<GOAL>", "b"}}, {"Miss_M", {"c", "d"}}};
  EXPECT_EXIT(Factory::validateMiss(noGoal, "Goal_M", "Miss_M"), ::testing::ExitedWithCode(0),
              "Needs to include <GOAL> - b");
}

// Broken commentary ends the game when it is read, before a match can
// stumble on it halfway, naming the file at fault.
TEST_F(RTMatchScenarioFactoryTest, BrokenFilesEndTheGameWhenRead) {
  struct Case {
    const char* what;
    std::string file;
    std::string text;  // none: the file is removed
    std::string line;
  } cases[] = {
      {"missing", "POR_Injury", "", "Empty Scenarion file: POR_Injury"},
      {"empty", "ENG_Goal_G", "-", "Empty Scenarion file: ENG_Goal_G"},
      {"comments only", "GER_Sub", "# nothing yet\n\n", "Empty Scenarion file: GER_Sub"},
      {"a miss short", "FRA_Miss_D", "only one\n", "Rows count don't match FRA_Goal_D - FRA_Miss_D"},
      {"a goal without the goal", "ESP_Goal_Pen", "a|<GOAL>|b\nno goal here\n",
       "Needs to include <GOAL> - ESP_Goal_Pen: no goal here"},
  };
  for (const Case& c : cases) {
    if (c.text.empty()) {
      fs::remove(folder() / (c.file + ".txt"));
    } else {
      write(c.file, c.text == "-" ? "" : c.text);
    }
    EXPECT_EXIT(Factory::sharedInstance(), ::testing::ExitedWithCode(1), c.line) << c.what;
    write(c.file, fixtureFile(c.file.substr(0, 3), c.file.substr(4)));
  }
}

}  // namespace
}  // namespace kelvray
