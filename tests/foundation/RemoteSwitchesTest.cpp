/*
 * Checks that RemoteSwitches starts from its built-in values and changes just what a text of
 * "KEY|value" lines names. A file case goes through parseConfig, is copied into a plain Switches
 * by read, and is compared in one step with the built-in values as altered by with. A second table
 * drives setValueForKey directly, to pin down which texts count as yes. The last tests follow a
 * version into Helper::compareGameVersion and capture debug output through the console sink.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/Helper.h"
#include "foundation/RemoteSwitches.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

using ::testing::ElementsAre;

// The initialisers restate the built-in values, so a changed default in RemoteSwitches makes cases
// such as EmptyFile fail. A new field also needs a place in read and PrintTo.
struct Switches {
  bool showCurrency = true;
  bool reviewReward = false;
  bool realNames = false;
  bool allowLogoImport = false;
  std::optional<std::string> minSwVersion;
  bool operator==(const Switches&) const = default;
};

void PrintTo(const Switches& s, std::ostream* os) {
  *os << "{currency " << s.showCurrency << ", review " << s.reviewReward << ", names " << s.realNames << ", logos "
      << s.allowLogoImport << ", version " << (s.minSwVersion ? "\"" + *s.minSwVersion + "\"" : "none") << "}";
}

Switches read(const RemoteSwitches& switches) {
  // Filled by position, so the order must match the members of Switches; the first four are bool,
  // and two swapped calls would still compile.
  return {switches.showCurrency(), switches.reviewReward(), switches.realNames(), switches.allowLogoImport(),
          switches.minSwVersion()};
}

// Begins with the built-in values, so a case spells out just the switches its file changes.
Switches with(auto change) {
  Switches s;
  change(s);
  return s;
}

struct FileCase {
  const char* name;
  std::string file;
  Switches expected;
};

// By name: printed whole, the bytes of the case would be part of the test's
// name in ctest and change from build to build.
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class SwitchFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(SwitchFileTest, AppliesTheFileToTheBuiltInValues) {
  RemoteSwitches switches;
  switches.parseConfig(GetParam().file);
  EXPECT_EQ(read(switches), GetParam().expected);
}

// LaterLineWins, traced: the logo switch goes to true and back to false, its built-in value, while
// the review switch goes to 0 and then -1, which counts as yes. That leaves reviewReward as the
// one difference.
INSTANTIATE_TEST_SUITE_P(
    Lines, SwitchFileTest,
    ::testing::Values(
        FileCase{"OneTurnsOn", "KEY_REAL_NAMES|1", with([](Switches& s) { s.realNames = true; })},
        FileCase{"NoTurnsOff", "KEY_SHOW_CURRENCY|NO", with([](Switches& s) { s.showCurrency = false; })},
        FileCase{"KeyWithoutBarChangesNothing", "KEY_SHOW_CURRENCY\nKEY_REAL_NAMES", Switches{}},
        FileCase{"CommentsAndEmptyLines", "# KEY_REAL_NAMES|1\n//KEY_REVIEW_REWARD|1\n\n#KEY_SHOW_CURRENCY|0\n",
                 Switches{}},
        FileCase{"UnknownCaseAndBlankPrefixedKeysIgnored",
                 "KEY_UNKNOWN|1\nkey_real_names|1\n KEY_REAL_NAMES|1\nKEY_REAL_NAMES |1", Switches{}},
        FileCase{"PartsAfterTheSecondBarIgnored", "KEY_REAL_NAMES|1|0\nKEY_SHOW_CURRENCY|0|1",
                 with([](Switches& s) {
                   s.realNames = true;
                   s.showCurrency = false;
                 })},
        FileCase{"VersionTrimmedOfBlanks", "KEY_MIN_SW_VERSION| 2.1 \n",
                 with([](Switches& s) { s.minSwVersion = "2.1"; })},
        FileCase{"VersionTrimmedOfTabs", "KEY_MIN_SW_VERSION|\t1.10\t",
                 with([](Switches& s) { s.minSwVersion = "1.10"; })},
        FileCase{"LaterLineWins", "KEY_ALLOW_LOGO_IMPORT|true\nKEY_ALLOW_LOGO_IMPORT|false\nKEY_REVIEW_REWARD|0\n"
                                  "KEY_REVIEW_REWARD|-1",
                 with([](Switches& s) { s.reviewReward = true; })},
        FileCase{"WindowsLineEnds",
                 "# switches\r\n\r\nKEY_SHOW_CURRENCY|NO\r\nKEY_ALLOW_LOGO_IMPORT|YES\r\nKEY_REAL_NAMES\r\n"
                 "KEY_MIN_SW_VERSION|2.1\r\n",
                 with([](Switches& s) {
                   s.showCurrency = false;
                   s.allowLogoImport = true;
                   // Trimming a version removes blanks and tabs but not the carriage return, which
                   // stays in the stored text.
                   s.minSwVersion = "2.1\r";
                 })},
        FileCase{"EmptyFile", "", Switches{}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ValueCase {
  const char* value;
  bool on;
};

void PrintTo(const ValueCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(std::string(c.value)) << (c.on ? " on" : " off");
}

class SwitchValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SwitchValueTest, ReadsAYesOrNo) {
  RemoteSwitches switches;
  // Starts from the opposite of the expected result, so the call has to write the switch: "on"
  // begins at true and must end at false, not merely be ignored.
  switches.setShowCurrency(!GetParam().on);
  switches.setValueForKey("KEY_SHOW_CURRENCY", GetParam().value);
  EXPECT_EQ(switches.showCurrency(), GetParam().on) << '"' << GetParam().value << '"';
}

INSTANTIATE_TEST_SUITE_P(Values, SwitchValueTest,
                         ::testing::Values(ValueCase{"YES", true}, ValueCase{"yes", true}, ValueCase{"true", true},
                                           ValueCase{"T", true}, ValueCase{"1", true}, ValueCase{" -1", true},
                                           ValueCase{"+007", true}, ValueCase{"9\r", true}, ValueCase{"NO", false},
                                           ValueCase{"no", false}, ValueCase{"false", false}, ValueCase{"0", false},
                                           ValueCase{"00", false}, ValueCase{"0.5", false}, ValueCase{"", false},
                                           ValueCase{"\r", false}, ValueCase{"on", false}));

TEST(RemoteSwitchesTest, AVersionFromAWindowsFileStillComparesAsItsNumbers) {
  RemoteSwitches switches;
  switches.parseConfig("KEY_MIN_SW_VERSION| 2.1\r\n");
  const std::string version = switches.minSwVersion().value();
  // The version still ends in a carriage return here, yet equals "2.1". Parts compare as numbers,
  // so 2.1 is below 2.10 because 1 is less than 10.
  EXPECT_EQ(Helper::compareGameVersion(version, "2.1"), 0);
  EXPECT_EQ(Helper::compareGameVersion(version, "2.0.9"), 1);
  EXPECT_EQ(Helper::compareGameVersion(version, "2.10"), -1);
}

TEST(RemoteSwitchesTest, DebugLogsTheFiveSwitches) {
  RemoteSwitches switches;
  switches.parseConfig("KEY_REVIEW_REWARD|Y\nKEY_MIN_SW_VERSION|3.0");
  std::vector<std::string> lines;
  auto previous = platform::Console::setSink([&](std::string_view line) { lines.emplace_back(line); });
  switches.debug();
  switches.restoreDefaults();
  switches.debug();
  // Put back before the assertions: a failed ASSERT_EQ returns at once and would leave the console
  // holding a lambda that refers to the destroyed lines.
  platform::Console::setSink(std::move(previous));

  // One debug call writes seven lines: a rule of '=', the five switches and a rule of '-'. The
  // second block therefore starts at index 7, and its version is at 7 + 5 = 12.
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_THAT(std::vector<std::string>(lines.begin() + 1, lines.begin() + 6),
              ElementsAre("_showCurrency           : Yes", "_reviewReward           : Yes",
                          "_realNames              : No", "_allowLogoImport        : No",
                          "_minSwVersion           : 3.0"));
  EXPECT_EQ(lines[0].find_first_not_of('='), std::string::npos);
  EXPECT_EQ(lines[6].find_first_not_of('-'), std::string::npos);
  EXPECT_EQ(lines[12], "_minSwVersion           : (null)");
}

}  // namespace
}  // namespace kelvray
