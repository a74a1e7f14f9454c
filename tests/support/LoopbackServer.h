#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Dispatcher.h"
#include "platform/testing/ManualDispatcher.h"

namespace httplib {
class Server;
}

namespace kelvray::testing {

// An HTTP server on 127.0.0.1 at a free port, inside the test process, so
// network code is tested against real sockets without leaving the machine.
// It answers GET requests from routes the test adds at any time; a path
// without a route gets a 404. It stops when destroyed, releasing any answer
// still held back.
class LoopbackServer {
 public:
  // An https server signs its own certificate, made afresh for it; a
  // client trusts it through certificateFile().
  enum class Scheme { Http, Https };

  struct Request {
    std::string path;
    std::map<std::string, std::string> headers;  // names in lower case
  };

  struct Reply {
    Reply() = default;
    Reply(int status, std::string body) : status(status), body(std::move(body)) {}

    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::vector<std::pair<std::string, std::string>> headers;
    // Held back this long before the answer starts.
    std::chrono::milliseconds delay{0};
    // With `chunkBytes` above 0 the body goes out in pieces of that size,
    // each after `chunkDelay`: a slow transfer for progress, cancel and
    // time-out tests. The announced length is the whole body's.
    std::size_t chunkBytes = 0;
    std::chrono::milliseconds chunkDelay{0};
    // Sends the body in HTTP chunks with no length announced, so a client
    // learns its size only by reading it. Pieces of `chunkBytes` when set.
    bool unannounced = false;
    // Never answers: the request hangs until the client gives up or the
    // server stops.
    bool hang = false;
  };

  using Handler = std::function<Reply(const Request&)>;

  explicit LoopbackServer(Scheme scheme = Scheme::Http);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // `path` is matched exactly, without the query.
  void on(const std::string& path, Reply reply);
  void on(const std::string& path, Handler handler);
  void redirect(const std::string& path, const std::string& location, int status = 302);

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" (or https), no final "/".
  std::string baseUrl() const;
  std::string url(const std::string& path) const;

  // The PEM file of an https server's certificate, for the client to trust;
  // empty for plain http. Removed with the server.
  const std::string& certificateFile() const { return certificateFile_; }

  std::vector<Request> requests() const;
  int requestCount(const std::string& path) const;

  // An address on 127.0.0.1 where nothing listens: connecting is refused.
  static std::string refusedUrl(const std::string& path);

 private:
  Reply answer(const Request& request);
  // Waits up to `pause`; false when the server began stopping meanwhile.
  bool sleepUnlessStopping(std::chrono::milliseconds pause);

  Scheme scheme_;
  std::string certificateFile_;  // before server_, which fills it
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::map<std::string, Handler> routes_;
  std::vector<Request> requests_;
};

// Main-queue tasks go to a ManualDispatcher that the test pumps; background
// tasks run on real threads, so a blocking transfer and the test's pumping
// overlap as they do in the game. Joins its threads when destroyed.
class ThreadedBackgroundDispatcher final : public platform::Dispatcher {
 public:
  explicit ThreadedBackgroundDispatcher(std::shared_ptr<platform::testing::ManualDispatcher> main);
  ~ThreadedBackgroundDispatcher() override;

  void postMain(Task task) override { main_->postMain(std::move(task)); }
  TimerId postMainAfter(double seconds, Task task) override { return main_->postMainAfter(seconds, std::move(task)); }
  bool cancel(TimerId id) override { return main_->cancel(id); }
  void runInBackground(Task task) override;

  // Waits for every background task started so far to end.
  void joinBackground();
  int backgroundStarted() const;

 private:
  std::shared_ptr<platform::testing::ManualDispatcher> main_;
  mutable std::mutex mutex_;
  std::vector<std::thread> threads_;
  int started_ = 0;
};

// Runs main-queue tasks until `done` holds, sleeping briefly between rounds.
// False when `limit` of real time passed first, so a broken test fails
// instead of hanging.
bool pumpUntil(platform::testing::ManualDispatcher& dispatcher, const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(20));

}  // namespace kelvray::testing
