/*
 * Runs the curl-based HTTP client against servers on the loopback address and checks fetches,
 * which return the body in memory, and downloads, which stream it to a file. A test first tells
 * the server how to answer a path, then makes a blocking call and looks at the failure kind, the
 * body and the target folder. Two rules recur: a failed call yields no body, and a failed download
 * leaves no partial file and keeps an older one. The last tests close the client during transfers
 * or tighten its limits.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/CurlHttpClient.h"
#include "support/LoopbackServer.h"
#include "support/ScopedPlatform.h"

namespace kelvray::platform {
namespace {

using ::kelvray::testing::LoopbackServer;
namespace fs = std::filesystem;

std::string text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Lists whatever is there, so a test also notices leftovers under names it does not know, such as
// a partial file. The order of iteration is unspecified, which does not matter for the lists of
// none or one that the tests expect.
std::vector<std::string> folderContents(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

class CurlHttpClientTest : public ::testing::Test {
 protected:
  HttpRequest request(const std::string& path, double timeout = 5) {
    HttpRequest r;
    r.url = server.url(path);
    r.timeoutSeconds = timeout;
    return r;
  }

  ::kelvray::testing::TempFolder temp;
  // Members are destroyed in reverse order: first the client, then the server it may still be
  // connected to, then the folder.
  LoopbackServer server;
  CurlHttpClient client;
};

TEST_F(CurlHttpClientTest, FetchReturnsTheBodyFreshEachTimeAndAsksCachesNotToAnswer) {
  // Atomic because the fetch blocks the test's thread until the answer arrives, so the handler has
  // to count on another one.
  std::atomic<int> served{0};
  server.on("/cfg.txt", [&](const LoopbackServer::Request&) {
    return LoopbackServer::Reply{200, "answer " + std::to_string(++served)};
  });

  const auto first = client.fetch(request("/cfg.txt"));
  const auto second = client.fetch(request("/cfg.txt"));

  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_EQ(first.status, 200);
  EXPECT_EQ(first.failure, HttpFailure::None);
  EXPECT_EQ(text(first.body), "answer 1");
  EXPECT_EQ(text(second.body), "answer 2");
  const auto seen = server.requests();
  ASSERT_EQ(seen.size(), 2u);
  // `at` throws when the header is missing, which fails the test as well.
  EXPECT_EQ(seen[0].headers.at("cache-control"), "no-cache");
}

TEST_F(CurlHttpClientTest, StatusOutsideTwoHundredsIsAFailureWithoutBody) {
  for (int status : {404, 500, 304}) {
    SCOPED_TRACE(status);
    // Setting the same path again replaces the earlier reply, so each round sees its own status.
    // 304 counts as a failure just like 404 and 500.
    server.on("/page", LoopbackServer::Reply{status, "<html>error page</html>"});
    const auto response = client.fetch(request("/page"));
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.failure, HttpFailure::Status);
    EXPECT_EQ(response.status, status);
    // The server did send a page, but it is dropped so that error text cannot pass for data. The
    // status is kept for the caller.
    EXPECT_TRUE(response.body.empty());
    EXPECT_EQ(response.error, "HTTP " + std::to_string(status));
  }
  // 204 lies within the two hundreds, so an empty body alone is no sign of failure.
  server.on("/empty", LoopbackServer::Reply{204, ""});
  EXPECT_TRUE(client.fetch(request("/empty")).ok);
}

TEST_F(CurlHttpClientTest, OnlyHttpAndHttpsAreSpokenAlsoOnRedirects) {
  server.on("/target", LoopbackServer::Reply{200, "arrived"});
  server.redirect("/to-http", server.url("/target"));
  server.redirect("/to-file", "file:///etc/hostname");
  server.redirect("/to-ftp", "ftp://127.0.0.1/x");

  const auto followed = client.fetch(request("/to-http"));
  ASSERT_TRUE(followed.ok) << followed.error;
  EXPECT_EQ(text(followed.body), "arrived");

  // The server answers these redirects normally; it is the scheme of the target that the client
  // turns down, and it reports Refused rather than Transport.
  for (const char* path : {"/to-file", "/to-ftp"}) {
    SCOPED_TRACE(path);
    const auto refused = client.fetch(request(path));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.failure, HttpFailure::Refused);
    EXPECT_TRUE(refused.body.empty());
  }

  // An address without a host or without a scheme is refused too. Left to itself, curl would guess
  // a scheme for the last one.
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "", "http://",
                          "127.0.0.1/no-scheme"}) {
    SCOPED_TRACE(url);
    HttpRequest direct;
    direct.url = url;
    const auto refused = client.fetch(direct);
    EXPECT_EQ(refused.failure, HttpFailure::Refused);
  }
}

// A request begun over https stays on https through its redirects, so no
// one on the way can swap the answer for one sent in the clear; a fetch and
// a download alike, however the address spells its scheme. The server's
// certificate is checked, so https here is real.
TEST(CurlHttpClientHttpsTest, ARedirectNeverTakesAnHttpsRequestToPlainHttp) {
  ::kelvray::testing::TempFolder temp;
  LoopbackServer plain;
  LoopbackServer secure(LoopbackServer::Scheme::Https);
  // Hands the server's certificate to the client as one to accept. The client at the end of the
  // test goes without it and fails on the same address.
  CurlHttpClient client(HttpLimits{}, secure.certificateFile());
  // The two servers answer the same path differently, so the body tells which of them was asked.
  plain.on("/devcodes.txt", LoopbackServer::Reply{200, "ID;424242"});
  secure.on("/devcodes.txt", LoopbackServer::Reply{200, "ID;5"});
  secure.redirect("/to-https", secure.url("/devcodes.txt"));
  secure.redirect("/to-http", plain.url("/devcodes.txt"));
  secure.redirect("/to-http-301", plain.url("/devcodes.txt"), 301);

  HttpRequest request;
  request.timeoutSeconds = 5;
  request.url = secure.url("/to-https");
  const auto followed = client.fetch(request);
  ASSERT_TRUE(followed.ok) << followed.error;
  EXPECT_EQ(text(followed.body), "ID;5");

  // "https" has 5 characters, so substr(5) keeps everything from "://" on and only the spelling of
  // the scheme changes. A check that compared the scheme case by case would let this address
  // through.
  const std::string upperCase = "HTTPS" + secure.url("/to-http").substr(5);
  for (const std::string& url : {secure.url("/to-http"), secure.url("/to-http-301"), upperCase}) {
    SCOPED_TRACE(url);
    request.url = url;
    const auto fetched = client.fetch(request);
    EXPECT_EQ(fetched.failure, HttpFailure::Refused) << fetched.error;
    EXPECT_NE(fetched.error.find("redirect to " + plain.url("/devcodes.txt") + " refused"), std::string::npos)
        << "the log says what was refused: " << fetched.error;
    EXPECT_TRUE(fetched.body.empty());
    const auto downloaded = client.download(request, temp.path() / "devcodes.txt", {}, nullptr);
    EXPECT_EQ(downloaded.failure, HttpFailure::Refused) << downloaded.error;
    EXPECT_TRUE(folderContents(temp.path()).empty());
  }
  // Zero requests shows that the redirect was stopped before anything was sent, not merely that
  // its answer was thrown away.
  EXPECT_EQ(plain.requestCount("/devcodes.txt"), 0);

  request.url = secure.url("/devcodes.txt");
  EXPECT_EQ(CurlHttpClient().fetch(request).failure, HttpFailure::Transport) << "an unknown certificate is refused";
}

TEST_F(CurlHttpClientTest, TransportFailuresEndWithinTheTimeout) {
  HttpRequest refused;
  refused.url = LoopbackServer::refusedUrl("/x");
  EXPECT_EQ(client.fetch(refused).failure, HttpFailure::Transport);

  LoopbackServer::Reply stalled;
  // The server takes the request and then stays silent, so it is the client's own timeout that has
  // to end the call.
  stalled.hang = true;
  server.on("/stalled", stalled);
  const auto start = std::chrono::steady_clock::now();
  const auto response = client.fetch(request("/stalled", 1));
  EXPECT_EQ(response.failure, HttpFailure::Transport);
  // Far above the 1 second asked for, which leaves room for a slow machine and still shows that
  // the call ended.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
}

TEST_F(CurlHttpClientTest, DownloadStreamsToTheDestinationWithRisingProgress) {
  const std::string body(200 * 1024, 'z');
  LoopbackServer::Reply slow{200, body};
  // 204800 bytes in pieces of 16384 make 13 chunks, and the pause between them spreads the
  // arrival, so that more than one progress report comes.
  slow.chunkBytes = 16 * 1024;
  slow.chunkDelay = std::chrono::milliseconds(2);
  server.on("/package.zip", slow);

  std::vector<std::pair<std::uint64_t, std::int64_t>> reports;
  const auto destination = temp.path() / "temp.zip";
  const auto response = client.download(
      request("/package.zip"), destination,
      [&](std::uint64_t received, std::int64_t expected) { reports.emplace_back(received, expected); }, nullptr);

  ASSERT_TRUE(response.ok) << response.error;
  EXPECT_EQ(fs::file_size(destination), body.size());
  ASSERT_GE(reports.size(), 2u);
  // Strictly greater: a report that repeats the previous count fails too. The size check above
  // keeps this loop from passing on a single report.
  for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_GT(reports[i].first, reports[i - 1].first);
  EXPECT_EQ(reports.back().first, body.size());
  EXPECT_EQ(reports.back().second, static_cast<std::int64_t>(body.size()));
  EXPECT_EQ(folderContents(temp.path()), std::vector<std::string>{"temp.zip"});
}

TEST_F(CurlHttpClientTest, FailedDownloadLeavesNothingAndKeepsTheOldFile) {
  const auto destination = temp.path() / "temp.zip";
  // Both failures below must leave these three bytes alone, so new content may not replace the old
  // file before the transfer has succeeded.
  ASSERT_TRUE(writeFileAtomically(destination, Bytes{'o', 'l', 'd'}, false, nullptr));
  server.on("/missing.zip", LoopbackServer::Reply{404, "<html>not here</html>"});
  server.redirect("/sneaky.zip", "file:///etc/hostname");

  for (const char* path : {"/missing.zip", "/sneaky.zip"}) {
    SCOPED_TRACE(path);
    const auto response = client.download(request(path), destination, {}, nullptr);
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(text(*readWholeFile(destination, nullptr)), "old");
    EXPECT_EQ(folderContents(temp.path()), std::vector<std::string>{"temp.zip"});
  }
}

TEST_F(CurlHttpClientTest, DownloadIntoAMissingFolderIsAWriteFailure) {
  server.on("/package.zip", LoopbackServer::Reply{200, "zip"});
  // The client creates no folders: a missing parent counts as Write although the server would
  // answer 200.
  const auto response = client.download(request("/package.zip"), temp.path() / "nowhere" / "temp.zip", {}, nullptr);
  EXPECT_FALSE(response.ok);
  EXPECT_EQ(response.failure, HttpFailure::Write);
  EXPECT_FALSE(fs::exists(temp.path() / "nowhere"));
}

TEST_F(CurlHttpClientTest, CancelStopsADownloadPartWayAndLeavesNothing) {
  LoopbackServer::Reply slow{200, std::string(1024 * 1024, 'z')};
  slow.chunkBytes = 8 * 1024;
  slow.chunkDelay = std::chrono::milliseconds(5);
  server.on("/big.zip", slow);

  // Set in the progress callback and read by the client through the pointer while the transfer
  // runs. With 8 KiB chunks, 32 KiB is reached after 4 of 128, so most of the body is still to
  // come.
  std::atomic<bool> cancel{false};
  std::uint64_t lastSeen = 0;
  const auto destination = temp.path() / "big.zip";
  const auto response = client.download(
      request("/big.zip"), destination,
      [&](std::uint64_t received, std::int64_t) {
        lastSeen = received;
        if (received >= 32 * 1024) cancel = true;
      },
      &cancel);

  EXPECT_FALSE(response.ok);
  EXPECT_EQ(response.failure, HttpFailure::Cancelled);
  EXPECT_LT(lastSeen, 1024u * 1024u);
  EXPECT_TRUE(folderContents(temp.path()).empty());
}

// Quitting closes the client: a fetch that hangs and a download that
// trickles end as cancelled, not at their time limits, and nothing later
// reaches the server.
TEST_F(CurlHttpClientTest, ClosingEndsTransfersInFlightAndRefusesLaterOnes) {
  LoopbackServer::Reply hanging;
  hanging.hang = true;
  server.on("/cfg.txt", hanging);
  LoopbackServer::Reply trickle{200, std::string(4096, 'z')};
  trickle.chunkBytes = 2;
  // 4096 bytes, two at a time with 200 ms between them, would take about 410 seconds, so this
  // download does not finish by itself during the test.
  trickle.chunkDelay = std::chrono::milliseconds(200);
  server.on("/pack.zip", trickle);

  // Written by the two threads and read only after both joins, so they need no lock.
  HttpResponse fetched, downloaded;
  std::thread fetching([&] { fetched = client.fetch(request("/cfg.txt", 60)); });
  std::thread downloading([&] {
    downloaded = client.download(request("/pack.zip", 60), temp.path() / "pack.zip", {}, nullptr);
  });
  while (server.requests().size() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Reached once the server has seen both requests, so the transfers are under way and not merely
  // planned. It must come before the joins, which would otherwise wait for the time limits.
  client.closeAll();
  fetching.join();
  downloading.join();

  EXPECT_EQ(fetched.failure, HttpFailure::Cancelled) << fetched.error;
  EXPECT_EQ(downloaded.failure, HttpFailure::Cancelled) << downloaded.error;
  EXPECT_TRUE(folderContents(temp.path()).empty());
  EXPECT_EQ(client.fetch(request("/cfg.txt")).failure, HttpFailure::Cancelled);
  EXPECT_EQ(server.requests().size(), 2u);
}

// A body is held to the client's limit for the call, or to less when the
// request asks; a request cannot raise it. Announced or not, a longer answer
// fails and a download leaves nothing behind.
TEST(CurlHttpClientLimitTest, AnswersOverTheSizeLimitFailAndDownloadsLeaveNothing) {
  ::kelvray::testing::TempFolder temp;
  LoopbackServer server;
  HttpLimits limits;
  limits.fetchBytes = 64 * 1024;
  limits.downloadBytes = 128 * 1024;
  CurlHttpClient client(limits);

  // The limit itself is allowed and one byte more is not: a fetch of 65536 passes and one of 65537
  // fails. The smaller of the two limits counts: 2048 bytes fail when the request asks for 1024,
  // and 102400 fail against the client's 65536 although the request asks for 1048576.
  struct Case {
    const char* what;
    bool download;
    std::size_t bodyBytes;
    bool announced;
    std::uint64_t requestMax;  // 0: the client's limit
    bool ok;
  } cases[] = {
      {"fetch at the limit", false, 64 * 1024, false, 0, true},
      {"fetch over the limit, announced", false, 64 * 1024 + 1, true, 0, false},
      {"fetch over the limit, not announced", false, 64 * 1024 + 1, false, 0, false},
      {"fetch over what the request asks", false, 2 * 1024, false, 1024, false},
      {"fetch asking for more than the client allows", false, 100 * 1024, false, 1024 * 1024, false},
      {"download at the limit", true, 128 * 1024, false, 0, true},
      {"download over the limit, announced", true, 128 * 1024 + 1, true, 0, false},
      {"download over the limit, not announced", true, 128 * 1024 + 1, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackServer::Reply reply{200, std::string(c.bodyBytes, 'x')};
    // Without an announced length the client cannot know the size beforehand and has to count the
    // bytes as they arrive.
    reply.unannounced = !c.announced;
    reply.chunkBytes = 8 * 1024;
    server.on("/answer", reply);
    HttpRequest request;
    request.url = server.url("/answer");
    request.maxBodyBytes = c.requestMax;

    const auto destination = temp.path() / "temp.zip";
    // Clears the file of an earlier download that succeeded; otherwise the empty-folder check
    // would fail in a later case. Removing a missing file is no error.
    fs::remove(destination);
    const auto response = c.download ? client.download(request, destination, {}, nullptr) : client.fetch(request);
    EXPECT_EQ(response.ok, c.ok) << response.error;
    if (c.ok) {
      if (!c.download) {
        EXPECT_EQ(response.body.size(), c.bodyBytes);
      }
      continue;
    }
    EXPECT_EQ(response.failure, HttpFailure::TooLarge);
    // The status stays 200, so the failure kind is what tells a caller that a good answer was too
    // long.
    EXPECT_EQ(response.status, 200);
    EXPECT_TRUE(response.body.empty());
    EXPECT_TRUE(folderContents(temp.path()).empty());
  }
}

// A server that sends a byte now and then never trips the idle limit; the
// overall limit ends the request, and a request cannot lengthen it.
TEST(CurlHttpClientLimitTest, ATricklingAnswerFailsAtTheOverallLimit) {
  ::kelvray::testing::TempFolder temp;
  LoopbackServer server;
  LoopbackServer::Reply trickle{200, std::string(30, 't')};
  trickle.chunkBytes = 1;
  // 30 bytes at 100 ms each take about 3 seconds: every gap is far below the 5 seconds of
  // `timeoutSeconds`, but the whole is well over the limit of 0.5.
  trickle.chunkDelay = std::chrono::milliseconds(100);
  server.on("/trickle", trickle);
  HttpLimits limits;
  limits.fetchSeconds = 0.5;
  limits.downloadSeconds = 0.5;
  CurlHttpClient client(limits);

  // 0 leaves the client's own limit in force instead of lifting it, and 600 does not raise it.
  for (const double asked : {0.0, 600.0}) {
    SCOPED_TRACE(asked);
    HttpRequest request;
    request.url = server.url("/trickle");
    request.timeoutSeconds = 5;
    request.totalTimeoutSeconds = asked;
    const auto fetched = client.fetch(request);
    EXPECT_FALSE(fetched.ok);
    EXPECT_EQ(fetched.failure, HttpFailure::Transport);
    // Bytes that came in during the half second are dropped, so a caller does not see a cut-off
    // body.
    EXPECT_TRUE(fetched.body.empty());

    const auto downloaded = client.download(request, temp.path() / "temp.zip", {}, nullptr);
    EXPECT_FALSE(downloaded.ok);
    EXPECT_EQ(downloaded.failure, HttpFailure::Transport);
    EXPECT_TRUE(folderContents(temp.path()).empty());
  }
}

}  // namespace
}  // namespace kelvray::platform
