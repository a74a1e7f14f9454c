#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace kelvray::platform {

// Where work runs. All game logic and every screen run on the main queue;
// background work hands its result back with postMain before it touches the
// game or a screen.
class Dispatcher {
 public:
  using Task = std::function<void()>;
  using TimerId = std::uint64_t;
  class MainQueueHandle;

  virtual ~Dispatcher();
  Dispatcher(const Dispatcher&) = delete;
  Dispatcher& operator=(const Dispatcher&) = delete;

  // Runs the task on the main queue after the tasks already posted. Safe
  // from any thread.
  virtual void postMain(Task task) = 0;

  // Runs the task on the main queue once `seconds` have passed. Safe from
  // any thread. The id is never 0.
  virtual TimerId postMainAfter(double seconds, Task task) = 0;

  // Drops a delayed task that has not run yet; false when it already ran,
  // was cancelled before, or never existed.
  virtual bool cancel(TimerId id) = 0;

  // Runs the task on a background thread.
  virtual void runInBackground(Task task) = 0;

  // For a thread of no pool's that may still run after the game has quit
  // (one waiting for a program the game started): what it posts through the
  // handle reaches this main queue while the dispatcher lives and is dropped
  // once it has gone, so the thread never reaches a dispatcher that is no
  // more. Take the handle on the main thread, while this dispatcher is the
  // game's.
  std::shared_ptr<MainQueueHandle> mainQueueHandle() const { return handle_; }

 protected:
  Dispatcher();
  // Each dispatcher calls this first in its destructor, while its postMain
  // still works: a post through a handle under way is let finish, and every
  // later one is dropped.
  void closeMainQueueHandle();

 private:
  std::shared_ptr<MainQueueHandle> handle_;
};

class Dispatcher::MainQueueHandle {
 public:
  explicit MainQueueHandle(Dispatcher& dispatcher) : dispatcher_(&dispatcher) {}

  // False when the dispatcher has gone; the task is then dropped on the
  // calling thread.
  bool postMain(Task task);

 private:
  friend class Dispatcher;
  void close();

  std::mutex mutex_;
  Dispatcher* dispatcher_;
};

}  // namespace kelvray::platform
