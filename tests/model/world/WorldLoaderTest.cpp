/*
 * Drives the world loader from small text files written below a temporary documents root and
 * checks the game data it hands back. Helpers build single T, M and P lines, `league` writes club
 * files plus the comma list that names them, and a load then walks regions, leagues and clubs in
 * that order. The tests go from single reads, through squad trimming on its own, to full loads,
 * and end with corrupt input that stops the process. The fixture leans on process-wide singletons,
 * which it resets after each test so that one test's state does not reach the next.
 */
#include <gtest/gtest.h>

#include "support/ConsoleLog.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/RemoteSwitches.h"
#include "model/world/CountryFactory.h"
#include "model/world/GameDataLoader.h"
#include "model/world/LoadedGameData.h"
#include "model/world/NameBuilder.h"
#include "platform/Console.h"
#include "support/NameLists.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

// randomFloat(2.9, 3.9) lands on 2.9 and 3.4 with these draws.
constexpr std::uint32_t kDrawLow = 0;
// A draw is spread over the full 32-bit range, so 0x80000000 is half of it: 2.9 + 0.5 * (3.9 -
// 2.9) = 3.4. A draw of 0 gives the bottom of the range.
constexpr std::uint32_t kDrawHalf = 0x80000000u;

using testing::ConsoleLog;

// Builds a club line of seven fields. The country field is the filler XXX, so a test that sees a
// real code knows it came from the region and not from this line. Nothing is escaped here or in
// the next two helpers: a semicolon inside an argument would shift the later fields.
std::string club(const std::string& name, const std::string& logo = "Logos/LogoRed.png",
                 const std::string& colour = "FF0000") {
  return "T;" + name + ";" + name + " Park;21000;XXX;" + logo + ";" + colour + "\n";
}
// Age and role are fixed. A club file needs this line, since a full load ends the process when a
// club has no manager.
std::string manager(const std::string& surname = "Boss", const std::string& rep = "50.0",
                    const std::string& country = "ENG") {
  return "M;Alan;" + surname + ";52;MG;" + rep + ";" + country + "\n";
}
// Reputation is passed as text, so values such as "1.5" or "2.99" reach the file exactly as the
// test spells them.
std::string player(const std::string& surname, const std::string& role = "MC", const std::string& rep = "50.0",
                   const std::string& country = "ENG") {
  return "P;Tom;" + surname + ";27;" + role + ";" + rep + ";" + country + "\n";
}

// A world of region folders written into the test's documents root, as the
// extracted region archives lay it out.
class WorldLoaderTest : public ::testing::Test {
 protected:
  // The member `scoped` is built before this body runs, so the country table loads with the test
  // platform in place. A full load turns region folder names into countries and needs the table
  // filled first.
  WorldLoaderTest() { CountryFactory::sharedInstance().preLoad(); }
  // This body runs before `scoped` is destroyed, so the singletons are closed while the test
  // platform still stands. The switches are restored because a test changes the real-names switch,
  // which would otherwise carry over into the next one.
  ~WorldLoaderTest() override {
    RemoteSwitches::sharedInstance().restoreDefaults();
    NameBuilder::closeHandler();
    CountryFactory::closeFactory();
  }

  // `relative` may start with "..", which the corrupt-data cases use to put a file beside the
  // root.
  void write(const std::string& relative, const std::string& text) {
    const std::filesystem::path path = GameDataLoader::getRootFolder() / relative;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps mixed line ends exactly as given. The stream is a temporary, so it is
    // flushed and closed at the end of this statement, before a loader opens the file.
    std::ofstream(path, std::ios::binary) << text;
  }
  // A league file listing the given team files, each written with its text.
  void league(const std::string& leagueFile, const std::vector<std::pair<std::string, std::string>>& teams) {
    std::string list;
    for (const auto& [file, text] : teams) {
      write(file, text);
      // The comma goes in front of each file but the first, and no line break follows the last:
      // the loader trims nothing, so a break would become part of the last path.
      list += (list.empty() ? "" : ",") + file;
    }
    write(leagueFile, list);
  }

  testing::ScopedPlatform scoped;
};

// ---- Reading the files ----

TEST_F(WorldLoaderTest, ATeamFileGivesTheClubItsManagerAndItsPlayersInLineOrder) {
  // Every kind of line end, "C" and unknown lines, and a first "T" and "M"
  // that later lines replace.
  write("England/Teams/hartwell.txt",
        "T;Old Name;Old Park;1;ENG;x.png;000000\r\n"
        "T;Hartwell Rovers;Millgate Park;32000;ENG;Logos/LogoRedWhite.png;FF1515\r\n"
        "M;Old;Boss;40;MG;10;ENG\n"
        "M;Alan;Pritchard;52;MG;71.5;ENG\n"
        "C;a comment line\n"
        "\n"
        "P;Tom;Ashby;27;GK;68.0;ENG\u2028"
        "X;anything;else\n"
        "P;Jürgen;Klein;19;AT;120;GER\r"
        "P;Ian;Odd;22;ZZ;40;SCO;extra field");
  // T and M come twice, so the later line must win: capacity reads 32000 and not 1, reputation
  // 71.5 and not 10. Lines end in \r\n, \n, \r or U+2028, and the last has no end at all;
  // overlooking one of the ends between players would join two lines and spoil the count of three.
  const TeamLoader team = GameDataLoader::getTeam("England/Teams/hartwell.txt", true);

  EXPECT_TRUE(team.valid());
  EXPECT_EQ(team.fileName(), "England/Teams/hartwell.txt");
  EXPECT_EQ(team.regionName(), "England");
  EXPECT_EQ(team.name(), "Hartwell Rovers");
  EXPECT_EQ(team.stadium(), "Millgate Park");
  EXPECT_EQ(team.stadiumCapacity(), 32000);
  EXPECT_EQ(team.countryCode(), "ENG");
  // The folder in front of the logo is dropped on reading. The change from Logo to Badge belongs
  // to the full load, so the name still says Logo here.
  EXPECT_EQ(team.logoPath(), "LogoRedWhite.png");
  EXPECT_EQ(team.foreColour(), "FF1515");

  // ASSERT ends the test on a null manager, which the calls below would dereference; the player
  // count is asserted for the same reason, before the vector is indexed.
  ASSERT_NE(team.manager(), nullptr);
  EXPECT_EQ(team.manager()->getName(), "Alan Pritchard");
  EXPECT_EQ(team.manager()->age(), 52);
  EXPECT_FLOAT_EQ(team.manager()->getReputation(), 71.5f);
  EXPECT_EQ(team.manager()->role(), kRoleMG);

  ASSERT_EQ(team.players().size(), 3u);
  const auto& tom = *team.players()[0];
  EXPECT_EQ(tom.getName(), "Tom Ashby");
  EXPECT_EQ(tom.age(), 27);
  EXPECT_EQ(tom.role(), kRoleGK);
  EXPECT_FLOAT_EQ(tom.getReputation(), 68.0f);
  EXPECT_EQ(tom.countryCode(), "ENG");
  EXPECT_EQ(team.players()[1]->getName(), "Jürgen Klein");
  EXPECT_EQ(team.players()[1]->role(), kRoleAT);
  EXPECT_FLOAT_EQ(team.players()[1]->getReputation(), 99.0f) << "capped";
  // Ian's line also has an eighth field. A surplus field is ignored, whereas a line with too few
  // ends a full load.
  EXPECT_EQ(team.players()[2]->role(), kRoleGK) << "an unknown role code reads as a keeper";
  EXPECT_EQ(team.players()[2]->uuid(), -1) << "nobody is numbered before the world is";
}

// At this level a missing file is no error: the result is an empty club and `valid` tells. A full
// load turns the same state into a fatal missing-manager error.
TEST_F(WorldLoaderTest, AMissingTeamFileGivesAClubWithNoNameAndNoManager) {
  const TeamLoader team = GameDataLoader::getTeam("England/Teams/missing.txt", true);
  EXPECT_FALSE(team.valid());
  EXPECT_EQ(team.name(), "");
  EXPECT_EQ(team.manager(), nullptr);
  EXPECT_TRUE(team.players().empty());
}

TEST_F(WorldLoaderTest, RegionsAndLeaguesAreListedByNameAndLeagueFilesSplitOnlyOnCommas) {
  // B is written before A, so the expected order A, B shows that league names are sorted. Team
  // files inside a league keep their listed order instead: z stays before a.
  write("England/Leagues/B Second.tms", "England/Teams/z.txt,England/Teams/a.txt");
  write("England/Leagues/A First.tms", "England/Teams/c.txt");
  // The .tms ending is what makes a file a league, so this one must not appear in the list.
  write("England/Leagues/readme.txt", "not a league");
  write("Wales/Leagues/Cymru.tms", " Wales/Teams/x.txt , Wales/Teams/y.txt\n");
  write("stray.txt", "a file beside the regions is no region");

  EXPECT_EQ(GameDataLoader::getRegionNames(), (std::vector<std::string>{"England", "Wales"}));
  const RegionLoader region = GameDataLoader::getRegion("England");
  EXPECT_EQ(region.name, "England");
  EXPECT_EQ(region.leagueFilenames,
            (std::vector<std::string>{"England/Leagues/A First.tms", "England/Leagues/B Second.tms"}));

  const auto leagues = GameDataLoader::getLeaguesForRegion("England");
  ASSERT_EQ(leagues.size(), 2u);
  EXPECT_EQ(leagues[1].fileName, "England/Leagues/B Second.tms");
  // Name and logo both come from the league file's name without its ending. The logo path is given
  // although no such picture was written.
  EXPECT_EQ(leagues[1].name, "B Second");
  EXPECT_EQ(leagues[1].logoPath, "England/Logos/B Second.png");
  EXPECT_EQ(leagues[1].teamFilenames, (std::vector<std::string>{"England/Teams/z.txt", "England/Teams/a.txt"}));
  // Nothing is trimmed: blanks and a final line break stay part of the paths.
  EXPECT_EQ(GameDataLoader::getLeague("Wales/Leagues/Cymru.tms").teamFilenames,
            (std::vector<std::string>{" Wales/Teams/x.txt ", " Wales/Teams/y.txt\n"}));
}

// In "../../x/Club" the two leading dots become "__" and each slash becomes "_". The second pair
// of dots is not at the front, so it stays, which gives "___.._x_Club".
TEST_F(WorldLoaderTest, LogoPathsLieInTheRegionsLogoFolderAndAClubNameCannotLeaveIt) {
  const auto logos = GameDataLoader::getRootFolder() / "England" / "Logos";
  EXPECT_EQ(GameDataLoader::getPathForRegionLogos("England"), logos);
  EXPECT_EQ(GameDataLoader::getRegionLogo("England"), logos / "Region.png");
  EXPECT_EQ(GameDataLoader::getRegionCupLogo("England"), logos / "Cup.png");
  EXPECT_EQ(GameDataLoader::getRegionLeagueLogo("England", "Premier"), logos / "Premier.png");
  EXPECT_EQ(GameDataLoader::getTeamLogo("England", "Hartwell Rovers"), logos / "Hartwell Rovers.png");
  // A typed name is made safe: its separators and leading dots cannot step
  // out of the folder.
  EXPECT_EQ(GameDataLoader::getTeamLogo("England", "../../x/Club"), logos / "___.._x_Club.png");
  EXPECT_EQ(GameDataLoader::getGenericLogo("Ball"),
            scoped.root / "home" / "GameData" / "Generic" / "Logos" / "Ball.png");
}

// ---- Squad trimming ----

TEST(SquadTrimTest, BigSquadsShedPlayersWellBelowTheMeanOfTheBestOfEachPosition) {
  struct Entry {
    FootyRole role;
    float reputation;
  };
  // `squad` in squad order; `shed` the indexes dropped, in squad order.
  struct Case {
    const char* what;
    std::vector<Entry> squad;
    std::vector<std::size_t> shed;
  };
  // Twenty players fitting the per-position limits, all rated `rep`.
  const auto fullFirstTeam = [](float rep) {
    std::vector<Entry> squad;
    // 3 + 2 + 4 + 2 + 2 + 4 + 2 + 1 = 20, the largest squad that is left alone; with one player
    // more the trimming rule applies. As these players fit the limits, their shared rating sets
    // the mean.
    const std::pair<FootyRole, int> roles[] = {{kRoleGK, 3}, {kRoleDL, 2}, {kRoleDC, 4}, {kRoleDR, 2},
                                               {kRoleML, 2}, {kRoleMC, 4}, {kRoleMR, 2}, {kRoleAT, 1}};
    for (const auto& [role, count] : roles)
      for (int i = 0; i < count; ++i) squad.push_back({role, rep});
    return squad;
  };
  // Players in `front` push the base squad's indexes up by their number, which `shed` has to allow
  // for. `first` is taken by value, so the caller's list is not changed.
  const auto with = [](std::vector<Entry> first, std::vector<Entry> front, std::vector<Entry> back) {
    first.insert(first.begin(), front.begin(), front.end());
    first.insert(first.end(), back.begin(), back.end());
    return first;
  };

  // The best of each position, up to its limit, give a mean; three quarters of it, cut to a whole
  // number, is the threshold, and those beyond the limit who rate at or below it go. Mean 60 gives
  // 45, so 45 goes and 45.5 stays. In the long case the front players are 0 and 1, the base squad
  // is 2 to 21 and the rest start at 22: index 29 is the forward at 44.9 and 31 the keeper at 30,
  // while the keeper at 45.1, index 30, stays.
  const Case cases[] = {
      {"twenty players keep everyone, however poor", with(fullFirstTeam(60), {}, {}), {}},
      {"twenty poor keepers keep everyone", std::vector<Entry>(20, Entry{kRoleGK, 1}), {}},
      // The fourth keeper comes first in the squad: the best three are kept
      // by rating, not by order. Mean 60, threshold 45.
      {"a fourth keeper at the threshold goes", with(fullFirstTeam(60), {{kRoleGK, 45}}, {}), {0}},
      {"a fourth keeper above the threshold stays", with(fullFirstTeam(60), {{kRoleGK, 45.5f}}, {}), {}},
      // Thirty players; everyone beyond the limits of his position and rated
      // 45 or less goes.
      {"thirty players, the kept ones averaging 60",
       with(fullFirstTeam(60), {{kRoleDC, 20}, {kRoleGK, 45}},
            {{kRoleDC, 60}, {kRoleMC, 60}, {kRoleMC, 50}, {kRoleAT, 60}, {kRoleAT, 60}, {kRoleAT, 60}, {kRoleAT, 60},
             {kRoleAT, 44.9f}, {kRoleGK, 45.1f}, {kRoleGK, 30}}),
       {0, 1, 29, 31}},
      // Mean 59.9: three quarters is 44.925, cut to 44.
      {"the threshold is cut to a whole number",
       with(fullFirstTeam(59.9f), {{kRoleGK, 44.5f}}, {{kRoleGK, 44}}), {21}},
  };
  for (const Case& c : cases) {
    // The squad owns the players, and `expected` holds plain pointers to them, so the squad must
    // outlive the comparison.
    LoadedGameData::Players squad;
    for (const Entry& entry : c.squad) {
      auto person = std::make_unique<FootyPlayer>();
      person->setFootyRole(entry.role);
      person->setReputation(entry.reputation);
      squad.push_back(std::move(person));
    }
    std::vector<const FootyPlayer*> expected;
    for (const std::size_t index : c.shed) expected.push_back(squad[index].get());
    // Pointers are compared, so the very same people must come back in squad order, not just equal
    // ratings. In the last case 59.9 * 0.75 = 44.925 is cut to 44: the keeper at 44.5 stays, and
    // the one at 44 goes, at index 21 behind one front player and twenty others.
    EXPECT_EQ(LoadedGameData::getPoorPlayersForTeam(squad), expected) << c.what;
  }
}

// ---- Loading a world ----

TEST_F(WorldLoaderTest, PlayersNationalitiesAndLowReputationsAreMendedButManagersKeepTheirs) {
  // Seven players are too few for trimming, so the weak ones survive to be mended.
  league("England/Leagues/Premier.tms",
         {{"England/Teams/a.txt", club("Hartwell") + manager("Low", "1.5") +
                                      player("Gbr1", "MC", "50", "GBR") + player("Gbr2", "MC", "50", "GBR") +
                                      player("Gbr3", "MC", "50", "GBR") + player("Swiss", "MC", "50", "SWI") +
                                      player("Weak", "MC", "1.5", "FRA") + player("Weaker", "MC", "2.99", "FRA") +
                                      player("Three", "MC", "3", "SUI")}});
  // The draws are used up in this order: 0, 1 and 5 choose SCO, ENG and WAL for the three GBR
  // players, then the low and the half draw replace 1.5 by 2.9 and 2.99 by 3.4. SWI turns into SUI
  // without a draw.
  for (const std::uint32_t draw : {0u, 1u, 5u, kDrawLow, kDrawHalf}) scoped.random->push(draw);

  const LoadedGameData world = GameDataLoader::loadFromFileSystem(true);

  EXPECT_EQ(scoped.random->remaining(), 0u) << "one draw per British player and per lifted reputation";
  ASSERT_EQ(world.allPlayers().size(), 7u);
  const auto country = [&](std::size_t i) { return world.allPlayers()[i]->countryCode(); };
  const auto rep = [&](std::size_t i) { return world.allPlayers()[i]->getReputation(); };
  EXPECT_EQ(country(0), "SCO");
  EXPECT_EQ(country(1), "ENG");
  EXPECT_EQ(country(2), "WAL");
  EXPECT_EQ(country(3), "SUI");
  EXPECT_EQ(country(4), "FRA");
  EXPECT_FLOAT_EQ(rep(4), 2.9f);
  // A reputation below 3 is replaced by a fresh value, not raised by a step, so a player who just
  // missed 3 can end above one who has exactly 3.
  EXPECT_FLOAT_EQ(rep(5), 3.4f);
  EXPECT_FLOAT_EQ(rep(6), 3.0f) << "3 itself is not lifted";
  // The manager's 1.5 is as low as the first weak player's, yet it stays and takes no draw.
  EXPECT_FLOAT_EQ(world.allManagers()[0]->getReputation(), 1.5f);
}

TEST_F(WorldLoaderTest, LogoNamesBecomeBadgesAndColoursAreReadAsHexadecimal) {
  // The folder goes first, then "blue.png" at the very end becomes "Blue.png", then each "Logo"
  // becomes "Badge": "LogoLogoblue.png" passes through "LogoLogoBlue.png" to "BadgeBadgeBlue.png".
  // A name ending in ".old" does not end in "blue.png" and is left alone. A colour is read as far
  // as its hexadecimal digits go, with or without 0x: "12GG" gives 0x12, and "not hex", which
  // starts with no digit, gives 0.
  struct Case {
    const char* logo;
    const char* expectedLogo;
    const char* colour;
    int expectedColour;
  } cases[] = {
      {"images/clubblue.png", "clubBlue.png", "FF0000", 0xFF0000},
      {"ClubLogo.png", "ClubBadge.png", "00ff7f", 0x00FF7F},
      {"Logos/LogoRedWhite.png", "BadgeRedWhite.png", "not hex", 0},
      {"LogoLogoblue.png", "BadgeBadgeBlue.png", "", 0},
      {"Blue.png", "Blue.png", "12GG", 0x12},
      {"blue.png.old", "blue.png.old", "0x0000FF", 0x0000FF},
  };
  std::vector<std::pair<std::string, std::string>> teams;
  for (const Case& c : cases) {
    // The size before the append is this case's index, so Club0 holds the first case and the log
    // checks below can name clubs by number.
    const std::string name = "Club" + std::to_string(teams.size());
    teams.emplace_back("England/Teams/" + name + ".txt", club(name, c.logo, c.colour) + manager());
  }
  league("England/Leagues/Premier.tms", teams);
  // Has to exist before the load, whose printed lines are checked at the end.
  ConsoleLog log;

  const LoadedGameData world = GameDataLoader::loadFromFileSystem(true);

  ASSERT_EQ(world.allTeams().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(world.allTeams()[i]->logoFilename(), cases[i].expectedLogo) << cases[i].logo;
    EXPECT_EQ(world.allTeams()[i]->foreColour(), cases[i].expectedColour) << cases[i].colour;
  }
  // The log shows the step in between: the folder is gone and blue is corrected, but Logo has not
  // yet become Badge.
  EXPECT_TRUE(log.contains("Logo Replace for Club0 - clubblue.png -> clubBlue.png"));
  EXPECT_TRUE(log.contains("Logo Replace for Club3 - LogoLogoblue.png -> LogoLogoBlue.png"));
}

TEST_F(WorldLoaderTest, ClubsManagersAndPlayersAreNumberedInRegionLeagueAndFileOrder) {
  // Two regions of 40 and 20 clubs; Scotland written first, England read
  // first. Club files are listed out of name order, and squads differ in size.
  const auto clubs = [](const std::string& region, int from, int count) {
    std::vector<std::pair<std::string, std::string>> teams;
    // Counting down puts the highest number first in the league file, so sorting the clubs by name
    // would give another result. Squad size is 1 + n % 3: club 18 gets 1 player, club 19 gets 2
    // and club 20 gets 3.
    for (int n = from + count - 1; n >= from; --n) {
      std::string text = club(region + std::to_string(n)) + manager("M" + std::to_string(n));
      for (int p = 0; p < 1 + n % 3; ++p) text += player("P" + std::to_string(n) + "_" + std::to_string(p));
      teams.emplace_back(region + "/Teams/" + std::to_string(n) + ".txt", text);
    }
    return teams;
  };
  league("Scotland/Leagues/Premiership.tms", clubs("Scotland", 0, 20));
  // Written ahead of the first league as well; the digit at the front of each name is what sorts 1
  // Premier before 2 Championship.
  league("England/Leagues/2 Championship.tms", clubs("England", 20, 20));
  league("England/Leagues/1 Premier.tms", clubs("England", 0, 20));
  ConsoleLog log;

  const LoadedGameData world = GameDataLoader::loadFromFileSystem(true);

  ASSERT_EQ(world.allTeams().size(), 60u);
  ASSERT_EQ(world.allManagers().size(), 60u);
  // Not reset between clubs: player numbers run on through the whole world, so a club's first
  // player follows the last player of the club before.
  int nextPlayer = 0;
  for (int i = 0; i < 60; ++i) {
    // Worked positions: 0 is England19, 19 is England0, 20 is England39, 39 is England20, 40 is
    // Scotland19 and 59 is Scotland0.
    const Team& team = *world.allTeams()[static_cast<std::size_t>(i)];
    // File order within each league: the highest club number first.
    const std::string expected = i < 40 ? "England" + std::to_string(i < 20 ? 19 - i : 59 - i)
                                        : "Scotland" + std::to_string(59 - i);
    EXPECT_EQ(team.name(), expected) << i;
    EXPECT_EQ(team.countryCode(), i < 40 ? "ENG" : "SCO") << "the region's country, not the club line's";
    EXPECT_EQ(team.uuid(), i);
    EXPECT_EQ(team.managerUUID(), i);
    EXPECT_EQ(world.allManagers()[static_cast<std::size_t>(i)]->uuid(), i);
    // Cuts off the region name, 7 letters for England and 8 for Scotland, to leave the number that
    // follows M in the surname.
    EXPECT_EQ(world.allManagers()[static_cast<std::size_t>(i)]->surname(), "M" + expected.substr(i < 40 ? 7 : 8));
    // A uuid doubles as the index into allPlayers. Later tests rely on this when they look players
    // up by number.
    for (const int uuid : team.playerUUIDs()) {
      EXPECT_EQ(uuid, nextPlayer++);
      EXPECT_EQ(world.allPlayers()[static_cast<std::size_t>(uuid)]->uuid(), uuid);
      EXPECT_EQ(world.allPlayers()[static_cast<std::size_t>(uuid)]->team(), nullptr) << "the world links them";
    }
  }
  // Catches players who are in the world but in no club's list, which the loop above would pass
  // over.
  EXPECT_EQ(static_cast<std::size_t>(nextPlayer), world.allPlayers().size());
  // The logged figure is one past the last club number, 59.
  EXPECT_TRUE(log.contains("Max Team UUID:60"));
}

TEST_F(WorldLoaderTest, BigSquadsAreTrimmedBeforeAnyoneIsNumbered) {
  // The weak keeper stands first and makes the squad 21 strong. Three better keepers fill the
  // limit, and his 40 lies below the threshold of 45 that a mean of 60 gives.
  std::string text = club("Hartwell") + manager() + player("Fourth", "GK", "40");
  const std::pair<const char*, int> roles[] = {{"GK", 3}, {"DL", 2}, {"DC", 4}, {"DR", 2},
                                               {"ML", 2}, {"MC", 4}, {"MR", 2}, {"AT", 1}};
  for (const auto& [role, count] : roles)
    for (int i = 0; i < count; ++i) text += player(std::string(role) + std::to_string(i), role, "60");
  league("England/Leagues/Premier.tms",
         {{"England/Teams/a.txt", text}, {"England/Teams/b.txt", club("Next") + manager() + player("Only")}});

  const LoadedGameData world = GameDataLoader::loadFromFileSystem(true);

  ASSERT_EQ(world.allPlayers().size(), 21u) << "the weak fourth keeper never enters the world";
  EXPECT_EQ(world.allPlayers()[0]->surname(), "GK0");
  EXPECT_EQ(world.allTeams()[0]->playerUUIDs().size(), 20u);
  // The first club's twenty players hold 0 to 19, so this one gets 20. Numbering before the
  // trimming would have given him 21 and left a gap at 0.
  EXPECT_EQ(world.allTeams()[1]->playerUUIDs(), std::vector<int>{20});
}

TEST_F(WorldLoaderTest, WithRealNamesOffEveryNameIsDisguisedOnce) {
  testing::writeNameLists(scoped.root);  // every supported code's surname is "<CODE>Sur"
  // The generator is not reset between the two rounds below. The expected surnames do not depend
  // on the draws, because each code has a single one to offer.
  scoped.useSeededRandom(7);
  // Both countries get the same club text, so a difference between the two clubs can only come
  // from the region.
  const std::string text =
      club("Rovers") + "M;Alan;Pritchard;52;MG;50;SCO\n" + "P;Tom;Bury;27;MC;50;WAL\n" + "P;Pelé;Inter;27;MC;50;ESP\n";
  league("England/Leagues/Premier.tms", {{"England/Teams/a.txt", text}});
  league("Germany/Leagues/Bundesliga.tms", {{"Germany/Teams/a.txt", text}});

  // A disguise swaps one letter: Rovers to Rovars, Bury to Bvry, and in Pelé the plain e but not
  // the é. First name and surname change separately, while a stadium is one text, so its Rovers
  // stays and Park becomes Perk. The German club with real names off shows that this happens once:
  // by the same swaps a second pass would turn Rovars back into Rovers and give SCOSur a v.
  struct Expected {
    const char* club;
    const char* stadium;
    const char* manager;
    std::vector<std::string> players;
  };
  // German clubs draw every surname afresh from the person's own country.
  const std::pair<bool, std::vector<Expected>> cases[] = {
      {true,
       {{"Rovers", "Rovers Park", "Alan Pritchard", {"Tom Bury", "Pelé Inter"}},
        {"Rovars", "Rovers Perk", "Alan SCOSur", {"Tom WALSur", "Pelé ESPSur"}}}},
      {false,
       {{"Rovars", "Rovers Perk", "Alen Pritcherd", {"Tim Bvry", "Palé Intar"}},
        {"Rovars", "Rovers Perk", "Alen SCOSur", {"Tim WALSur", "Palé ESPSur"}}}},
  };
  for (const auto& [realNames, expected] : cases) {
    // The switch is set and then passed on, so the stored setting and the argument agree. The
    // fixture's destructor puts it back.
    RemoteSwitches::sharedInstance().setRealNames(realNames);
    const LoadedGameData world = GameDataLoader::loadFromFileSystem(RemoteSwitches::sharedInstance().realNames());
    ASSERT_EQ(world.allTeams().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      const Team& team = *world.allTeams()[i];
      EXPECT_EQ(team.name(), expected[i].club) << realNames;
      EXPECT_EQ(team.stadium(), expected[i].stadium) << realNames;
      EXPECT_EQ(world.allManagers()[i]->getName(), expected[i].manager) << realNames;
      std::vector<std::string> players;
      for (const int uuid : team.playerUUIDs()) players.push_back(world.allPlayers()[uuid]->getName());
      EXPECT_EQ(players, expected[i].players) << realNames;
    }
  }
}

// ---- Corrupt world data ----

TEST_F(WorldLoaderTest, CorruptWorldDataEndsTheProcessWithItsLine) {
  const std::string good = club("Hartwell") + manager() + player("Ashby");
  const std::filesystem::path root = GameDataLoader::getRootFolder();
  // A folder beside the root, so a file there can be written and read like one of the world's own
  // and differs only in where it lies.
  const std::string outside = (root.parent_path() / "Elsewhere" / "a.txt").string();
  // The path is added as the league file spells it, not as it resolves, so the line leads back to
  // the entry at fault.
  const std::string outsideLine = "Error: Team file outside the regions folder in league file England/Leagues/P.tms: ";
  // In the climbing path the first two ".." lead from England/Leagues back to the root and the
  // third leaves it. The linked path has no ".." and is seen to lie outside only once the link is
  // resolved. In the line-break case b.txt exists, but the listed name ends in \n, so nothing is
  // found and the club has no manager.
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // relative path, contents
    std::string line;
    std::pair<std::string, std::string> link = {};  // relative path of a folder link, its target
  } cases[] = {
      {"a folder named after no country",
       {{"__MACOSX/Leagues/x.tms", ""}},
       "Error: Could not find country with name: __MACOSX"},
      {"a country name in the wrong case",
       {{"england/Leagues/x.tms", ""}},
       "Error: Could not find country with name: england"},
      {"a player line of six fields",
       {{"England/Leagues/P.tms", "England/Teams/a.txt"},
        {"England/Teams/a.txt", club("Hartwell") + manager() + "P;Tom;Ashby;27;GK;68.0\n"}},
       "Error: Short line in team file England/Teams/a.txt: P;Tom;Ashby;27;GK;68.0"},
      {"a club line of two fields",
       {{"England/Leagues/P.tms", "England/Teams/a.txt"}, {"England/Teams/a.txt", "T;Hartwell\n" + manager()}},
       "Error: Short line in team file England/Teams/a.txt: T;Hartwell"},
      {"a team file without a manager",
       {{"England/Leagues/P.tms", "England/Teams/a.txt"}, {"England/Teams/a.txt", club("Hartwell") + player("A")}},
       "Error: No manager in team file: England/Teams/a.txt"},
      {"a league file ending in a line break names a file that is not there",
       {{"England/Leagues/P.tms", "England/Teams/a.txt,England/Teams/b.txt\n"},
        {"England/Teams/a.txt", good},
        {"England/Teams/b.txt", good}},
       "Error: No manager in team file: England/Teams/b.txt"},
      // A sound club file outside the regions folder is still not one of ours.
      {"a team path that is absolute",
       {{"England/Leagues/P.tms", outside}, {"../Elsewhere/a.txt", good}},
       outsideLine + outside},
      {"a team path that climbs out",
       {{"England/Leagues/P.tms", "England/Leagues/../../../Elsewhere/a.txt"}, {"../Elsewhere/a.txt", good}},
       outsideLine + "England/Leagues/../../../Elsewhere/a.txt"},
      {"a team path through a folder link that leads out",
       {{"England/Leagues/P.tms", "England/Teams/a.txt"}, {"../Elsewhere/a.txt", good}},
       outsideLine + "England/Teams/a.txt",
       {"England/Teams", (root.parent_path() / "Elsewhere").string()}},
  };
  for (const Case& c : cases) {
    // Elsewhere lies beside the root, so clearing the root alone would leave its files for the
    // next case.
    std::filesystem::remove_all(root);
    std::filesystem::remove_all(root.parent_path() / "Elsewhere");
    for (const auto& [file, text] : c.files) write(file, text);
    // Made after the files, when the league file has already created England to hold it. The
    // linked case writes nothing to England/Teams itself, because the link takes that name.
    if (!c.link.first.empty()) std::filesystem::create_directory_symlink(c.link.second, root / c.link.first);
    // The load runs in a child process, so its exit does not end the test run and its changes in
    // memory do not reach the next case. The expected line is a regular expression searched for in
    // the child's error output, where a dot matches any character.
    EXPECT_EXIT(GameDataLoader::loadFromFileSystem(true), ::testing::ExitedWithCode(1), c.line) << c.what;
  }
}

TEST_F(WorldLoaderTest, CommentLinesOfAnyLengthAndAMissingRootAreNotCorrupt) {
  // Nothing has been written at this point, so there is no region to read. This check has to stay
  // ahead of `league`, which creates the folders.
  EXPECT_TRUE(GameDataLoader::loadFromFileSystem(true).allTeams().empty());
  // One or two fields would be too few for a T, M or P line; a C line is exempt from that count.
  league("England/Leagues/P.tms", {{"England/Teams/a.txt", "C\n" + club("Hartwell") + "C;x\n" + manager()}});
  EXPECT_EQ(GameDataLoader::loadFromFileSystem(true).allTeams().size(), 1u);
}

}  // namespace
}  // namespace kelvray
