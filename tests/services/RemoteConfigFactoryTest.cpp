/*
 * Checks how the switch file of the running version is fetched, parsed and applied to the shared
 * RemoteConfigFactory. A worker fetches the file, and the values change only when the main queue
 * runs. A failed or unusable answer leaves the built-in values, and so does closing the factory in
 * between. The tests read the outcome from the config's getters, the console and the server's
 * request counts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "foundation/Helper.h"
#include "foundation/RemoteSwitches.h"
#include "platform/BundleInfo.h"
#include "services/NetworkTestSupport.h"
#include "services/RemoteConfigFactory.h"

namespace kelvray {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using kelvray::testing::LoopbackServer;
using kelvray::testing::reply;
using kelvray::testing::SplitDispatcher;

// KEY_SHOW_CURRENCY turns off a switch that is on by default, while "1" and "true" both turn one
// on. A key without a value and an unknown key must not upset the lines after them, and the
// version has spaces around it to be ignored.
const char* const kSwitchFile =
    "# switches for this version\r\n"
    "// comment\r\n"
    "\r\n"
    "KEY_SHOW_CURRENCY|NO\r\n"
    "KEY_REAL_NAMES|1\r\n"
    "KEY_ALLOW_LOGO_IMPORT|true\r\n"
    "KEY_REVIEW_REWARD\r\n"
    "KEY_SOMETHING_NEW|1\r\n"
    "KEY_MIN_SW_VERSION| 2.1 \r\n";

// Showing the currency is the one switch that is on without a file; no minimum version is set.
bool atBuiltInValues(const RemoteConfigFactory& config) {
  return config.showCurrency() && !config.reviewReward() && !config.realNames() && !config.allowLogoImport() &&
         !config.minSwVersion();
}

class RemoteConfigFactoryTest : public testing::LoopbackServiceTest {
 protected:
  RemoteConfigFactoryTest() { RemoteConfigFactory::closeFactory(); }
  ~RemoteConfigFactoryTest() override { RemoteConfigFactory::closeFactory(); }

  std::string filePath() const { return "/gamedata/Kelvray2/cfg-" + platform::BundleInfo::shortVersion() + ".txt"; }

  // Bound before the constructor's body calls closeFactory and used after it, so the instance has
  // to remain the same object across that call.
  RemoteConfigFactory& config = RemoteConfigFactory::sharedInstance();
};

TEST_F(RemoteConfigFactoryTest, ThisVersionsFileIsAppliedOnTheMainQueue) {
  net.server.on(filePath(), reply(kSwitchFile));
  // Another version's file would turn the review reward on; the single request counted at the end
  // shows it was not asked for.
  net.server.on("/gamedata/Kelvray2/cfg-0.0.1.txt", reply("KEY_REVIEW_REWARD|1"));
  SplitDispatcher split(p);

  config.readConfigInBackgroundThread();
  split.finishBackground();
  EXPECT_EQ(net.server.requestCount(filePath()), 1);
  EXPECT_TRUE(atBuiltInValues(config)) << "not stored from the worker";

  p.dispatcher->runUntilIdle();
  EXPECT_FALSE(config.showCurrency());
  EXPECT_FALSE(config.reviewReward());
  EXPECT_TRUE(config.realNames());
  EXPECT_TRUE(config.allowLogoImport());
  ASSERT_TRUE(config.minSwVersion());
  EXPECT_EQ(Helper::compareGameVersion(*config.minSwVersion(), "2.1"), 0);
  EXPECT_FALSE(RemoteSwitches::sharedInstance().showCurrency()) << "money texts read the same switches";
  EXPECT_THAT(console.lines, Contains("_realNames              : Yes"));
  EXPECT_EQ(net.server.requests().size(), 1u);
}

TEST_F(RemoteConfigFactoryTest, AnyFailureKeepsTheBuiltInValues) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
  };
  const Case cases[] = {
      {"no network", [&] { p.reachability->reachable = false; }},
      {"missing file", [&] { net.server.on(filePath(), reply("KEY_REAL_NAMES|1", 404)); }},
      {"server error", [&] { net.server.on(filePath(), reply("KEY_REAL_NAMES|1", 500)); }},
      {"empty body", [&] { net.server.on(filePath(), reply("")); }},
      {"not UTF-8", [&] { net.server.on(filePath(), reply("KEY_REAL_NAMES|1\n\xff\xfe")); }},
      {"refused", [&] { p.settings->set(platform::Settings::kServerUrl, LoopbackServer::refusedUrl("")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes what the case before may have changed, as all cases share one fixture. Bodies that
    // must be rejected hold KEY_REAL_NAMES|1, so applying even their first line would show.
    p.reachability->reachable = true;
    p.settings->set(platform::Settings::kServerUrl, net.server.baseUrl());
    c.setUp();
    config.readConfigInBackgroundThread();
    p.dispatcher->runUntilIdle();
    EXPECT_TRUE(atBuiltInValues(config));
  }
  // The two error statuses, the empty body and the body that is not UTF-8 reach the server, one
  // request each.
  EXPECT_EQ(net.server.requestCount(filePath()), 4) << "nothing asked without a network or a server";
}

TEST_F(RemoteConfigFactoryTest, AFileArrivingAfterCloseFactoryIsNotApplied) {
  net.server.on(filePath(), reply("KEY_REAL_NAMES|1"));
  SplitDispatcher split(p);
  config.readConfigInBackgroundThread();
  split.finishBackground();
  // The fetched values are waiting on the main queue at this point; closing has to make that task
  // do nothing when it runs.
  RemoteConfigFactory::closeFactory();
  p.dispatcher->runUntilIdle();
  EXPECT_FALSE(config.realNames());
}

}  // namespace
}  // namespace kelvray
