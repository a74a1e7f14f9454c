/*
 * Exercises players and managers from text to money to club moves, mostly through tables of inputs
 * and exact expected results. Class strings serve both as the subject and as a quick way to build
 * people, so parsing and writing are checked against each other as well as against fixed texts.
 * Tests that need the user's club, upgrades or a manager lookup first create a career double,
 * which stays installed for as long as it lives. Locale and language tests likewise change
 * process-wide state.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <locale>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/LanguageHelper.h"
#include "model/world/CareerLink.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "model/world/FootyRole.h"
#include "model/world/Team.h"
#include "platform/KeyedArchive.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

// The career as the world sees it: the user's club, upgrade values by type
// and the managers of the world by uuid.
class FakeCareer : public CareerLink {
 public:
  // The model reaches the career through one installed pointer, so a test creates this object
  // before calling anything that asks for it. The destructor clears the pointer again, leaving no
  // later test with a dead career.
  FakeCareer() { CareerLink::install(this); }
  ~FakeCareer() override { CareerLink::install(nullptr); }

  int userTeamUuid() const override { return userTeam; }
  // A type without an entry counts as 0, not as an error. The interest test relies on this for its
  // left defender, whose type is left out of the map.
  int upgradeValueAsInt(int type) const override {
    const auto found = upgrades.find(type);
    return found == upgrades.end() ? 0 : found->second;
  }
  // The swap of managers needs this lookup: a club stores only its manager's uuid, and the career
  // turns that into the object.
  FootyManager* getFootyManagerWithUUID(int uuid) const override {
    const auto found = managers.find(uuid);
    return found == managers.end() ? nullptr : found->second;
  }

  // Clubs here are numbered from 0 up, so -1 means that no club is the user's.
  int userTeam = -1;
  std::map<int, int> upgrades;
  // The pointers are borrowed. The test owns the managers and must keep them alive while model
  // code may look them up.
  std::map<int, FootyManager*> managers;
};

// A refused text fails the test but does not stop it; the caller then gets whatever the reading
// left in the player.
FootyPlayer playerFrom(const std::string& text) {
  FootyPlayer player;
  EXPECT_TRUE(player.fromClassString(text)) << text;
  return player;
}

FootyManager managerFrom(const std::string& text) {
  FootyManager manager;
  EXPECT_TRUE(manager.fromClassString(text)) << text;
  return manager;
}

// Twelve fields, in this order: club appearances, league goals, league assists, reputation, role
// number, injury weeks, suspended matches, uuid, first name, surname, country, age. A player's
// zero counts are written as nothing, while a manager's three leading counts are written as 0.
const char* const kPlayerExample = "12|5||65.4|7||1|1234|John|Smith|ENG|24";
const char* const kManagerExample = "3|0|0|40.0|8|||7||Brown|SCO|51";

// ---- Roles ----

TEST(PeopleTest, RoleCodesMatchExactlyAndAnythingElseIsAGoalkeeper) {
  // The last four rows are near misses: wrong case, a trailing space, an empty text and an unknown
  // code. Since the fallback is a real role, a caller cannot tell a bad code from "GK".
  const std::pair<const char*, FootyRole> cases[] = {
      {"GK", kRoleGK}, {"DL", kRoleDL}, {"DC", kRoleDC}, {"DR", kRoleDR}, {"ML", kRoleML},
      {"MC", kRoleMC}, {"MR", kRoleMR}, {"AT", kRoleAT}, {"MG", kRoleMG}, {"mc", kRoleGK},
      {"MC ", kRoleGK}, {"", kRoleGK},  {"ST", kRoleGK},
  };
  for (const auto& [code, role] : cases) EXPECT_EQ(roleEnumFromString(code), role) << '"' << code << '"';
}

TEST(PeopleTest, RoleGroups) {
  // Role 8 is the manager and 9 lies past the named roles. Both must answer no to all four
  // questions, so a group test cannot be an open-ended comparison such as "7 or above".
  struct Case {
    std::uint32_t role;
    bool goalKeeper, defender, midfielder, attacker;
  } cases[] = {
      {0, true, false, false, false}, {1, false, true, false, false}, {3, false, true, false, false},
      {4, false, false, true, false}, {6, false, false, true, false}, {7, false, false, false, true},
      {8, false, false, false, false}, {9, false, false, false, false},
  };
  for (const auto& c : cases) {
    FootyPlayer person;
    person.setFootyRole(static_cast<FootyRole>(c.role));
    EXPECT_EQ(person.isGoalKeeper(), c.goalKeeper) << c.role;
    EXPECT_EQ(person.isDefender(), c.defender) << c.role;
    EXPECT_EQ(person.isMidfielder(), c.midfielder) << c.role;
    EXPECT_EQ(person.isAttacker(), c.attacker) << c.role;
  }
}

// ---- Names ----

TEST(PeopleTest, FullNamesSplitAtTheFirstSpace) {
  // One space is used up by the split and the rest stays in the surname, which is why two spaces
  // leave " Smith". A single word becomes the surname, with the first name empty.
  struct Case {
    const char* full;
    const char* first;
    const char* surname;
  } cases[] = {
      {"John Smith", "John", "Smith"},
      {"Smith", "", "Smith"},
      {"Jan van Dijk", "Jan", "van Dijk"},
      {"John  Smith", "John", " Smith"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    Person person;
    person.setFromFullName(c.full);
    EXPECT_EQ(person.firstName(), c.first) << c.full;
    EXPECT_EQ(person.surname(), c.surname) << c.full;
  }
}

TEST(PeopleTest, NameForms) {
  // Without a first name each form falls back to the bare surname, with no stray dot or space. The
  // dotted form puts a space after the dot; the other joins initial and surname directly.
  struct Case {
    const char* first;
    const char* surname;
    const char* name;
    const char* informal;
    const char* withDot;
    const char* withoutDot;
  } cases[] = {
      {"John", "Smith", "John Smith", "John", "J. Smith", "JSmith"},
      {"", "Brown", "Brown", "Brown", "Brown", "Brown"},
      // The initial is a whole character, not the first byte of it.
      {"\xC3\x96mer", "Toprak", "\xC3\x96mer Toprak", "\xC3\x96mer", "\xC3\x96. Toprak", "\xC3\x96Toprak"},
  };
  for (const auto& c : cases) {
    Person person;
    person.setName(c.first, c.surname);
    EXPECT_EQ(person.getName(), c.name);
    EXPECT_EQ(person.getInformalName(), c.informal);
    EXPECT_EQ(person.getInitialAndSurname(true), c.withDot);
    EXPECT_EQ(person.getInitialAndSurname(false), c.withoutDot);
  }
}

// ---- Reputation, cards, bans and injuries ----

TEST(PeopleTest, ReputationIsCappedAt99Only) {
  // There is no lower limit: -5 is kept as it is, and the interest and class string tests use such
  // values.
  const std::pair<float, float> cases[] = {{120, 99}, {99.5f, 99}, {99, 99}, {65.43f, 65.43f}, {-5, -5}};
  for (const auto& [set, stored] : cases) {
    FootyPlayer player;
    player.setReputation(set);
    EXPECT_EQ(player.getReputation(), stored) << set;
  }
}

TEST(PeopleTest, TheFifthYellowCardReachesTheLimit) {
  FootyPlayer player;
  // Four cards stay under the limit, so the check must turn true exactly on the fifth.
  for (int i = 0; i < 4; ++i) player.addYellowCard();
  EXPECT_FALSE(player.isYellowLimitReached());
  player.addYellowCard();
  EXPECT_TRUE(player.isYellowLimitReached());
  player.clearYellows();
  EXPECT_EQ(player.yellowCards(), 0);
}

TEST(PeopleTest, SuspensionsAndInjuriesNeverGoBelowZero) {
  struct Case {
    // The floor applies to the sum, not to the amount added: 1 - 3 gives 0, while 3 - 1 still
    // gives 2. Both counters start at 0, so adding the start value sets it.
    int start, add, expected;
  } cases[] = {{1, -3, 0}, {0, 2, 2}, {3, -1, 2}, {0, -1, 0}, {2, -2, 0}};
  for (const auto& c : cases) {
    FootyPlayer player;
    player.addSuspendMatches(c.start);
    player.addSuspendMatches(c.add);
    EXPECT_EQ(player.suspendMatches(), c.expected) << c.start << " + " << c.add;
    player.addInjuryWeeks(c.start);
    player.addInjuryWeeks(c.add);
    EXPECT_EQ(player.injuryWeeks(), c.expected) << c.start << " + " << c.add;
  }
}

TEST(PeopleTest, InjuriesHealByTheWeekWhileBansWaitForMatches) {
  FootyPlayer player;
  player.addInjuryWeeks(2);
  player.addSuspendMatches(1);
  // The two weeks run down 2, 1, 0, and the ban of one match stays at 1 throughout. He is
  // therefore fit but still not selectable until the ban is taken off by hand below.
  player.weeklyProcessing();
  EXPECT_TRUE(player.isInjured());
  player.weeklyProcessing();
  EXPECT_FALSE(player.isInjured());
  EXPECT_EQ(player.injuryWeeks(), 0);
  EXPECT_TRUE(player.isSuspended());
  EXPECT_FALSE(player.isAvailableForSelection());
  player.addSuspendMatches(-1);
  EXPECT_TRUE(player.isAvailableForSelection());
}

TEST(PeopleTest, ANewSeasonClearsCardsAndCountersButNotInjuriesOrBans) {
  // The three season counters go from 12, 5 and 3 to empty, while the 4 injury weeks and the 1
  // match ban survive. Yellow cards have no field in the text, so they need the separate check
  // through the getter.
  FootyPlayer player = playerFrom("12|5|3|65.4|7|4|1|1234|John|Smith|ENG|24");
  player.addYellowCard();
  player.newSeason();
  EXPECT_EQ(player.toClassString(), "|||65.4|7|4|1|1234|John|Smith|ENG|24");
  EXPECT_EQ(player.yellowCards(), 0);

  // The manager's record restarts at written zeros, and the 2 after his role stays.
  FootyManager manager = managerFrom("3|2|1|40.0|8|2||7||Brown|SCO|51");
  manager.newSeason();
  EXPECT_EQ(manager.toClassString(), "0|0|0|40.0|8|2||7||Brown|SCO|51");
}

TEST(PeopleTest, DurationTexts) {
  testing::ScopedPlatform scoped;
  const auto folder = scoped.root / "bundle" / "en.lproj";
  std::filesystem::create_directories(folder);
  // The stream is a temporary that closes at the end of this statement, so the whole file is on
  // disk before the language is set.
  std::ofstream(folder / "Localizable.strings")
      << "\"Misc_Matches\" = \"Matches\";\n\"Misc_Weeks\" = \"Weeks\";\n\"Misc_None\" = \"None\";\n";
  LanguageHelper::setLanguage(GameLanguage::English);

  FootyPlayer player;
  // A count of zero gives the word for none instead of "0 Matches"; other counts are followed by
  // the translated unit.
  EXPECT_EQ(player.getSuspensionDuration(), "None");
  EXPECT_EQ(player.getInjuryDuration(), "None");
  player.addSuspendMatches(2);
  player.addInjuryWeeks(3);
  EXPECT_EQ(player.getSuspensionDuration(), "2 Matches");
  EXPECT_EQ(player.getInjuryDuration(), "3 Weeks");
}

// ---- Money ----

struct ValueCase {
  std::uint32_t role;
  float reputation;
  std::optional<float> clubReputation;  // no club when empty
  // Chooses the club's uuid: 5, which the test names as the user's club, or 9.
  bool atUserClub;
  // Both amounts are expected after the money rounding, which keeps two significant digits:
  // 3,942,500 becomes 3,900,000.
  std::int64_t valuation;
  std::int64_t wage;
};

// The order of rounding shows in the results. At the user's club the discount acts on the rounded
// value: 4,150,000 becomes 4,200,000, times 0.9 is 3,780,000, then 3,800,000; discounting first
// would give 3,735,000 and so 3,700,000. A manager's wage is the other way round, a quarter of the
// unrounded 14,250, because 14,000 / 4 would give 3,500 instead of 3,600.
TEST(PeopleTest, ValuationAndWageFollowRoleAndClub) {
  FakeCareer career;
  career.userTeam = 5;
  // Worked by hand from the curves: effective reputation (9 r + club) / 10,
  // the curve's value, the role's share, then the money rounding.
  const ValueCase cases[] = {
      // DC 70 at a club of 60: e 69, outfield 4,150,000 x 0.95 = 3,942,500.
      {kRoleDC, 70, 60, false, 3'900'000, 14'000},
      {kRoleMC, 70, 60, false, 4'200'000, 14'000},
      // Goalkeeper curve at 69: 3,140,000.
      {kRoleGK, 70, 60, false, 3'100'000, 14'000},
      // A sixth of the outfield value (691,666); a quarter of the wage (3,562).
      {kRoleMG, 70, 60, false, 690'000, 3'600},
      // 4,200,000 x 0.9 at the user's club; the wage has no discount.
      {kRoleMC, 70, 60, true, 3'800'000, 14'000},
      {kRoleAT, 5, 6, false, 11'000, 450},
      // No club counts as a club of 0; 65.43 values as 65.
      {kRoleAT, 65.43f, std::nullopt, false, 950'000, 6'900},
      {kRoleAT, 99, 99, false, 300'000'000, 410'000},
      {kRoleMG, 40, 40, false, 62'000, 500},
      {kRoleGK, 5, 6, false, 8'900, 450},
      // e 30.4535275, outfield 74,210.52; x 0.95 is 70,499.997 in double,
      // where a float product would make it 70,500 and round up to 71,000.
      {kRoleDC, 31, 25.5352745f, false, 70'000, 1'500},
  };
  for (const auto& c : cases) {
    // Declared before the person, so the club outlives the pointer he holds to it. When the case
    // has no club reputation the club is still built but never assigned, which leaves him without
    // one.
    Team club(c.atUserClub ? 5 : 9, "Club", {}, -1);
    if (c.clubReputation) club.setReputation(*c.clubReputation);
    FootyPlayer person;
    person.setFootyRole(static_cast<FootyRole>(c.role));
    person.setReputation(c.reputation);
    if (c.clubReputation) person.setTeam(&club);
    EXPECT_EQ(person.getValuation(), c.valuation) << "role " << c.role << " rep " << c.reputation;
    EXPECT_EQ(person.getWage(), c.wage) << "role " << c.role << " rep " << c.reputation;
  }
}

// He is interested when his reputation is at most the upgrade value of his position. The upgrade
// type is the role number plus one, except for the manager, who uses type 0: a midfielder is role
// 5, so type 6, value 70.
TEST(PeopleTest, InterestComparesReputationWithThePositionsUpgrade) {
  FakeCareer career;
  // Types: 0 manager, 1 GK, 2 DL ... 8 AT.
  career.upgrades = {{0, 30}, {1, 9}, {6, 70}, {8, 99}};
  // The reputation is compared with its fraction, so 9.1 fails against 9. Role 9 must be refused
  // outright: treated as a type without an upgrade it would have the value 0, and his reputation
  // of 0 would pass.
  struct Case {
    std::uint32_t role;
    float reputation;
    bool interested;
  } cases[] = {
      {kRoleGK, 9.0f, true}, {kRoleGK, 9.1f, false}, {kRoleGK, -5.0f, true},
      {kRoleMC, 70.0f, true}, {kRoleMC, 70.1f, false}, {kRoleMG, 30.0f, true},
      {kRoleMG, 31.0f, false}, {kRoleDL, 0.0f, true}, {kRoleDL, 0.1f, false},
      {9, 0.0f, false},       {kRoleAT, 99.0f, true},
  };
  for (const auto& c : cases) {
    FootyPlayer person;
    person.setFootyRole(static_cast<FootyRole>(c.role));
    person.setReputation(c.reputation);
    EXPECT_EQ(person.isInterestInUserTeam(), c.interested) << "role " << c.role << " rep " << c.reputation;
  }
}

// ---- Class strings ----

TEST(PeopleTest, ClassStringsRoundTripExactly) {
  // These texts cover empty counters, a negative reputation, a uuid of -1, missing names and
  // country, and names with characters of two bytes. Writing must give back each byte, including
  // which zeros are left empty.
  const char* const players[] = {
      kPlayerExample,
      "|||12.0|2|||4711|Luis|Prado|ESP|19",
      "||7|-5.0|0|3||-1||Nobody||0",
      "32767|1||99.0|4|||0|J\xC3\xBCrgen|M\xC3\xBCller|GER|40",
  };
  for (const char* text : players) EXPECT_EQ(playerFrom(text).toClassString(), text);
  const char* const managers[] = {kManagerExample, "0|0|0|0.0|8|||12|Ana|Lopes|POR|44", "10|4|20|75.5|8|2|1|3|A|B|C|1"};
  for (const char* text : managers) EXPECT_EQ(managerFrom(text).toClassString(), text);
}

TEST(PeopleTest, ThePlayerExampleWritesAndReads) {
  FootyPlayer player;
  player.setStatAppsClub(12);
  player.setStatGoalsSuperLeague(5);
  // The second decimal is lost on writing, so 65.43 comes back as 65.4 after a save.
  player.setReputation(65.43f);
  player.setFootyRole(kRoleAT);
  player.addSuspendMatches(1);
  player.setUuid(1234);
  player.setName("John", "Smith");
  player.setCountryCode("ENG");
  player.setAge(24);
  // Cards are not part of the text: the expected string is unchanged by this one, and the player
  // read back has none.
  player.addYellowCard();
  EXPECT_EQ(player.toClassString(), kPlayerExample);

  const FootyPlayer read = playerFrom(kPlayerExample);
  EXPECT_EQ(read.statAppsClub(), 12);
  EXPECT_EQ(read.statGoalsSuperLeague(), 5);
  EXPECT_EQ(read.statAssistsSuperLeague(), 0);
  EXPECT_EQ(read.getReputation(), 65.4f);
  EXPECT_EQ(read.role(), kRoleAT);
  EXPECT_EQ(read.injuryWeeks(), 0);
  EXPECT_EQ(read.suspendMatches(), 1);
  EXPECT_EQ(read.yellowCards(), 0);
  EXPECT_EQ(read.uuid(), 1234);
  EXPECT_EQ(read.getName(), "John Smith");
  EXPECT_EQ(read.countryCode(), "ENG");
  EXPECT_EQ(read.age(), 24);
}

TEST(PeopleTest, TheManagerExampleWritesAndReads) {
  FootyManager manager;
  manager.setStatMatchWon(3);
  manager.setReputation(40);
  manager.setUuid(7);
  manager.setName("", "Brown");
  manager.setCountryCode("SCO");
  manager.setAge(51);
  // The test sets no role, so the manager role comes from the class itself.
  EXPECT_EQ(manager.role(), kRoleMG);
  EXPECT_EQ(manager.toClassString(), kManagerExample);

  const FootyManager read = managerFrom(kManagerExample);
  EXPECT_EQ(read.statMatchWon(), 3);
  EXPECT_EQ(read.statMatchDrawn(), 0);
  EXPECT_EQ(read.getReputation(), 40.0f);
  EXPECT_EQ(read.firstName(), "");
  EXPECT_EQ(read.surname(), "Brown");
  EXPECT_EQ(read.uuid(), 7);
}

TEST(PeopleTest, ReadingHoldsTheReputationAsSettingDoesAndWritingRoundsIt) {
  // A hand-edited or damaged save must not hand the money curves a number
  // they cannot take: above 99 reads as 99, and he is valued as a 99.
  const struct {
    // 1e39 is beyond the largest float, about 3.4e38. Reading must take it as overflow and cap it
    // at 99, while the negative one stays minus infinity because only the top is limited.
    const char* reputation;
    float read;
    // The plain reputation whose valuation and wage must match. 65.4 pairs with 65 because the
    // money is worked out from the whole number.
    float valuedAs;
  } reads[] = {
      {"65.4", 65.4f, 65},
      {"150.0", 99, 99},
      {"9999999999.0", 99, 99},
      {"1e39", 99, 99},
      {"-5.0", -5, -5},
      // Far below every curve: valued at the curves' foot, as any negative.
      {"-9999999999.0", -9999999999.0f, -5},
      {"-1e39", -std::numeric_limits<float>::infinity(), -5},
  };
  for (const auto& c : reads) {
    const FootyPlayer player = playerFrom(std::string("|||") + c.reputation + "|7|||1|A|B|ENG|20");
    EXPECT_EQ(player.getReputation(), c.read) << c.reputation;
    // Role 7 in the text is the attacker, and neither player has a club, so any difference in
    // money can come only from the reputation.
    FootyPlayer same;
    same.setFootyRole(kRoleAT);
    same.setReputation(c.valuedAs);
    EXPECT_EQ(player.getValuation(), same.getValuation()) << c.reputation;
    EXPECT_EQ(player.getWage(), same.getWage()) << c.reputation;
  }
  const std::pair<float, const char*> cases[] = {{65.43f, "65.4"}, {65.46f, "65.5"}, {0.04f, "0.0"},
                                                 {99, "99.0"},     {-0.3f, "-0.3"},  {7.96f, "8.0"},
                                                 // The float nearest 65.45 lies just below it.
                                                 {65.45f, "65.4"}};
  for (const auto& [reputation, written] : cases) {
    FootyPlayer player;
    player.setReputation(reputation);
    const std::string text = player.toClassString();
    // The three empty counters take positions 0 to 2, so a search from 3 finds the bar after the
    // reputation. The text up to there is compared, which leaves out role, uuid and the rest.
    EXPECT_EQ(text.substr(0, text.find("|", 3)), std::string("|||") + written) << reputation;
  }
}

TEST(PeopleTest, TextsMissingFieldsAreRefused) {
  // The last text lacks nothing but the age, so eleven good fields are still too few. A short text
  // is refused, not filled up with defaults.
  const char* const players[] = {
      "", "12|5", "12|5||65.4|7||1", "12|5||65.4|7||1|1234|John|Smith", "12|5||65.4|7||1|1234|John|Smith|ENG",
  };
  for (const char* text : players) {
    FootyPlayer player;
    EXPECT_FALSE(player.fromClassString(text)) << '"' << text << '"';
  }
  FootyManager manager;
  EXPECT_FALSE(manager.fromClassString("3|0|0|40.0|8|||7||Brown|SCO"));
}

TEST(PeopleTest, EachClassArchivesUnderItsOwnName) {
  const FootyPlayer player = playerFrom(kPlayerExample);
  const platform::Value value = platform::KeyedArchiver::valueOf(player);
  ASSERT_NE(value.object(), nullptr);
  EXPECT_EQ(value.object()->className, "FootyPlayer");
  // The archive holds a single field, named after the class, whose value is the class string. The
  // two classes therefore use different keys, and renaming one would make its saved data
  // unreadable under the new name.
  ASSERT_EQ(value.object()->fields.size(), 1u);
  ASSERT_NE(value.object()->fields.at("FootyPlayer").string(), nullptr);
  EXPECT_EQ(*value.object()->fields.at("FootyPlayer").string(), kPlayerExample);

  std::string error;
  // This goes all the way to bytes and back, unlike the check above, which looks at the value
  // before it is encoded.
  const auto manager = platform::unarchiveObject<FootyManager>(
      platform::KeyedArchiver::archivedData(managerFrom(kManagerExample)), {"FootyManager", platform::archive_class::kString}, &error);
  ASSERT_NE(manager, nullptr) << error;
  EXPECT_EQ(manager->toClassString(), kManagerExample);

  // Three of the twelve fields: the refusal by the text reader must reach the caller as a null
  // object with an error message, not as a half-filled manager.
  platform::Object broken{"FootyManager", {{"FootyManager", platform::Value("3|0|0")}}};
  platform::KeyedUnarchiver coder(broken, &error);
  EXPECT_EQ(coder.objectFrom<FootyManager>(broken), nullptr);
  EXPECT_FALSE(error.empty());
}

// The decimal point of a process locale that writes "," for it, chosen
// the way a German user's machine would have it. Restores the C locale
// afterwards.
class CommaLocale {
 public:
  // Tries installed locales first, then one built on the spot, then a facet for streams alone. The
  // first that works ends the search, so the weaker means are used only when the better ones fail.
  CommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "de_AT.UTF-8"})
      if (use(name)) return;
    // None installed: build one from the system's locale sources, if the
    // machine has them. The small charset keeps the build quick; only the
    // numeric part matters here.
    const char* previous = std::getenv("LOCPATH");
    // Copied at once, because the pointer from getenv may no longer hold after the setenv below.
    if (previous) previousLocPath_ = previous;
    const std::string build = "localedef -i de_DE -f ISO-8859-1 '" + (folder_.path() / "de_DE.ISO-8859-1").string() +
                              "' >/dev/null 2>&1";
    // A status other than zero, for example when localedef is not installed, leads on to the last
    // resort.
    if (std::system(build.c_str()) == 0) {
      // Must come before the next attempt, since setlocale looks for the new locale in the folder
      // named here.
      setenv("LOCPATH", folder_.path().c_str(), 1);
      if (use("de_DE.ISO-8859-1")) return;
    }
    // Last resort: C++ streams at least get a comma; C formatting stays.
    // The locale takes ownership of the facet.
    std::locale::global(std::locale(std::locale::classic(), std::make_unique<CommaPoint>().release()));
    // The flag for C formatting stays false here, which lets the test report that it checked less.
    name_ = "a stream-only locale with a comma";
  }

  // Locale and environment belong to the whole process, so both are put back for the tests that
  // follow. The folder member lives until this body has ended, so the built locale is no longer in
  // use when its folder goes.
  ~CommaLocale() {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    if (previousLocPath_) {
      setenv("LOCPATH", previousLocPath_->c_str(), 1);
    } else {
      // The variable was not set before, so it is removed; setting it to an empty text would not
      // be the same state.
      unsetenv("LOCPATH");
    }
  }

  const std::string& name() const { return name_; }
  bool coversC() const { return coversC_; }

 private:
  struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };

  // Reports success only when the locale exists and really prints a comma. On failure the process
  // is back in the C locale, ready for the next name.
  bool use(const char* name) {
    if (!std::setlocale(LC_ALL, name)) return false;
    char text[16];
    // A locale can be accepted by name and still write a point, so a number is printed to find
    // out.
    std::snprintf(text, sizeof text, "%.1f", 65.4);
    if (std::string(text) != "65,4") {
      std::setlocale(LC_ALL, "C");
      return false;
    }
    // setlocale alone leaves C++ streams as they were. The constructor throws on an unknown name,
    // so it runs only after setlocale has accepted the same one.
    std::locale::global(std::locale(name));
    name_ = name;
    coversC_ = true;
    return true;
  }

  testing::TempFolder folder_;
  // Empty when the variable was not set at all, which the destructor treats differently from an
  // empty value.
  std::optional<std::string> previousLocPath_;
  std::string name_;
  bool coversC_ = false;
};

TEST(PeopleTest, ClassStringsIgnoreTheUsersLocale) {
  CommaLocale german;
  // A machine without such a locale does not fail the test; it prints a note and still checks the
  // streams.
  if (!german.coversC()) {
    std::cout << "No comma locale could be set for C formatting; checking under " << german.name() << "\n";
  }
  const char* const texts[] = {kPlayerExample, kManagerExample, "|||12.0|2|||4711|Luis|Prado|ESP|19"};
  for (const char* text : texts) {
    const bool isManager = std::string(text) == kManagerExample;
    const std::string back = isManager ? managerFrom(text).toClassString() : playerFrom(text).toClassString();
    EXPECT_EQ(back, text) << "under " << german.name();
  }
  FootyPlayer player;
  player.setReputation(65.43f);
  // An otherwise untouched player shows the defaults: role 0, uuid -1, age 0 and empty names. A
  // comma from the locale would appear as "65,4" here.
  EXPECT_EQ(player.toClassString(), "|||65.4|0|||-1||||0") << "under " << german.name();
  // Reading is checked apart from writing: a parser that follows the locale would stop at the
  // point and return 65.
  EXPECT_EQ(playerFrom("|||65.4|0|||-1||||0").getReputation(), 65.4f) << "under " << german.name();
}

// ---- Moves between clubs ----

TEST(PeopleTest, APlayerMovesFromOneSquadToAnother) {
  Team from(1, "From", {10, 11, 12}, 100);
  Team to(2, "To", {20}, 200);
  FootyPlayer player;
  player.setUuid(11);
  // Gives him the club to leave. His uuid 11 is already in its squad list, so both sides of the
  // link agree before the move.
  player.setTeam(&from);

  // One call must change three things together: the old squad loses his uuid with the others kept
  // in order, the new one gets it at the end, and his club pointer follows.
  player.transferPlayer(&to);
  EXPECT_EQ(from.playerUUIDs(), (std::vector<int>{10, 12}));
  EXPECT_EQ(to.playerUUIDs(), (std::vector<int>{20, 11}));
  EXPECT_EQ(player.team(), &to);
  EXPECT_TRUE(to.containsPlayer(player));

  // A generated player joins with no club to leave.
  FootyPlayer newcomer;
  newcomer.setUuid(30);
  newcomer.transferPlayer(&from);
  EXPECT_EQ(from.playerUUIDs(), (std::vector<int>{10, 12, 30}));
  EXPECT_EQ(newcomer.team(), &from);

  // Removing someone who is not in the squad only clears his club.
  FootyPlayer stranger;
  stranger.setUuid(99);
  // His club is the other one, yet removal from this squad still clears the pointer. A caller must
  // not use the call to test membership.
  stranger.setTeam(&to);
  from.removePlayer(stranger);
  EXPECT_EQ(stranger.team(), nullptr);
  EXPECT_EQ(from.playerUUIDs(), (std::vector<int>{10, 12, 30}));
}

TEST(PeopleTest, ManagersSwapClubs) {
  FakeCareer career;
  Team first(0, "First", {}, 0);
  Team second(1, "Second", {}, 1);
  FootyManager one;
  one.setUuid(0);
  FootyManager two;
  two.setUuid(1);
  first.addManager(one);
  second.addManager(two);
  // Filled before the transfer, because the second club knows its current manager only by uuid 1
  // and that manager has to be found to be sent the other way.
  career.managers = {{0, &one}, {1, &two}};

  // Only one move is asked for, but both clubs and both managers must change, so neither club is
  // left without a manager.
  one.transferManager(&second);
  EXPECT_EQ(second.managerUUID(), 0);
  EXPECT_EQ(one.team(), &second);
  EXPECT_EQ(first.managerUUID(), 1);
  EXPECT_EQ(two.team(), &first);

  // Moving to his own club changes nothing.
  one.transferManager(&second);
  EXPECT_EQ(second.managerUUID(), 0);
  EXPECT_EQ(first.managerUUID(), 1);
}

TEST(PeopleTest, ManagerRecordShares) {
  FootyManager manager;
  // No matches yet: the share must be 0, where a plain 0 / 0 would give NaN and fail the
  // comparison.
  EXPECT_EQ(manager.getWinPercent(), 0.0f);
  EXPECT_EQ(manager.getDrawPercent(), 0.0f);
  manager.setStatMatchWon(3);
  manager.setStatMatchDrawn(1);
  EXPECT_EQ(manager.getMatchesManaged(), 4);
  // The shares are fractions of one, not of a hundred: 3 of 4 is 0.75. Quarters are exact in
  // binary, so plain equality holds.
  EXPECT_EQ(manager.getWinPercent(), 0.75f);
  EXPECT_EQ(manager.getDrawPercent(), 0.25f);
  EXPECT_FALSE(manager.isRetired());
}

}  // namespace
}  // namespace kelvray
