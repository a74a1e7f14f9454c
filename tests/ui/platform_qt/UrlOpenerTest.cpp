// Only web addresses leave the game. Each opener is tried with the same
// table: the Qt one (its browser replaced by a recorder), the console one and
// the test fake.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QUrl>
#include <string>
#include <vector>

#include "platform/UrlOpener.h"
#include "platform/qt/QtUrlOpener.h"
#include "platform/testing/RecordingUrlOpener.h"
#include "support/ConsoleLog.h"

namespace kelvray::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One row of the table: the text given to an opener, and the answer expected from isWebAddress as
// well as from open on the Qt opener and the fake.
struct Address {
  const char* url;
  bool web;
};

constexpr Address kAddresses[] = {
    {"https://example.com/apps/kelvray2", true},
    {"http://example.com", true},
    {"HTTPS://Example.com/Store?id=7#top", true},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"mailto:support@example.com", false},
    {"ftp://example.com/file", false},
    {"steam://run/1", false},
    {"/usr/bin/xterm", false},
    {"", false},
    {"http://", false},
    {"https:///etc/passwd", false},
    {"http:example.com", false},
    {"https://example.com/a b", false},
    {"https://example.com/\n--new-window", false},
    {" https://example.com", false},
};

TEST(UrlOpenerTest, OnlyHttpAndHttpsReachTheBrowser) {
  std::vector<std::string> launched;
  qt::QtUrlOpener opener([&](const QUrl& url) {
    launched.push_back(url.toString().toStdString());
    return true;
  });
  for (const Address& address : kAddresses) {
    SCOPED_TRACE(address.url);
    kelvray::testing::ConsoleLog log;
    // The recorder lives across rows, so it is emptied for each; the log is made anew for the same
    // reason.
    launched.clear();
    EXPECT_EQ(UrlOpener::isWebAddress(address.url), address.web);
    EXPECT_EQ(opener.open(address.url), address.web);
    if (address.web) {
      ASSERT_EQ(launched.size(), 1u);
      EXPECT_EQ(QUrl(QString::fromStdString(launched[0])), QUrl(QString::fromStdString(address.url)));
      EXPECT_THAT(log.lines, IsEmpty());
    } else {
      EXPECT_THAT(launched, IsEmpty());
      EXPECT_THAT(log.lines, ElementsAre("Refusing to open URL: " + std::string(address.url)));
    }
  }
}

TEST(UrlOpenerTest, ABrowserThatFailsIsReportedAsFalse) {
  kelvray::testing::ConsoleLog log;
  // The address passes the check here, so the false comes from the launcher, and the log line
  // differs from that of a refusal.
  qt::QtUrlOpener opener([](const QUrl&) { return false; });
  EXPECT_FALSE(opener.open("https://example.com"));
  EXPECT_THAT(log.lines, ElementsAre("Could not open URL: https://example.com"));
}

TEST(UrlOpenerTest, ConsoleOpenerRefusesEverythingAndTheFakeRefusesWhatTheRealOneDoes) {
  ConsoleUrlOpener console;
  testing::RecordingUrlOpener fake;
  std::vector<std::string> web;
  std::vector<std::string> other;
  for (const Address& address : kAddresses) {
    kelvray::testing::ConsoleLog log;
    EXPECT_FALSE(console.open(address.url)) << address.url;
    // Counted before the fake is tried, so the one line is the console opener's own.
    EXPECT_EQ(log.lines.size(), 1u) << address.url;
    EXPECT_EQ(fake.open(address.url), address.web) << address.url;
    (address.web ? web : other).push_back(address.url);
  }
  // Both lists were filled in table order, so the fake must keep the order of the calls too.
  EXPECT_EQ(fake.opened, web);
  EXPECT_EQ(fake.refused, other);
}

}  // namespace
}  // namespace kelvray::platform
