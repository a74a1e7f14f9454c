/*
 * Checks that the user defaults survive a trip through an XML property list, and that a rejected
 * import leaves them untouched. The fixture swaps in a test platform, a console sink and a simple
 * career check, then fills the store, exports or imports, and compares the whole dictionary. The
 * PropertyListTest cases call the reader and writer directly, for kinds that change on the way and
 * for documents written by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "foundation/FileHelper.h"
#include "foundation/PropertyList.h"
#include "foundation/UserDefaultsImportExport.h"
#include "platform/AtomicFile.h"
#include "platform/Console.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

namespace fs = std::filesystem;
using platform::Array;
using platform::Bytes;
using platform::Date;
using platform::Dictionary;
using platform::Value;

// A store holding every kind a property list carries, with the awkward
// values of each.
Dictionary everyKind() {
  Bytes archive;
  // The cast keeps the low eight bits, so i = 37 gives 259 - 256 = 3. As 7 is odd, the first 256
  // steps produce every byte value once.
  for (int i = 0; i < 600; ++i) archive.push_back(static_cast<std::uint8_t>(i * 7));
  // The values sit at the edges of their kinds: the lowest 64-bit integer, the smallest positive
  // double, a date before 1970 and one with a fraction. The text holds markup characters, "]]>"
  // and a carriage return, which an XML reader turns into a plain line feed unless it was written
  // as an escape.
  return Dictionary{
      {"GameOptions.Music", Value(true)},
      {"GameOptions.Sound", Value(false)},
      {"GameOptions.RunCount", Value(std::int64_t{42})},
      {"Lowest", Value(std::numeric_limits<std::int64_t>::min())},
      {"Pi", Value(3.141592653589793)},
      {"Tiny", Value(5e-324)},
      {"Huge", Value(-1.7976931348623157e308)},
      {"Text", Value("Fish & <chips> \"quoted\" 'single' ]]> caf\xC3\xA9 \xF0\x9F\x8F\x86\r\nline2\ttab")},
      {"Blank", Value("")},
      {"PERSIST_USER_PLAYER_SAVE", Value(archive)},
      {"NoBytes", Value(Bytes{})},
      {"Synced", Value(Date{1767225600})},
      {"SyncedPartly", Value(Date{1767225600.75})},
      {"LongAgo", Value(Date{-86400.5})},
      {"List", Value(Array{Value(std::int64_t{1}), Value("two"), Value(Array{}), Value(Dictionary{})})},
      {"Nested & <odd> key", Value(Dictionary{{"inner", Value(Array{Value(true)})}, {"", Value("empty key")}})},
  };
}

class UserDefaultsImportExportTest : public ::testing::Test {
 protected:
  UserDefaultsImportExportTest() {
    // The lambda captures this, so the destructor must put the old sink back before log is
    // destroyed.
    previousSink = platform::Console::setSink([this](std::string_view line) { log.emplace_back(line); });
    // Stands in for the career hub's check: these tests are about the text.
    UserDefaultsImportExport::setCareerCheck([](const Dictionary& values, std::string* why) {
      *why = "no career";
      return values.contains("PERSIST_USER_PLAYER_SAVE");
    });
  }
  ~UserDefaultsImportExportTest() override {
    // The check is set through a static call and outlives the fixture, so it is cleared for
    // whatever runs next.
    UserDefaultsImportExport::setCareerCheck(nullptr);
    platform::Console::setSink(previousSink);
  }

  void fill(const Dictionary& values) {
    for (const auto& [key, value] : values) platform.defaults->set(key, value);
  }

  // The member has the same name as the platform namespace. Before "::" the language looks up only
  // namespaces, types and templates, so platform::Console still means the namespace, while
  // platform.defaults means this object.
  testing::ScopedPlatform platform;
  std::vector<std::string> log;
  platform::Console::Sink previousSink;
};

TEST_F(UserDefaultsImportExportTest, ExportThenImportGivesTheSameStore) {
  fill(everyKind());
  ASSERT_TRUE(UserDefaultsImportExport::exportUserDefaultsToDefaultFile());
  const auto file = platform.root / "home" / "Export" / "exportFile.dtd";
  EXPECT_EQ(UserDefaultsImportExport::getExportFilePath(), file);

  platform.defaults->removePersistentDomain();
  // Must be gone after the import, which replaces the store and does not merge into it.
  platform.defaults->set("Stale", Value("from before the import"));
  ASSERT_TRUE(UserDefaultsImportExport::importUserDefaultsFromFile(file));

  EXPECT_EQ(platform.defaults->dictionaryRepresentation(), everyKind());
}

TEST_F(UserDefaultsImportExportTest, ExportIsAnXmlPropertyListWithSortedKeys) {
  // Holds no career save: the check applies to imports, and an export works without it.
  fill({{"b", Value(std::int64_t{2})}, {"a", Value("x<y")}, {"c", Value(Bytes{'h', 'i'})}});
  const std::string text = UserDefaultsImportExport::exportFromUserDefaults();
  EXPECT_EQ(text,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<plist version=\"1.0\">\n"
            "<dict>\n"
            "\t<key>a</key>\n"
            "\t<string>x&lt;y</string>\n"
            "\t<key>b</key>\n"
            "\t<integer>2</integer>\n"
            "\t<key>c</key>\n"
            "\t<data>\n"
            "\taGk=\n"
            "\t</data>\n"
            "</dict>\n"
            "</plist>\n");
}

TEST(PropertyListTest, KindsWithoutAnExactFormComeBackWidened) {
  // The integer and the float come back as their 64-bit kinds, control characters are dropped,
  // number keys become text, and the entry without a value disappears. The literal is split
  // because "\x01b" would be read as one longer hexadecimal escape.
  const Value written(Dictionary{{"int32", Value(std::int32_t{-7})},
                                 {"float", Value(0.1f)},
                                 {"control", Value("a\x01" "b\x1F" "c")},
                                 {"numbers", Value(platform::NumberDictionary{{3, Value("three")}})},
                                 {"nothing", Value()}});
  const auto read = PropertyList::fromXml(PropertyList::toXml(written));
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, Value(Dictionary{{"int32", Value(std::int64_t{-7})},
                                    {"float", Value(static_cast<double>(0.1f))},
                                    {"control", Value("abc")},
                                    {"numbers", Value(Dictionary{{"3", Value("three")}})}}));
}

TEST(PropertyListTest, ReadsHandWrittenDocuments) {
  const auto read = PropertyList::fromXml(
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE plist SYSTEM \"plist.dtd\">\n"
      "<!-- edited by hand -->\n"
      "<plist version=\"1.0\"><dict>\n"
      "  <key>n</key> <integer> +5 </integer>\n"
      "  <key>r</key><real>1e3</real>\n"
      "  <key>t</key><true></true>\n"
      "  <key>s</key><string>&#233;&#x41;&amp;<![CDATA[<raw>]]></string>\n"
      "  <key>e</key><string/>\n"
      "  <key>d</key><data>aG Vs\n bG8=</data>\n"
      "  <key>nan</key><real>nan</real>\n"
      "</dict></plist>");
  ASSERT_TRUE(read);
  // The ASSERT_TRUE above must come first, as this follows both the optional result and the
  // dictionary pointer.
  const auto& dict = *read->dictionary();
  EXPECT_EQ(dict.at("n"), Value(std::int64_t{5}));
  EXPECT_EQ(dict.at("r"), Value(1000.0));
  EXPECT_EQ(dict.at("t"), Value(true));
  EXPECT_EQ(dict.at("s"), Value("\xC3\xA9" "A&<raw>"));
  EXPECT_EQ(dict.at("e"), Value(""));
  // Blanks and the line break inside the data are skipped, leaving "aGVsbG8=", the Base64 form of
  // "hello".
  EXPECT_EQ(dict.at("d"), Value(Bytes{'h', 'e', 'l', 'l', 'o'}));
  // NaN is unequal to itself, so an equality check could not pass.
  EXPECT_TRUE(std::isnan(dict.at("nan").asDouble()));
}

// The store is emptied only once the new contents are known to be good.
TEST_F(UserDefaultsImportExportTest, ABadImportLeavesTheStoreAlone) {
  fill(everyKind());
  const char* bad[] = {
      "",
      "not xml at all",
      "<plist version=\"1.0\"><dict><key>a</key></dict></plist>",
      "<plist version=\"1.0\"><dict><key>a</key><integer>12x</integer></dict></plist>",
      "<plist version=\"1.0\"><dict><key>a</key><string>x</string>",
      "<plist version=\"1.0\"><dict><key>a</key><string>&bogus;</string></dict></plist>",
      "<plist version=\"1.0\"><dict><key>a</key><data>@@@@</data></dict></plist>",
      "<plist version=\"1.0\"><dict><key>a</key><date>yesterday</date></dict></plist>",
      "<plist version=\"1.0\"><string>a list, not a dictionary</string></plist>",
      "<plist version=\"1.0\"><dict/></plist><dict/>",
      "<plist version=\"1.0\"><dict/></plist>",
  };
  // The store is compared after each text, so a partial write is tied to the input that caused it.
  // The last text is well formed and is refused because its dictionary has no career save.
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(UserDefaultsImportExport::importToUserDefaults(text));
    EXPECT_EQ(platform.defaults->dictionaryRepresentation(), everyKind());
  }
  EXPECT_FALSE(UserDefaultsImportExport::importUserDefaultsFromFile(platform.root / "missing.dtd"));
  EXPECT_EQ(platform.defaults->dictionaryRepresentation(), everyKind());
}

TEST_F(UserDefaultsImportExportTest, AnExportThatCannotBeWrittenSaysSo) {
  fill({{"a", Value(true)}});
  // Puts a plain file where the export folder should be, so no file can be created beneath that
  // path and the export has to fail.
  ASSERT_TRUE(platform::writeFileAtomically(FileHelper::getExportFolder(), Bytes{'x'}, false, nullptr));
  EXPECT_FALSE(UserDefaultsImportExport::exportUserDefaultsToDefaultFile());
  EXPECT_NE(std::find(log.begin(), log.end(), "Error exporting user defaults..."), log.end());
}

}  // namespace
}  // namespace kelvray
