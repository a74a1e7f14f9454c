/*
 * Runs downloads through the curl client and checks which callbacks and end states follow success,
 * failure, cancellation and destruction. The transfer thread posts its reports to a queue that
 * runs only when the test pumps it, so a test decides when results become visible. The usual order
 * is to register a reply, make and start the task, pump until a condition holds, and call settle()
 * before checking that nothing more came.
 */
#include "services/FileDownloadTask.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/FileHelper.h"
#include "platform/AtomicFile.h"
#include "platform/Console.h"
#include "platform/CurlHttpClient.h"
#include "support/LoopbackServer.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

namespace fs = std::filesystem;
using testing::LoopbackServer;

// Real transfers against a loopback server on real background threads; the
// test thread plays the main queue.
class FileDownloadTaskTest : public ::testing::Test {
 protected:
  FileDownloadTaskTest() {
    platform::Platform::setHttp(std::make_shared<platform::CurlHttpClient>());
    platform::Platform::setDispatcher(dispatcher);
    previousSink = platform::Console::setSink([this](std::string_view line) {
      // The lock lets a line arrive from the transfer thread while the test thread searches the
      // log in logged().
      std::lock_guard lock(logMutex);
      log.emplace_back(line);
    });
    // Several tests end with fs::is_empty() on this folder, which would throw if it did not exist.
    fs::create_directories(downloads);
  }
  ~FileDownloadTaskTest() override {
    // The order matters: dropping the task stops its transfer, joining waits for the thread to
    // end, and only then is the sink put back, since it captures this fixture and writes to its
    // members.
    task.reset();
    dispatcher->joinBackground();
    platform::Console::setSink(previousSink);
  }

  bool logged(const std::string& line) {
    std::lock_guard lock(logMutex);
    return std::find(log.begin(), log.end(), line) != log.end();
  }

  // Runs the main queue until the transfer thread has ended and everything
  // it posted has run.
  void settle() {
    // Joining comes first because a queue run before the thread has ended could miss a report
    // posted afterwards.
    dispatcher->joinBackground();
    platform.dispatcher->runUntilIdle();
  }

  // The progress callback reads the task member, so the result must be stored in task before the
  // main queue runs. Both callbacks note the thread they run on, which lets a test prove they came
  // through the main queue.
  std::unique_ptr<FileDownloadTask> makeTask(const std::string& url, const fs::path& destination) {
    return std::make_unique<FileDownloadTask>(
        url, destination,
        [this] {
          progressThreads.push_back(std::this_thread::get_id());
          progressSeen.push_back(task->percentage());
        },
        [this] {
          completionThreads.push_back(std::this_thread::get_id());
        });
  }

  // Declared first, so it is built before the members below and destroyed after them: the
  // dispatcher's initialiser needs platform.dispatcher, and the download folder is looked up while
  // the platform is in place.
  testing::ScopedPlatform platform;
  std::shared_ptr<testing::ThreadedBackgroundDispatcher> dispatcher =
      std::make_shared<testing::ThreadedBackgroundDispatcher>(platform.dispatcher);
  LoopbackServer server;
  fs::path downloads = FileHelper::getDownloadFolder();
  fs::path destination = downloads / "temp.zip";
  std::unique_ptr<FileDownloadTask> task;
  std::vector<std::thread::id> progressThreads;
  std::vector<float> progressSeen;
  std::vector<std::thread::id> completionThreads;
  std::mutex logMutex;
  std::vector<std::string> log;
  platform::Console::Sink previousSink;
};

TEST_F(FileDownloadTaskTest, DownloadsWithProgressAndCompletesOnceOnTheMainQueue) {
  // 256 KiB in chunks of 16 KiB makes 16 pieces, and at 3 ms each the transfer lasts about 48 ms,
  // long enough for the second downloadFile() to find it running.
  const std::string body(256 * 1024, 'p');
  LoopbackServer::Reply slow(200, body);
  slow.chunkBytes = 16 * 1024;
  slow.chunkDelay = std::chrono::milliseconds(3);
  server.on("/gamedata/package.zip", slow);

  task = makeTask(server.url("/gamedata/package.zip"), destination);
  EXPECT_TRUE(task->isRunning());  // also before it started
  task->downloadFile();
  task->downloadFile();
  EXPECT_TRUE(logged("Download already running"));

  ASSERT_TRUE(testing::pumpUntil(*platform.dispatcher, [&] { return !completionThreads.empty(); }));
  // The pump stops at the first completion; settling lets a wrongly repeated one arrive before the
  // count is compared.
  settle();

  const auto mainThread = std::this_thread::get_id();
  ASSERT_EQ(completionThreads, std::vector<std::thread::id>{mainThread});
  ASSERT_FALSE(progressThreads.empty());
  for (const auto id : progressThreads) EXPECT_EQ(id, mainThread);
  // Equal neighbours are allowed, as two reports may read the same percentage.
  for (std::size_t i = 1; i < progressSeen.size(); ++i) EXPECT_GE(progressSeen[i], progressSeen[i - 1]);
  EXPECT_GT(progressSeen.back(), 0.0f);
  EXPECT_EQ(task->percentage(), 1.0f);
  EXPECT_TRUE(task->success());
  EXPECT_EQ(task->errorDesc(), std::nullopt);
  EXPECT_FALSE(task->isRunning());
  EXPECT_EQ(fs::file_size(destination), body.size());
  EXPECT_TRUE(logged("Saving to:" + destination.string()));
  // A single request shows that the second downloadFile() never reached the server.
  EXPECT_EQ(server.requestCount("/gamedata/package.zip"), 1);

  task->downloadFile();
  settle();
  EXPECT_TRUE(logged("Download already completed"));
  EXPECT_EQ(completionThreads.size(), 1u);
  // The call after completion is answered with a log line alone and starts no further background
  // work.
  EXPECT_EQ(dispatcher->backgroundStarted(), 1);
}

// A transfer that fails gives no completion: the error page of a 404, a
// redirect out of the web, an answer over the client's size limit or one
// still trickling in at its overall limit is not a downloaded file.
TEST_F(FileDownloadTaskTest, FailedTransfersSetTheErrorAndCallNothing) {
  platform::HttpLimits limits;
  limits.downloadBytes = 64 * 1024;
  limits.downloadSeconds = 1;
  platform::Platform::setHttp(std::make_shared<platform::CurlHttpClient>(limits));
  server.on("/missing.zip", LoopbackServer::Reply(404, "<html>Not Found</html>"));
  server.redirect("/moved.zip", "file:///etc/hostname");
  // The limit is 64 * 1024 = 65536 bytes and this body has 65537, one too many.
  LoopbackServer::Reply huge(200, std::string(64 * 1024 + 1, 'z'));
  huge.unannounced = true;
  server.on("/huge.zip", huge);
  // Forty bytes at 100 ms each need about 4 seconds against a limit of one, although data keeps
  // arriving all the time.
  LoopbackServer::Reply trickle(200, std::string(40, 't'));
  trickle.chunkBytes = 1;
  trickle.chunkDelay = std::chrono::milliseconds(100);
  server.on("/trickle.zip", trickle);
  // An empty expected text means that some error must be set but its wording is not checked.
  const std::pair<std::string, std::string> cases[] = {
      {server.url("/missing.zip"), "HTTP 404"},
      {server.url("/moved.zip"), ""},
      {LoopbackServer::refusedUrl("/package.zip"), ""},
      {"file:///etc/hostname", ""},
      {server.url("/huge.zip"), "answer longer than 65536 bytes"},
      {server.url("/trickle.zip"), ""},
  };
  for (const auto& [url, error] : cases) {
    SCOPED_TRACE(url);
    // This destroys the previous case's task. completionThreads is not cleared between cases, so a
    // single stray completion fails the test.
    task = makeTask(url, destination);
    task->downloadFile();
    // Waits for isRunning() to turn false, because a failed transfer makes no completion call to
    // wait for.
    ASSERT_TRUE(testing::pumpUntil(*platform.dispatcher, [&] { return !task->isRunning(); }));
    settle();

    EXPECT_TRUE(completionThreads.empty());
    EXPECT_FALSE(task->success());
    ASSERT_TRUE(task->errorDesc().has_value());
    if (!error.empty()) {
      EXPECT_EQ(*task->errorDesc(), error);
    }
    EXPECT_FALSE(task->errorDesc()->empty());
    EXPECT_TRUE(fs::is_empty(downloads));
  }
}

TEST_F(FileDownloadTaskTest, AnUnstorableFileCompletesWithoutSuccess) {
  server.on("/package.zip", LoopbackServer::Reply(200, "zip bytes"));
  // The transfer itself succeeds and only storing the file fails. Unlike a failed transfer this
  // does call completion, with the percentage at 1, so the owner has to ask success() and not take
  // the call as proof of a file.
  task = makeTask(server.url("/package.zip"), downloads / "missing-folder" / "temp.zip");
  task->downloadFile();
  ASSERT_TRUE(testing::pumpUntil(*platform.dispatcher, [&] { return !completionThreads.empty(); }));
  settle();

  EXPECT_EQ(completionThreads.size(), 1u);
  EXPECT_FALSE(task->success());
  EXPECT_TRUE(task->errorDesc().has_value());
  EXPECT_EQ(task->percentage(), 1.0f);
}

TEST_F(FileDownloadTaskTest, CancelStopsTheTransferAndNothingFollows) {
  // 4 MiB in chunks of 8 KiB makes 512 pieces, about 2.5 seconds at 5 ms each, so a cancel after
  // the first progress report lands in the middle of the transfer.
  LoopbackServer::Reply slow(200, std::string(4 * 1024 * 1024, 'c'));
  slow.chunkBytes = 8 * 1024;
  slow.chunkDelay = std::chrono::milliseconds(5);
  server.on("/big.zip", slow);

  task = makeTask(server.url("/big.zip"), destination);
  task->downloadFile();
  ASSERT_TRUE(testing::pumpUntil(*platform.dispatcher, [&] { return !progressSeen.empty(); }));
  task->cancelDownload();
  // Taken before settle(), so that a report delivered after the cancel would show up as a larger
  // count.
  const auto progressAtCancel = progressSeen.size();
  settle();

  EXPECT_TRUE(completionThreads.empty());
  EXPECT_EQ(progressSeen.size(), progressAtCancel);
  EXPECT_FALSE(task->success());
  EXPECT_LT(task->percentage(), 1.0f);
  EXPECT_FALSE(task->isRunning());
  EXPECT_TRUE(fs::is_empty(downloads));  // no part-written file either
}

// The transfer may end just as the player presses Cancel: its result is
// already on its way to the main queue, and must be dropped there.
TEST_F(FileDownloadTaskTest, CancelAfterTheTransferEndedStillCallsNothing) {
  server.on("/package.zip", LoopbackServer::Reply(200, "zip bytes"));
  task = makeTask(server.url("/package.zip"), destination);
  task->downloadFile();
  dispatcher->joinBackground();  // finished; its report waits on the main queue
  task->cancelDownload();
  platform.dispatcher->runUntilIdle();

  EXPECT_TRUE(completionThreads.empty());
  // Progress reports that were still queued have to be dropped along with the completion.
  EXPECT_TRUE(progressSeen.empty());
  EXPECT_FALSE(task->success());
}

// The owner may go while its download runs (the popup is closed): the
// transfer stops and no call reaches the owner.
TEST_F(FileDownloadTaskTest, DestroyingTheJobCancelsIt) {
  LoopbackServer::Reply slow(200, std::string(4 * 1024 * 1024, 'd'));
  slow.chunkBytes = 8 * 1024;
  slow.chunkDelay = std::chrono::milliseconds(5);
  server.on("/big.zip", slow);

  // After owner.reset() the two callbacks hold the only references, so ownerAlive expires only
  // once every copy of them is gone, including any held by the queue or the thread.
  auto owner = std::make_shared<int>(0);
  std::weak_ptr<int> ownerAlive = owner;
  {
    FileDownloadTask job(server.url("/big.zip"), destination, [owner] { ++*owner; }, [owner] { *owner += 1000; });
    owner.reset();
    job.downloadFile();
    ASSERT_TRUE(testing::pumpUntil(*platform.dispatcher, [&] { return job.percentage() > 0; }));
  }
  // The job no longer exists here, so whatever it left on the queue must run without touching it.
  settle();
  EXPECT_TRUE(ownerAlive.expired());  // the callbacks went with the job
  EXPECT_TRUE(fs::is_empty(downloads));
}

}  // namespace
}  // namespace kelvray
