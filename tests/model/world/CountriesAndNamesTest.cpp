/*
 * Checks the country table, the weighted choice of nationalities, the name lists and the people
 * generated from them. Most random tests script their draws: a number serves either as a fraction
 * of 2^32 or, modulo a list's length, as an index, and remaining() == 0 proves that none was left
 * over. CountryFactory and NameBuilder are singletons shared by the process, so tests load or
 * close them before relying on them. NamesTest puts tiny lists into a scoped bundle, which
 * NameBuilder reads at the first lookup and then keeps; the last test reads the real bundle
 * instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "foundation/FileHelper.h"
#include "model/world/CountryFactory.h"
#include "model/world/NameBuilder.h"
#include "model/world/PeopleBuilder.h"
#include "platform/Platform.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

// Draws that make randomFloat0to1 land exactly on a float, or on the next
// float above it.
constexpr std::uint32_t kDrawAt04 = 13421773u * 128u;      // 0.4f
// Between 0.25 and 0.5 neighbouring floats lie 2^-25 apart, which is 128 draws out of 2^32. Adding
// one to the first factor therefore moves exactly one float up.
constexpr std::uint32_t kDrawAbove04 = 13421774u * 128u;   // the float after 0.4f
constexpr std::uint32_t kDrawAt08 = 13421773u * 256u;      // 0.8f
constexpr std::uint32_t kDrawAbove08 = 13421774u * 256u;   // the float after 0.8f
constexpr std::uint32_t kDrawAt06 = 10066330u * 256u;      // 0.6f

// Gives the draw that makes NameBuilder pick this country. Pass supported codes only: for an
// unknown one the result is the list's size, which is no valid index.
std::size_t supportedIndex(const std::string& code) {
  const auto& codes = NameBuilder::getSupportedCountries();
  return static_cast<std::size_t>(std::find(codes.begin(), codes.end(), code) - codes.begin());
}

// A bundle of tiny name lists: every supported code gets "<CODE>First" and
// "<CODE>Sur" unless a test writes its own.
class NamesTest : public ::testing::Test {
 protected:
  // Starts without a country table and writes both lists for every code, because a single missing
  // file ends the process when the cache is built.
  NamesTest() {
    CountryFactory::closeFactory();
    std::filesystem::create_directories(names_);
    for (const std::string& code : NameBuilder::getSupportedCountries()) {
      write(code + "_FirstnamesMale.txt", code + "First\n");
      write(code + "_Surnames.txt", code + "Sur\n");
    }
  }
  // Runs before the members are destroyed, so both singletons are closed while the scoped platform
  // still stands.
  ~NamesTest() override {
    NameBuilder::closeHandler();
    CountryFactory::closeFactory();
  }

  // Replaces the whole file. Binary mode keeps line ends as given, which the test with "\r\n"
  // depends on.
  void write(const std::string& file, const std::string& contents) {
    std::ofstream(names_ / file, std::ios::binary) << contents;
  }
  void push(std::initializer_list<std::uint32_t> draws) {
    for (const std::uint32_t draw : draws) scoped.random->push(draw);
  }

  // Called while the members are being built, before the constructor body has written a list. That
  // works because sharedInstance() reads nothing yet; the first lookup does.
  static NameBuilder& freshNames() {
    NameBuilder::closeHandler();
    return NameBuilder::sharedInstance();
  }

  // Must stay the first member: names is created under this platform, and names_ is built from its
  // root.
  testing::ScopedPlatform scoped;
  NameBuilder& names = freshNames();

 private:
  std::filesystem::path names_ = scoped.root / "bundle" / "names";
};

// ---- Countries ----

TEST(CountriesTest, LookupsByCodeAndByNameAreExact) {
  // An earlier test may have left the shared table filled or changed; preLoad() puts it back to
  // the full set either way.
  CountryFactory& factory = CountryFactory::sharedInstance();
  factory.preLoad();
  ASSERT_EQ(factory.countries().size(), 212u);

  // Case counts, and an unknown or empty code gives null. GBR is not in the table although ENG is.
  const std::pair<const char*, const char*> byCode[] = {
      {"JPN", "Japan"}, {"ENG", "England"}, {"KOS", "Kosovo"}, {"CIV", "Cote d'Ivoire"},
      {"XYZ", nullptr}, {"jpn", nullptr},   {"", nullptr},     {"GBR", nullptr},
  };
  for (const auto& [code, name] : byCode) {
    const Country* country = factory.getCountry(code);
    if (!name) {
      EXPECT_EQ(country, nullptr) << code;
    } else {
      ASSERT_NE(country, nullptr) << code;
      EXPECT_EQ(country->name(), name);
    }
  }

  // No trimming and no change of case: one trailing space is enough to miss.
  const std::pair<const char*, const char*> byName[] = {
      {"England", "ENG"}, {"Guinea-Bissau", "GBS"}, {"england", nullptr}, {"England ", nullptr}, {"", nullptr},
  };
  for (const auto& [name, code] : byName) {
    const Country* country = factory.getCountryByName(name);
    if (!code) {
      EXPECT_EQ(country, nullptr) << name;
    } else {
      ASSERT_NE(country, nullptr) << name;
      EXPECT_EQ(country->code(), code);
    }
  }
}

TEST(CountriesTest, TheTableHoldsEveryCodeTheGameAsksFor) {
  CountryFactory& factory = CountryFactory::sharedInstance();
  factory.preLoad();
  std::set<std::string> codes;
  std::set<std::string> countryNames;
  for (const Country* country : factory.countries()) {
    codes.insert(country->code());
    countryNames.insert(country->name());
  }
  // As many different codes and names as table rows means that neither is ever repeated.
  EXPECT_EQ(codes.size(), 212u);
  EXPECT_EQ(countryNames.size(), 212u);
  // The weighted picks and the name fallback draw from these lists, so each code in them needs a
  // row in the table.
  for (const auto* list : {&CountryFactory::getPrimaryFootyNationalities(),
                           &CountryFactory::getSecondaryFootyNationalities(), &NameBuilder::getSupportedCountries()})
    for (const std::string& code : *list) EXPECT_TRUE(codes.contains(code)) << code;
  EXPECT_EQ(CountryFactory::getPrimaryFootyNationalities().size(), 9u);
  EXPECT_EQ(CountryFactory::getSecondaryFootyNationalities().size(), 34u);
  EXPECT_EQ(NameBuilder::getSupportedCountries().size(), 51u);
}

TEST(CountriesTest, FlagCodesInTableOrderOrByName) {
  CountryFactory& factory = CountryFactory::sharedInstance();
  factory.preLoad();
  const auto inTableOrder = factory.getAllFlagsFilenames(false);
  ASSERT_EQ(inTableOrder.size(), 212u);
  EXPECT_EQ(inTableOrder.front(), "AFG");
  // The weighted picks below use this index as a draw, so moving ENG in the table breaks them too.
  EXPECT_EQ(inTableOrder[58], "ENG");
  EXPECT_EQ(inTableOrder.back(), "KOS");

  const auto byName = factory.getAllFlagsFilenames(true);
  ASSERT_EQ(byName.size(), 212u);
  // The result holds codes, so each is looked up again to compare the names behind them. KOS
  // closes the table order, but ZIM comes last by name.
  EXPECT_TRUE(std::is_sorted(byName.begin(), byName.end(), [&](const std::string& a, const std::string& b) {
    return factory.getCountry(a)->name() < factory.getCountry(b)->name();
  }));
  EXPECT_EQ(byName.front(), "AFG");
  EXPECT_EQ(byName.back(), "ZIM");
}

TEST(CountriesTest, TheTableIsRefilledNotAddedTo) {
  CountryFactory& factory = CountryFactory::sharedInstance();
  factory.preLoad();
  // Adding a known code renames the country in place: ENG keeps index 58 and gets no second row.
  factory.addCountry("ENG", "Albion");
  EXPECT_EQ(factory.getAllFlagsFilenames(false)[58], "ENG");
  EXPECT_EQ(factory.getCountry("ENG")->name(), "Albion");
  factory.preLoad();
  EXPECT_EQ(factory.countries().size(), 212u);
  EXPECT_EQ(factory.getCountry("ENG")->name(), "England");
  factory.tidyUp();
  EXPECT_TRUE(factory.countries().empty());
  // An empty table gives null rather than an index into nothing.
  EXPECT_EQ(factory.getRandomCountry(), nullptr);
  CountryFactory::closeFactory();
}

TEST(CountriesTest, FlagsLieInTheBundleByCode) {
  testing::ScopedPlatform scoped;
  // The path is formed from the code alone; no flag file is written here first.
  EXPECT_EQ(CountryFactory::getFlagForCountry("ENG"), scoped.root / "bundle" / "flags" / "ENG.svg");
}

TEST(CountriesTest, FootballWeightedPicks) {
  testing::ScopedPlatform scoped;
  CountryFactory& factory = CountryFactory::sharedInstance();
  factory.preLoad();
  const auto table = factory.countries();
  // Each pick takes two draws. The first chooses the list: up to and including 0.4 the primary
  // one, up to and including 0.8 the secondary one, above that the whole table. The second is the
  // index modulo the list's length, so 33 + 34 in the list of 34 wraps to 33, its last entry.
  struct Case {
    std::uint32_t x;
    std::uint32_t pick;
    std::string code;
  } cases[] = {
      {0, 2, "ENG"},                     // primary list
      {kDrawAt04, 8, "POR"},             // 0.4 itself is still primary
      {kDrawAbove04, 0, "AUS"},          // secondary list
      {kDrawAt08, 33 + 34, "WAL"},       // 0.8 itself is still secondary
      {kDrawAbove08, 58, "ENG"},         // the whole table, by index
      {0xFFFFFFFFu, 211, table[211]->code()},
  };
  for (const auto& c : cases) {
    scoped.random->push(c.x);
    scoped.random->push(c.pick);
    const Country* country = factory.getRandomCountryFootballBased();
    ASSERT_NE(country, nullptr);
    EXPECT_EQ(country->code(), c.code) << "draws " << c.x << ", " << c.pick;
  }
  EXPECT_EQ(scoped.random->remaining(), 0u);

  // A listed code missing from the table falls back to the whole table.
  factory.tidyUp();
  // Only ENG is left. The first 0 chooses the primary list and the second its first entry, ARG,
  // which has no row; the third then picks from the whole table, where ENG is the only choice.
  factory.addCountry("ENG", "England");
  for (const std::uint32_t draw : {0u, 0u, 0u}) scoped.random->push(draw);
  EXPECT_EQ(factory.getRandomCountryFootballBased()->code(), "ENG");
  EXPECT_EQ(scoped.random->remaining(), 0u);
  CountryFactory::closeFactory();
}

TEST(CountriesTest, WeightedNationalityKeepsTheClubsCountryWithTheGivenChance) {
  testing::ScopedPlatform scoped;
  CountryFactory::sharedInstance().preLoad();
  // The club's country is kept when the draw is strictly below the chance, so a chance of 0 never
  // keeps it, even on a draw of 0. Keeping costs one draw. Otherwise a football-weighted pick
  // takes two more: 0 and 1 give the primary list's second entry, BRA. 0xFFFFFF00 is the largest
  // float below 1.
  struct Case {
    float chance;
    std::vector<std::uint32_t> draws;
    std::string code;
  } cases[] = {
      {0.6f, {0}, "SCO"},
      {0.6f, {kDrawAt06 - 256}, "SCO"},
      {0.6f, {kDrawAt06, 0, 1}, "BRA"},  // not above the draw: a football nation
      {0.0f, {0, 0, 0}, "ARG"},
      {1.0f, {0xFFFFFF00u}, "SCO"},
  };
  for (const auto& c : cases) {
    for (const std::uint32_t draw : c.draws) scoped.random->push(draw);
    EXPECT_EQ(PeopleBuilder::getWeightedNationality("SCO", c.chance), c.code) << c.chance << " " << c.draws[0];
    EXPECT_EQ(scoped.random->remaining(), 0u);
  }
  CountryFactory::closeFactory();
}

// ---- Names ----

TEST_F(NamesTest, ListFilesAndCodes) {
  EXPECT_EQ(NameBuilder::getFilenameForCountryCode("ENG", true), "ENG_FirstnamesMale.txt");
  EXPECT_EQ(NameBuilder::getFilenameForCountryCode("ENG", false), "ENG_Surnames.txt");
  EXPECT_TRUE(NameBuilder::isCountrySupported("BRA"));
  EXPECT_FALSE(NameBuilder::isCountrySupported("ESA"));
  EXPECT_FALSE(NameBuilder::isCountrySupported("bra"));
  ASSERT_NE(names.readSurnamesForCountry("WAL"), nullptr);
  EXPECT_EQ(*names.readSurnamesForCountry("WAL"), std::vector<std::string>{"WALSur"});
  // A file that is not among the loaded lists gives null; only a missing list of a supported
  // country ends the process.
  EXPECT_EQ(names.read("ESA_Surnames.txt"), nullptr);
  EXPECT_EQ(names.readFirstMaleFromFile("ESA"), nullptr);
}

TEST_F(NamesTest, ListLinesAreTrimmedAndCommentsSkipped) {
  // Lines are trimmed at both ends, then dropped if empty or starting with "#". The bytes above
  // 0x7F are UTF-8 letters and must not be taken for spaces.
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> names;
  } cases[] = {
      {{" Ana ", "#x", "", "Bo"}, {"Ana", "Bo"}},
      {{"\tJo\xC3\xA3o\r", "# Brazil", "   ", "Caf\xC3\xA9 "}, {"Jo\xC3\xA3o", "Caf\xC3\xA9"}},
      {{"#only comments", ""}, {}},
      {{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(NameBuilder::readNames(c.lines), c.names);

  // Windows line ends, and a final line without one.
  write("ENG_Surnames.txt", "# England\r\n Smith \r\n\r\nJones");
  // Reads all lists anew, so the file just written counts whether or not a cache existed.
  names.refreshCache();
  EXPECT_EQ(*names.readSurnamesForCountry("ENG"), (std::vector<std::string>{"Smith", "Jones"}));
}

TEST_F(NamesTest, NamesComeFromTheCountrysList) {
  write("BRA_FirstnamesMale.txt", "Ana\nBruno\nCaio\n");
  write("BRA_Surnames.txt", "Silva\nSouza\n");
  // 1 picks the second of three first names; 3 modulo two surnames is 1, again the second.
  push({1, 3});
  EXPECT_EQ(names.getMaleFirstNameFromCountry("BRA"), "Bruno");
  EXPECT_EQ(names.getSurnameFromCountry("BRA"), "Souza");
  EXPECT_EQ(scoped.random->remaining(), 0u);
}

TEST_F(NamesTest, ACountryWithoutAListBorrowsFromARandomSupportedOne) {
  write("BRA_FirstnamesMale.txt", "Ana\nBruno\nCaio\n");
  // ESA has no list and costs no draw of its own: the first number picks the lending country, the
  // second the name.
  push({static_cast<std::uint32_t>(supportedIndex("BRA")), 2});
  EXPECT_EQ(names.getMaleFirstNameFromCountry("ESA"), "Caio");
  push({static_cast<std::uint32_t>(supportedIndex("JPN")), 0});
  EXPECT_EQ(names.getSurnameFromCountry("ESA"), "JPNSur");
  EXPECT_EQ(scoped.random->remaining(), 0u);
}

TEST_F(NamesTest, AnEmptyListIsPassedOverUntilOneHoldsNames) {
  write("CHN_FirstnamesMale.txt", "# none yet\n\n");
  write("CMR_FirstnamesMale.txt", "");
  // CHN draws no name; the fallback meets CHN and CMR again before ALB.
  push({static_cast<std::uint32_t>(supportedIndex("CHN")), static_cast<std::uint32_t>(supportedIndex("CMR")), 0, 0});
  // The first two draws land on the empty lists, the third on index 0, which is ALB, and the
  // fourth picks its only name.
  EXPECT_EQ(names.getMaleFirstNameFromCountry("CHN"), "ALBFirst");
  EXPECT_EQ(scoped.random->remaining(), 0u);
}

TEST_F(NamesTest, TheCacheIsBuiltOnceAndRebuiltWhenCleared) {
  ASSERT_NE(names.read("ENG_Surnames.txt"), nullptr);
  // Rewriting the file after the first read must not show until clearCache(); the read after that
  // loads the lists again.
  write("ENG_Surnames.txt", "Taylor\n");
  EXPECT_EQ(*names.read("ENG_Surnames.txt"), std::vector<std::string>{"ENGSur"});
  names.clearCache();
  EXPECT_EQ(*names.read("ENG_Surnames.txt"), std::vector<std::string>{"Taylor"});
}

TEST_F(NamesTest, AMissingListEndsTheProcess) {
  std::filesystem::remove(scoped.root / "bundle" / "names" / "WAL_Surnames.txt");
  // The statement runs in a child process, so the exit does not stop the other tests.
  EXPECT_EXIT(names.refreshCache(), ::testing::ExitedWithCode(1), "Name list missing or unreadable: WAL_Surnames.txt");
}

TEST_F(NamesTest, ListsWithNoNameAtAllEndTheProcess) {
  // Comments alone leave every surname list empty. Redrawing a country could then never find a
  // name, so loading ends the process instead.
  for (const std::string& code : NameBuilder::getSupportedCountries()) write(code + "_Surnames.txt", "# none\n");
  EXPECT_EXIT(names.refreshCache(), ::testing::ExitedWithCode(1), "No surnames in any name list");
}

TEST_F(NamesTest, ExportWritesOneNameALine) {
  const auto path = scoped.root / "names.txt";
  ASSERT_TRUE(NameBuilder::exportToFile({"Ana", "Bo"}, path));
  // Read in binary so that a changed line end would show. The last name gets a line end too.
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "Ana\nBo\n");
}

// ---- Generated people ----

TEST_F(NamesTest, GeneratedPlayersAreNamedButNotNumbered) {
  // One draw for the first name and one for the surname. The reputation of 105 is held at 99.
  push({0, 0});
  const auto player = PeopleBuilder::generatePlayer("GER", 19, 105, kRoleMC);
  EXPECT_EQ(player->getName(), "GERFirst GERSur");
  EXPECT_EQ(player->uuid(), -1);
  EXPECT_EQ(player->age(), 19);
  EXPECT_EQ(player->countryCode(), "GER");
  EXPECT_EQ(player->getReputation(), 99.0f);
  EXPECT_EQ(player->role(), kRoleMC);
  EXPECT_EQ(player->team(), nullptr);
}

TEST_F(NamesTest, GeneratedManagersAreAged40To64) {
  // ESA borrows twice, each time with one draw for the country (ALB) and one for the name. The
  // fifth is the age: 40 + 24 = 64. The manager keeps ESA as his nationality.
  push({0, 0, 0, 0, 24});
  const auto manager = PeopleBuilder::generateManager("ESA", 12.5f);
  EXPECT_EQ(manager->getName(), "ALBFirst ALBSur");
  EXPECT_EQ(manager->countryCode(), "ESA");
  EXPECT_EQ(manager->age(), 64);
  EXPECT_EQ(manager->role(), kRoleMG);
  EXPECT_EQ(manager->getReputation(), 12.5f);
  EXPECT_EQ(manager->uuid(), -1);

  // A fixed seed makes the run repeatable. 1000 managers over 25 possible ages are enough to meet
  // each age from 40 to 64.
  scoped.useSeededRandom(20240611);
  std::set<int> ages;
  for (int i = 0; i < 1000; ++i) ages.insert(PeopleBuilder::generateManager("ENG", 50)->age());
  EXPECT_EQ(*ages.begin(), 40);
  EXPECT_EQ(*ages.rbegin(), 64);
  EXPECT_EQ(ages.size(), 25u);
}

// ---- The bundle's own lists ----

TEST(NameListsTest, EverySupportedCountryShipsCleanNonEmptyLists) {
  const auto bundle = platform::Paths::fromEnvironment().bundleRoot;
  auto paths = std::make_shared<platform::Paths>(platform::Paths::fromEnvironment());
  platform::Platform::setPaths(paths);
  // Drops lists cached from another root, so that the next read goes to the real bundle.
  NameBuilder::closeHandler();
  NameBuilder& names = NameBuilder::sharedInstance();
  for (const std::string& code : NameBuilder::getSupportedCountries()) {
    for (const bool firstName : {true, false}) {
      const std::string file = NameBuilder::getFilenameForCountryCode(code, firstName);
      EXPECT_TRUE(std::filesystem::is_regular_file(bundle / "names" / file)) << file;
      const auto* list = names.read(file);
      ASSERT_NE(list, nullptr) << file;
      // At run time an empty list goes unnoticed, since names are then borrowed from another
      // country; this is where it shows.
      EXPECT_FALSE(list->empty()) << file;
      for (const std::string& name : *list) {
        // "|" and ";" separate the saved people's fields and the world
        // data's; a name holding one would shift every field after it.
        EXPECT_EQ(name.find_first_of("|;"), std::string::npos) << file << ": " << name;
        EXPECT_FALSE(name.empty()) << file;
      }
    }
  }
  // Unloads the real lists before the paths are withdrawn, so later tests start with neither.
  NameBuilder::closeHandler();
  platform::Platform::setPaths(nullptr);
}

}  // namespace
}  // namespace kelvray
