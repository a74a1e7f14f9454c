/*
 * Pins down the orderings of SortHelper: the key each one sorts by, what breaks a tie, and when
 * equal items keep the caller's order. The sorts are templates, so the tests hand them small local
 * types, held by value, raw pointer or shared_ptr, with just the accessors an ordering reads.
 * Inputs are arranged so that a missing tie-break or an unstable sort would give a visibly
 * different result. Results come back as new vectors, which the tests reduce to names or ids for
 * comparison. The last test covers duplicate uuids, which end the process.
 */
#include "foundation/SortHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kelvray {
namespace {

// Small stand-ins for the world, match and career types, offering the
// accessors the orderings read.

struct Club {
  int id = 0;
  std::string clubName;
  double rep = 0;  // double on purpose: the ordering must narrow to float
  int uuid() const { return id; }
  const std::string& name() const { return clubName; }
  double getReputation() const { return rep; }
};

struct Row {
  int pts, gf, ga, w;
  const Club* club;
  int points() const { return pts; }
  int goalsFor() const { return gf; }
  int goalsAgainst() const { return ga; }
  int won() const { return w; }
  const Club* getTeam() const { return club; }
};

// Needed before Person, whose asPlayer returns a pointer to this type.
class Player;

class Person {
 public:
  Person(int uuid, std::string first, std::string surname, int role, float rep = 0, long long value = 0)
      : uuid_(uuid), first_(std::move(first)), surname_(std::move(surname)), role_(role), rep_(rep), value_(value) {}
  virtual ~Person() = default;
  int uuid() const { return uuid_; }
  const std::string& firstName() const { return first_; }
  const std::string& surname() const { return surname_; }
  std::string getName() const { return first_.empty() ? surname_ : first_ + " " + surname_; }
  unsigned role() const { return role_; }
  float getReputation() const { return rep_; }
  // Counts its calls, so a test can tell a valuation read once per person from one read again at
  // each comparison. The counter is mutable because the sorts see const people.
  long long getValuation() const {
    ++valuationCalls;
    return value_;
  }
  // The scorer lists tell players from the rest by this result: Player returns itself, while
  // Manager inherits the null and so counts as a non-player.
  virtual const Player* asPlayer() const { return nullptr; }

  mutable int valuationCalls = 0;

 private:
  int uuid_;
  std::string first_, surname_;
  unsigned role_;
  float rep_;
  long long value_;
};

class Player : public Person {
 public:
  Player(int uuid, std::string surname, int goals, int assists, int apps)
      : Person(uuid, "", std::move(surname), 7), goals_(goals), assists_(assists), apps_(apps) {}
  const Player* asPlayer() const override { return this; }
  // Returned as 16-bit values, so the numbers passed to the constructor must fit that range.
  std::int16_t statGoalsSuperLeague() const { return goals_; }
  std::int16_t statAssistsSuperLeague() const { return assists_; }
  std::int16_t statAppsClub() const { return apps_; }

 private:
  std::int16_t goals_, assists_, apps_;
};

class Manager : public Person {
 public:
  Manager(int uuid, std::string surname) : Person(uuid, "", std::move(surname), 8) {}
};

// Goes through sort_detail::deref so that one helper serves both lists of pointers and lists of
// values.
template <class T>
std::vector<std::string> surnames(const std::vector<T>& people) {
  std::vector<std::string> out;
  for (const auto& p : people) out.push_back(sort_detail::deref(p).surname());
  return out;
}

template <class T>
std::vector<std::string> names(const std::vector<T>& items) {
  std::vector<std::string> out;
  for (const auto& item : items) out.push_back(std::string(sort_detail::deref(item).name()));
  return out;
}

using Names = std::vector<std::string>;

TEST(SortHelperTest, LeagueTableBreaksTiesKeyByKey) {
  // Goal differences, worked out: a has 5 and b has -9, both on 10 points; c has 8 - 3 = 5, d has
  // 7 - 4 = 3, and e, f and g each have 6 - 3 = 3, so d leads e on goals scored, 7 to 6.
  const Club a{0, "Ayr"}, b{1, "Bury"}, c{2, "Crewe"}, d{3, "Derby"}, e{4, "Eton"}, f{5, "Fife"}, g{6, "Goole"};
  // Each row differs from the one above it in the table only from the named
  // key on; given in reverse so that every key has to act.
  const std::vector<Row> rows = {
      {9, 6, 3, 2, &g},  // level with f but for the name
      {9, 6, 3, 2, &f},  // fewer wins than e
      {9, 6, 3, 3, &e},  // fewer goals for than d (same difference)
      {9, 7, 4, 1, &d},  // smaller goal difference than c
      {9, 8, 3, 0, &c},  // fewer points than b, despite every other key
      {10, 0, 9, 0, &b},
      {10, 5, 0, 0, &a},
  };
  const auto table = SortHelper::sortLeagueEntries(rows);
  Names order;
  for (const Row& row : table) order.push_back(row.getTeam()->name());
  EXPECT_EQ(order, (Names{"Ayr", "Bury", "Crewe", "Derby", "Eton", "Fife", "Goole"}));
  EXPECT_EQ(rows.front().getTeam(), &g) << "the caller's rows are left as they were";
}

TEST(SortHelperTest, LeagueTableRowsLevelOnGoalsAreSplitByWinsThenName) {
  // With difference and goals for level, goals against is level too, so the
  // wins decide; a row that lost its club sorts as an empty name.
  const Club x{0, "X"}, y{1, "Y"};
  // Y leads with its one win. The row without a club and X are level on every number, and the
  // empty name sorts before "X"; the null club pointer must not be followed.
  const std::vector<Row> rows = {{3, 2, 2, 0, &x}, {3, 2, 2, 1, &y}, {3, 2, 2, 0, nullptr}};
  const auto table = SortHelper::sortLeagueEntries(rows);
  EXPECT_EQ(table[0].getTeam(), &y);
  EXPECT_EQ(table[1].getTeam(), nullptr);
  EXPECT_EQ(table[2].getTeam(), &x);
}

TEST(SortHelperTest, ClubOrderings) {
  // 70.000001 and 70 are one float: the name decides between them.
  const std::vector<std::shared_ptr<Club>> clubs = {
      std::make_shared<Club>(Club{3, "Leeds", 70.000001}), std::make_shared<Club>(Club{1, "Hull", 55}),
      std::make_shared<Club>(Club{2, "Derby", 70.0}), std::make_shared<Club>(Club{0, "Hull", 80})};
  // Highest reputation first: 80, the two at 70, then 55. Compared as doubles, Leeds would come
  // before Derby; narrowed to float they tie, and the name puts Derby ahead.
  EXPECT_EQ(names(SortHelper::sortTeamsByReputation(clubs)), (Names{"Hull", "Derby", "Leeds", "Hull"}));

  const auto byName = SortHelper::sortTeamsByName(clubs);
  EXPECT_EQ(names(byName), (Names{"Derby", "Hull", "Hull", "Leeds"}));
  // The club with uuid 1 precedes the one with uuid 0 in the input, so a hidden tie-break on uuid
  // would swap them and fail here.
  EXPECT_EQ(byName[1]->uuid(), 1) << "equal names keep the caller's order";

  std::vector<int> uuids;
  for (const auto& club : SortHelper::sortTeamsByUUID(clubs)) uuids.push_back(club->uuid());
  EXPECT_EQ(uuids, (std::vector<int>{0, 1, 2, 3}));
  // The first element still has uuid 3, so the sort worked on its own copy.
  EXPECT_EQ(clubs[0]->uuid(), 3);
}

class SortHelperPeopleTest : public ::testing::Test {
 protected:
  // The squad of one club: its manager and a player of each line.
  Person keeper{4, "Ian", "Walker", 0, 60, 900};
  Person backA{2, "Tom", "Young", 2, 72.5f, 5000};
  Person backB{7, "Al", "Young", 2, 72.5f, 5000};
  Person striker{1, "Joe", "Adams", 7, 80, 7000};
  Person winger{3, "Ben", "Cole", 4, 55, 5000};
  Manager boss{0, "Zola"};
  // Points at the members above and must be declared after them. gtest builds a new fixture for
  // each test, so the valuation counters start at zero every time.
  std::vector<const Person*> squad{&keeper, &backA, &striker, &boss, &backB, &winger};
};

TEST_F(SortHelperPeopleTest, SquadOrderings) {
  std::vector<int> uuids;
  for (const Person* p : SortHelper::sortPeopleByUUID(squad)) uuids.push_back(p->uuid());
  EXPECT_EQ(uuids, (std::vector<int>{0, 1, 2, 3, 4, 7}));

  // Young Tom and Young Al: the first name decides.
  const auto bySurname = SortHelper::sortPeopleBySurname(squad);
  EXPECT_EQ(surnames(bySurname), (Names{"Adams", "Cole", "Walker", "Young", "Young", "Zola"}));
  // backA precedes backB in the squad, so keeping the caller's order would put Tom first; "Al"
  // before "Tom" shows that the first name was compared.
  EXPECT_EQ(bySurname[3], &backB);

  // Equal reputations keep the caller's order; the manager's 0 is last.
  const auto byReputation = SortHelper::sortFootyPersonByReputation(squad);
  EXPECT_EQ(byReputation, (std::vector<const Person*>{&striker, &backA, &backB, &keeper, &winger, &boss}));

  // Not a plain ascending order: the manager's role 8 comes ahead of the keeper's 0, and the
  // others follow as 2, 2, 4 and 7.
  EXPECT_EQ(surnames(SortHelper::sortFootyPersonByRole(squad)), (Names{"Zola", "Walker", "Young", "Young", "Cole", "Adams"}));
}

TEST_F(SortHelperPeopleTest, ValueOrderReadsEachValuationOnceAndBreaksTiesBySurname) {
  const auto byValue = SortHelper::sortFootyPersonByValue(squad);
  // Cole and both Youngs are valued at 5000, so the surname puts Cole first although he is last in
  // the squad.
  EXPECT_EQ(surnames(byValue), (Names{"Adams", "Cole", "Young", "Young", "Walker", "Zola"}));
  // Sorting six people takes more than one comparison for some of them, so a count of one means
  // the value was fetched beforehand and not inside the comparison.
  for (const Person* p : squad) EXPECT_EQ(p->valuationCalls, 1) << p->getName();
}

TEST(SortHelperTest, ScorerListsPutPlayersFirstAndManagersLastInTheirOrder) {
  const Player ash(0, "Ash", 5, 1, 12), bell(1, "Bell", 7, 3, 10), carr(2, "Carr", 5, 3, 12);
  const Manager mgrB(3, "Moss"), mgrA(4, "Abel");
  // Managers placed between and before players; two of them are the case
  // that a "sorts after the other" rule would leave without an order.
  const std::vector<const Person*> people = {&mgrB, &carr, &ash, &mgrA, &bell};

  struct Case {
    const char* stat;
    // A plain function pointer, so each entry names one instantiation of the sort template, and
    // the same list runs through all three.
    std::vector<const Person*> (*sort)(std::vector<const Person*>);
    std::vector<const Person*> expected;
  };
  // Goals are Bell 7, Ash 5, Carr 5; assists are Bell 3, Carr 3, Ash 1; apps are Ash 12, Carr 12,
  // Bell 10.
  const Case cases[] = {
      {"goals", &SortHelper::sortPlayersBySuperLeagueGoals<const Person*>, {&bell, &ash, &carr, &mgrB, &mgrA}},
      {"assists", &SortHelper::sortPlayersBySuperLeagueAssists<const Person*>, {&bell, &carr, &ash, &mgrB, &mgrA}},
      {"apps", &SortHelper::sortPlayersBySuperLeagueApps<const Person*>, {&ash, &carr, &bell, &mgrB, &mgrA}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.sort(people), c.expected) << c.stat;
}

TEST(SortHelperTest, ScorerListsAcceptAnIsPlayerFlag) {
  // Offers isPlayer() instead of asPlayer(), and is sorted by value; the ordering has to work with
  // either way of marking a player.
  struct Scorer {
    bool player;
    int goals;
    std::string name;
    bool isPlayer() const { return player; }
    int statGoalsSuperLeague() const { return goals; }
    const std::string& surname() const { return name; }
  };
  const std::vector<Scorer> people = {{false, 99, "Kerr"}, {true, 1, "Lamb"}, {false, 50, "Dunn"}, {true, 3, "Moor"}};
  // The goals of non-players do not count: Kerr with 99 follows Lamb with 1, and Kerr stays ahead
  // of Dunn because that is the caller's order.
  EXPECT_EQ(surnames(SortHelper::sortPlayersBySuperLeagueGoals(people)), (Names{"Moor", "Lamb", "Kerr", "Dunn"}));
}

struct Fixture {
  int week;
  unsigned long long type;
  const Club* home;
  int getWeekNo() const { return week; }
  unsigned long long fixtureType() const { return type; }
  const Club* getHomeTeam() const { return home; }
};

TEST(SortHelperTest, FixtureAndMatchOrderings) {
  const Club hull{0, "Hull"}, bury{1, "Bury"};
  const std::vector<Fixture> fixtures = {{2, 0, &hull}, {1, 1, &bury}, {2, 0, &bury}, {1, 0, &hull}};
  // The week is the sole key here. In week 1 the fixture of type 1 stays ahead of the one of type
  // 0, as the caller gave them.
  const auto byWeek = SortHelper::sortFixtureEntryByWeekNo(fixtures);
  EXPECT_EQ(byWeek[0].home, &bury);
  EXPECT_EQ(byWeek[1].home, &hull);
  EXPECT_EQ(byWeek[2].home, &hull);
  EXPECT_EQ(byWeek[3].home, &bury);
  // Within a week the lower type now comes first, so the two week 1 fixtures swap. The week still
  // outranks the type: type 1 of week 1 precedes type 0 of week 2.
  const auto byPlayOrder = SortHelper::sortFixturesByPlayOrder(fixtures);
  EXPECT_EQ(byPlayOrder[0].type, 0u);
  EXPECT_EQ(byPlayOrder[0].home, &hull);
  EXPECT_EQ(byPlayOrder[1].type, 1u);

  struct Event {
    int minute, id;
    int time() const { return minute; }
  };
  std::vector<int> ids;
  for (const Event& e : SortHelper::sortMatchEventsByTime(std::vector<Event>{{67, 0}, {12, 1}, {67, 2}, {3, 3}})) {
    ids.push_back(e.id);
  }
  EXPECT_EQ(ids, (std::vector<int>{3, 1, 0, 2}));

  // The first of equal ratings stays first, so it wins man of the match.
  struct Rating {
    float value;
    int id;
    float rating() const { return value; }
  };
  ids.clear();
  for (const Rating& r : SortHelper::sortMatchRatingsByRating(std::vector<Rating>{{6.5f, 0}, {8.0f, 1}, {8.0f, 2}, {1.0f, 3}})) {
    ids.push_back(r.id);
  }
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 0, 3}));

  struct Report {
    const Fixture* match;
    const Fixture* fixture() const { return match; }
  };
  const auto reports = SortHelper::sortMatchReportsByHomeTeamName(
      std::vector<Report>{{&fixtures[0]}, {&fixtures[1]}, {&fixtures[3]}});
  EXPECT_EQ(reports[0].match, &fixtures[1]);
  // Both fixtures[0] and fixtures[3] are at home to Hull, so comparing the address, not the name,
  // shows that the earlier report stayed first.
  EXPECT_EQ(reports[1].match, &fixtures[0]);
}

// Short lists take an in-place path and long ones the general one; both
// must keep equal keys in the caller's order.
TEST(SortHelperTest, ShortAndLongListsKeepEqualKeysInOrder) {
  struct Event {
    int minute, id;
    int time() const { return minute; }
  };
  // Sizes on both sides of 32 exercise a change of path around that length; 0 and 1 are the lists
  // with nothing to compare.
  for (const int size : {0, 1, 31, 32, 33, 200}) {
    std::vector<Event> events;
    // Since 37 % 11 is 4, the minutes run 0, 4, 8, 1, 5 and so on, repeating after 11 events.
    // Sizes from 31 up therefore hold equal minutes far apart, while the id records the original
    // position.
    for (int i = 0; i < size; ++i) events.push_back({(i * 37) % 11, i});
    std::vector<Event> expected = events;
    std::stable_sort(expected.begin(), expected.end(), [](const Event& a, const Event& b) { return a.minute < b.minute; });
    std::vector<int> want, got;
    // Ids are compared, not minutes, because two events of the same minute in the wrong order
    // would look alike by minute.
    for (const Event& e : expected) want.push_back(e.id);
    for (const Event& e : SortHelper::sortMatchEventsByTime(events)) got.push_back(e.id);
    EXPECT_EQ(got, want) << "size " << size;
  }
}

TEST(SortHelperTest, CareerListOrderings) {
  struct Message {
    int year, week;
    std::string sender;
    int yearNo() const { return year; }
    int weekNo() const { return week; }
    const std::string& from() const { return sender; }
  };
  std::vector<std::string> senders;
  // The keys are year, then week, then sender: week 1 of year 2 follows week 5 of year 1, and
  // Agent precedes Scout within the same week.
  for (const Message& m : SortHelper::sortTextMessagesByFrom(std::vector<Message>{
           {2, 1, "Board"}, {1, 5, "Scout"}, {1, 5, "Agent"}, {1, 2, "Quillwick"}})) {
    senders.push_back(m.sender);
  }
  EXPECT_EQ(senders, (Names{"Quillwick", "Agent", "Scout", "Board"}));

  // Display names are case-sensitive bytes: upper case before lower case.
  const std::map<int, std::string> statNames = {{0, "players bought"}, {1, "Wins"}, {2, "Draws"}};
  struct Stat {
    int type;
    int statType() const { return type; }
  };
  std::vector<int> types;
  // The caller supplies the text for a type, so the order follows the names, not the numbers. 'W'
  // has a lower byte value than 'p', which puts "Wins" before "players bought".
  for (const Stat& s : SortHelper::sortStatByDisplayName(std::vector<Stat>{{0}, {1}, {2}},
                                                          [&](int t) { return statNames.at(t); })) {
    types.push_back(s.type);
  }
  EXPECT_EQ(types, (std::vector<int>{2, 1, 0}));

  const std::map<int, std::string> financeNames = {{3, "Sponsor"}, {9, "Bonus"}, {12, "Gate"}};
  // Here the items are bare type numbers, with no accessor to call; the function receives the
  // element itself.
  EXPECT_EQ(SortHelper::sortFinanceTypesEntriesByDisplayName(std::vector<int>{3, 9, 12},
                                                             [&](int t) { return financeNames.at(t); }),
            (std::vector<int>{9, 12, 3}));

  struct Country {
    std::string code, country;
    const std::string& name() const { return country; }
  };
  EXPECT_EQ(names(SortHelper::sortCountriesByDisplayName(
                std::vector<Country>{{"ESP", "Spain"}, {"ALB", "Albania"}, {"CIV", "Ivory Coast"}})),
            (Names{"Albania", "Ivory Coast", "Spain"}));
}

TEST(SortHelperTest, StoreProductOrderings) {
  struct Product {
    double cost;
    std::string title;
    double price() const { return cost; }
    const std::string& localizedTitle() const { return title; }
  };
  // 0.99 and 0.9900000001 are one float but two doubles: the shop's float
  // order leaves them to the title, the store's own price does not.
  const std::vector<Product> products = {{4.99, "Large"}, {0.9900000001, "Alpha"}, {0.99, "Zeta"}, {1.99, "Medium"}};
  std::vector<std::string> titles;
  // As floats the two cheapest prices tie and "Alpha" precedes "Zeta"; the next sort compares
  // doubles, where 0.99 is the smaller and Zeta leads.
  for (const Product& p : SortHelper::sortIApProductsByCost(products)) titles.push_back(p.title);
  EXPECT_EQ(titles, (Names{"Alpha", "Zeta", "Medium", "Large"}));
  titles.clear();
  for (const Product& p : SortHelper::sortSKProductsByPrice(products)) titles.push_back(p.title);
  EXPECT_EQ(titles, (Names{"Zeta", "Alpha", "Medium", "Large"}));
}

TEST(SortHelperTest, EmptyAndSingleInputsComeBackAsTheyWere) {
  const Club only{5, "Only"};
  const Person alone(9, "Al", "One", 3);
  EXPECT_TRUE(SortHelper::sortTeamsByUUID(std::vector<const Club*>{}).empty());
  EXPECT_TRUE(SortHelper::sortPeopleByUUID(std::vector<const Person*>{}).empty());
  EXPECT_TRUE(SortHelper::sortLeagueEntries(std::vector<Row>{}).empty());
  EXPECT_TRUE(SortHelper::sortPlayersBySuperLeagueGoals(std::vector<const Person*>{}).empty());
  EXPECT_EQ(SortHelper::sortTeamsByUUID(std::vector<const Club*>{&only}), std::vector<const Club*>{&only});
  EXPECT_EQ(SortHelper::sortPeopleByUUID(std::vector<const Person*>{&alone}), std::vector<const Person*>{&alone});
  // A list with no player in it at all must come back whole, not empty.
  EXPECT_EQ(SortHelper::sortPlayersBySuperLeagueGoals(std::vector<const Person*>{&alone}),
            std::vector<const Person*>{&alone});
}

// The equal uuids are kept apart in both inputs, so the clash must be found even when the two
// items are not neighbours in the caller's list.
TEST(SortHelperDeathTest, DuplicateUuidsEndTheProcessWithAFailureStatus) {
  const Person john(4, "John", "Smith", 7), other(1, "", "Brown", 7), jack(4, "Jack", "Smith", 2);
  const std::vector<const Person*> people = {&john, &other, &jack};
  // EXPECT_EXIT runs the sort in a child process and matches its error output, so the exit does
  // not stop the test program. The message gives the clashing people in the caller's order, John
  // before Jack.
  EXPECT_EXIT(SortHelper::sortPeopleByUUID(people), ::testing::ExitedWithCode(1),
              "Two people have same UUID:John Smith - Jack Smith");
  const std::vector<Club> clubs = {{3, "A"}, {1, "B"}, {3, "C"}};
  EXPECT_EXIT(SortHelper::sortTeamsByUUID(clubs), ::testing::ExitedWithCode(1), "Team uuid same! - 3");
}

}  // namespace
}  // namespace kelvray
