/*
 * Runs the file and time fetches of NetworkHelper through the real HTTP client against a loopback
 * server. The fixture tests register answers, start a fetch and then read callback flags and the
 * captured console lines. Where the order of threads matters, a SplitDispatcher is put in before
 * the fetch, so workers run on real threads while main-queue tasks wait. The UTF-8 test at the end
 * needs no server and does without the fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "services/NetworkHelper.h"
#include "services/RemoteAdFactory.h"
#include "services/RemoteConfigFactory.h"
#include "services/ServerDateSession.h"
#include "services/NetworkTestSupport.h"

namespace kelvray {
namespace {

using ::testing::Contains;
using ::testing::StartsWith;
using kelvray::testing::LoopbackServer;
using kelvray::testing::reply;
using kelvray::testing::SplitDispatcher;

class NetworkHelperTest : public testing::LoopbackServiceTest {};

TEST_F(NetworkHelperTest, GetFileAtURLHandsTheBodyOverOnTheWorkerThread) {
  net.server.on("/files/a.txt", reply("line one\nline two"));
  net.server.on("/files/empty.txt", reply(""));
  SplitDispatcher split(p);

  std::atomic<int> calls = 0;
  std::string body;
  std::thread::id caller;
  NetworkHelper::getFileAtURL(net.server.url("/files/a.txt"), [&](const platform::Bytes& data) {
    body.assign(data.begin(), data.end());
    caller = std::this_thread::get_id();
    ++calls;
  });
  bool emptyCalled = false;
  NetworkHelper::getFileAtURL(net.server.url("/files/empty.txt"),
                              [&](const platform::Bytes& data) { emptyCalled = data.empty(); });
  // Joins the workers, so the plain variables they wrote can be read here. The main queue is not
  // run in this test, so a block routed through it would leave calls at 0.
  split.finishBackground();

  EXPECT_EQ(calls, 1);
  EXPECT_EQ(body, "line one\nline two");
  EXPECT_NE(caller, std::this_thread::get_id());
  EXPECT_TRUE(emptyCalled) << "an empty file is still a file; the callers decide";
}

TEST_F(NetworkHelperTest, AFailedTransferIsLoggedAndNotReported) {
  net.server.on("/missing.txt", reply("<html>Not found</html>", 404));
  // Three ways to fail: a refused connection, an error status that does come with a body, and a
  // URL that is not http. The 404 body must not reach the block.
  const std::string urls[] = {LoopbackServer::refusedUrl("/a.txt"), net.server.url("/missing.txt"),
                              "file:///etc/hostname"};
  int calls = 0;
  for (const std::string& url : urls) {
    NetworkHelper::getFileAtURL(url, [&](const platform::Bytes&) { ++calls; });
    p.dispatcher->runUntilIdle();
    EXPECT_THAT(console.lines, Contains(StartsWith("Error reading file at " + url + "\nError="))) << url;
  }
  EXPECT_EQ(calls, 0);
}

// A small file is read whole into memory: a server answering with far more
// than such a file holds gets nothing handed over, as if it had failed.
TEST_F(NetworkHelperTest, AFileOverItsSizeLimitIsLoggedAndNotHandedOver) {
  // Each limit is tried at its last allowed size and one byte above, so the limit is inclusive:
  // kTextMaxBytes bytes arrive, kTextMaxBytes + 1 do not.
  struct Case {
    const char* path;
    std::uint64_t limit;
    std::uint64_t bytes;
    bool handedOver;
  } cases[] = {
      {"/switches.txt", NetworkHelper::kTextMaxBytes, NetworkHelper::kTextMaxBytes, true},
      {"/listing.txt", NetworkHelper::kTextMaxBytes, NetworkHelper::kTextMaxBytes + 1, false},
      {"/ad.png", NetworkHelper::kPictureMaxBytes, NetworkHelper::kPictureMaxBytes, true},
      {"/huge.png", NetworkHelper::kPictureMaxBytes, NetworkHelper::kPictureMaxBytes + 1, false},
  };
  for (const Case& c : cases) {
    net.server.on(c.path, reply(std::string(c.bytes, 'x')));
    std::uint64_t received = 0;
    bool called = false;
    const auto block = [&](const platform::Bytes& data) {
      called = true;
      received = data.size();
    };
    // Texts are fetched with the helper's own limit, as the callers do.
    if (c.limit == NetworkHelper::kTextMaxBytes) {
      NetworkHelper::getFileAtURL(net.server.url(c.path), block);
    } else {
      NetworkHelper::getFileAtURL(net.server.url(c.path), block, c.limit);
    }
    p.dispatcher->runUntilIdle();
    EXPECT_EQ(called, c.handedOver) << c.path;
    if (c.handedOver) {
      EXPECT_EQ(received, c.bytes) << c.path;
    }
    // Lines of earlier cases stay in the console, so the URL ties the search to this case. Exactly
    // one of handing over and logging must happen.
    const bool logged = std::find_if(console.lines.begin(), console.lines.end(), [&](const std::string& line) {
                          return line.starts_with("Error reading file at " + net.server.url(c.path));
                        }) != console.lines.end();
    EXPECT_EQ(logged, !c.handedOver) << c.path;
  }
}

TEST_F(NetworkHelperTest, TheServerClockIsSetFromTheTimeService) {
  // The fraction .75 is exact in binary, so the parsed value can be compared without a tolerance.
  net.server.on("/utils/datetime.php", reply("1767225600.75"));
  auto session = std::make_shared<ServerDateSession>();
  session->syncWithServer(nullptr);
  p.dispatcher->runUntilIdle();

  ASSERT_TRUE(session->getServerDate());
  EXPECT_EQ(session->getServerDate()->secondsSince1970, 1767225600.75);
  EXPECT_EQ(net.server.requestCount("/utils/datetime.php"), 1);
  session->stopDisplayLink();
}

TEST_F(NetworkHelperTest, TheTimeReadAsksNothingWithoutANetwork) {
  net.server.on("/utils/datetime.php", reply("1767225600"));
  p.reachability->reachable = false;
  // Called straight on the test's thread, with no queue to run. The server has an answer ready and
  // still sees no request.
  EXPECT_FALSE(NetworkHelper::getCurrentDateTimeFromQuillwickServer());
  EXPECT_THAT(console.lines, Contains("No internet connection!"));
  EXPECT_TRUE(net.server.requests().empty());
}

// Quitting closes the HTTP client. A server trickling the switches, the ad
// list, the time and the gift list two bytes at a time must not hold the
// workers, and with them the process: each fetch ends as cancelled and
// nothing it would have brought is applied.
TEST_F(NetworkHelperTest, ClosingTheClientEndsEveryTricklingFetch) {
  // Two bytes every 500 ms: even the 10 bytes of the time answer need five pieces, about two
  // seconds, which leaves room to close the client in mid-answer.
  const auto trickle = [](std::string body) {
    LoopbackServer::Reply answer = reply(std::move(body));
    answer.chunkBytes = 2;
    answer.chunkDelay = std::chrono::milliseconds(500);
    return answer;
  };
  // The server registers paths while getUrlForVersion gives a full URL, so the base URL is cut off
  // its front.
  const std::string switches = RemoteConfigFactory::getUrlForVersion();
  const std::string switchPath = switches.substr(net.server.baseUrl().size());
  net.server.on(switchPath, trickle("KEY_REAL_NAMES|1\n"));
  net.server.on(RemoteAdFactory::kAdListingPath, trickle("https://ads.example/a.png;;1;x\n"));
  net.server.on(NetworkHelper::kServerTimePath, trickle("1767225600"));
  net.server.on("/gamedata/Kelvray2/devcodes.txt", trickle("install;250000\n"));
  SplitDispatcher split(p);

  RemoteConfigFactory::closeFactory();
  RemoteConfigFactory::sharedInstance().readConfigInBackgroundThread();
  auto ads = std::make_shared<RemoteAdFactory>();
  ads->getAdListing(true);
  auto clock = std::make_shared<ServerDateSession>();
  clock->syncWithServer(nullptr);
  bool giftsArrived = false;
  NetworkHelper::getFileAtURL(net.server.url("/gamedata/Kelvray2/devcodes.txt"),
                              [&](const platform::Bytes&) { giftsArrived = true; });
  // All four requests must have reached the server before the client is closed, or a fetch could
  // end without having been in the middle of an answer.
  ASSERT_TRUE(testing::pumpUntil(*p.dispatcher, [&] { return net.server.requests().size() == 4; }));

  platform::Platform::http().closeAll();
  // Joining before closing would wait out the slow answers. The main queue runs last, so that a
  // result posted by a worker would show in the checks below.
  split.finishBackground();
  p.dispatcher->runUntilIdle();

  EXPECT_FALSE(RemoteConfigFactory::sharedInstance().realNames());
  EXPECT_FALSE(ads->entries());
  EXPECT_FALSE(clock->isSynced());
  EXPECT_FALSE(giftsArrived);
  // Four fetches were cut short but three lines carry this text; the line checked next is worded
  // differently.
  EXPECT_EQ(std::count_if(console.lines.begin(), console.lines.end(),
                          [](const std::string& line) { return line.find("\nError=cancelled") != std::string::npos; }),
            3);
  EXPECT_THAT(console.lines, Contains("nsdata download failed"));
  clock->stopDisplayLink();
}

TEST(NetworkHelperTextTest, OnlyValidUtf8IsText) {
  auto bytes = [](std::string_view s) { return platform::Bytes(s.begin(), s.end()); };
  EXPECT_EQ(NetworkHelper::textFromData(bytes("Zürich ✓ 🎉")), "Zürich ✓ 🎉");
  EXPECT_EQ(NetworkHelper::textFromData(bytes("")), "");
  // In order: a byte UTF-8 never uses, a sequence cut short, an overlong form, a surrogate, a code
  // point above U+10FFFF and a continuation byte with no start.
  for (const std::string_view bad : {"\xff", "abc\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\x80"}) {
    EXPECT_FALSE(NetworkHelper::textFromData(bytes(bad))) << ::testing::PrintToString(std::string(bad));
  }
}

}  // namespace
}  // namespace kelvray
