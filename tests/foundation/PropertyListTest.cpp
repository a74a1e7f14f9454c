#include "foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "platform/Value.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

using platform::Date;
using platform::Value;

std::string dateDocument(const std::string& text) {
  return "<plist version=\"1.0\"><date>" + text + "</date></plist>";
}

std::optional<double> readDate(const std::string& text) {
  const std::optional<Value> value = PropertyList::fromXml(dateDocument(text));
  if (!value || !value->date()) return std::nullopt;
  return value->date()->secondsSince1970;
}

// A process locale whose C formatting writes "," for the decimal point, as
// on a German user's machine; built from the system's locale sources when
// none is installed. Puts the C locale back afterwards.
class CommaLocale {
 public:
  CommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"})
      if (use(name)) return;
    const std::string build =
        "localedef -i de_DE -f ISO-8859-1 '" + (folder_.path() / "de").string() + "' >/dev/null 2>&1";
    if (std::system(build.c_str()) != 0) return;
    const char* previous = std::getenv("LOCPATH");
    if (previous) previousLocPath_ = previous;
    setenv("LOCPATH", folder_.path().c_str(), 1);
    use("de");
  }
  ~CommaLocale() {
    std::setlocale(LC_ALL, "C");
    if (previousLocPath_) {
      setenv("LOCPATH", previousLocPath_->c_str(), 1);
    } else {
      unsetenv("LOCPATH");
    }
  }
  bool active() const { return active_; }

 private:
  bool use(const char* name) {
    if (!std::setlocale(LC_ALL, name)) return false;
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    active_ = std::string(text) == "0,5";
    if (!active_) std::setlocale(LC_ALL, "C");
    return active_;
  }

  testing::TempFolder folder_;
  std::optional<std::string> previousLocPath_;
  bool active_ = false;
};

TEST(PropertyListTest, DatesWithAFractionReadBackUnderACommaLocale) {
  // Written in the C locale, read under the comma one, and the other way.
  const std::string writtenInC = PropertyList::toXml(Value(Date{1767225600.75}));
  CommaLocale german;
  if (!german.active()) GTEST_SKIP() << "no locale with a decimal comma could be set up";
  for (const std::string& document : {writtenInC, PropertyList::toXml(Value(Date{1767225600.75}))}) {
    EXPECT_NE(document.find("<date>2026-01-01T00:00:00.75Z</date>"), std::string::npos) << document;
    const std::optional<Value> back = PropertyList::fromXml(document);
    ASSERT_TRUE(back && back->date()) << document;
    EXPECT_EQ(back->date()->secondsSince1970, 1767225600.75);
  }
}

TEST(PropertyListTest, DatesThatNoCalendarHoldsAreRefused) {
  const struct {
    const char* text;
    std::optional<double> seconds;  // empty: refused
  } cases[] = {
      {"2026-01-01T00:00:00Z", 1767225600},
      {"2024-02-29T23:59:59Z", 1709251199},
      {"2000-02-29T00:00:00Z", 951782400},  // every 400 years a leap year after all
      {"1969-12-31T23:59:59.5Z", -0.5},
      {"2026-13-01T00:00:00Z", std::nullopt},
      {"2026-00-10T00:00:00Z", std::nullopt},
      {"2026-01-45T00:00:00Z", std::nullopt},
      {"2026-01-00T00:00:00Z", std::nullopt},
      {"2026-04-31T00:00:00Z", std::nullopt},
      {"2026-02-29T00:00:00Z", std::nullopt},
      {"1900-02-29T00:00:00Z", std::nullopt},
      {"2026-01-01T24:00:00Z", std::nullopt},
      {"2026-01-01T00:60:00Z", std::nullopt},
      {"2026-01-01T00:00:60Z", std::nullopt},
      {"2026-01-01T-1:00:00Z", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(readDate(c.text), c.seconds) << c.text;
}

// A document is read only when it could have been written: a character XML
// cannot hold (the writer drops it) or bytes that are not UTF-8 (the writer
// puts U+FFFD in their place) would come back changed from the next export,
// and a key that changes can land on another key.
TEST(PropertyListTest, OnlyTextsAnExportCanHoldAreRead) {
  const auto document = [](const std::string& body) { return "<plist version=\"1.0\">" + body + "</plist>"; };
  const struct {
    std::string body;
    bool read;
  } cases[] = {
      {"<dict><key>Sound\x05</key><true/><key>Sound</key><false/></dict>", false},
      {"<string>Ke\x9b\x89ray</string>", false},
      {"<string>\xC0\xAF</string>", false},  // an overlong "/"
      {"<string>\xED\xA0\x80</string>", false},  // a lone surrogate
      {"<string>\xEF\xBF\xBF</string>", false},  // U+FFFF
      {"<string>&#5;</string>", false},
      {"<string>&#0;</string>", false},
      {"<string>&#xFFFE;</string>", false},
      {std::string("<string>a\0b</string>", 20), false},
      {"<string>tab\tline\nreturn&#13;&#x1F600;\xF0\x9F\x98\x80 \xC3\xA9</string>", true},
      {"<dict><key>\xE2\x82\xAC</key><integer>1</integer></dict>", true},
  };
  for (const auto& c : cases) {
    const std::optional<Value> value = PropertyList::fromXml(document(c.body));
    EXPECT_EQ(value.has_value(), c.read) << c.body;
    if (!value) continue;
    const std::string written = PropertyList::toXml(*value);
    const std::optional<Value> again = PropertyList::fromXml(written);
    ASSERT_TRUE(again) << written;
    EXPECT_EQ(*again, *value) << written;
  }
}

}  // namespace
}  // namespace kelvray
