#pragma once

#include <cstdint>
#include <functional>

namespace kelvray::platform {

// Where work runs. All game logic and every screen run on the main queue;
// background work hands its result back with postMain before it touches the
// game or a screen.
class Dispatcher {
 public:
  using Task = std::function<void()>;
  using TimerId = std::uint64_t;

  virtual ~Dispatcher() = default;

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
};

}  // namespace kelvray::platform
