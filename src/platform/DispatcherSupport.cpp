#include "platform/DispatcherSupport.h"

#include <algorithm>
#include <exception>

#include "platform/Console.h"

namespace kelvray::platform {

Dispatcher::Dispatcher() : handle_(std::make_shared<MainQueueHandle>(*this)) {}

// A dispatcher that did not close its handle first still closes it here,
// before its memory goes.
Dispatcher::~Dispatcher() { closeMainQueueHandle(); }

void Dispatcher::closeMainQueueHandle() { handle_->close(); }

bool Dispatcher::MainQueueHandle::postMain(Task task) {
  {
    std::lock_guard lock(mutex_);
    if (dispatcher_) {
      dispatcher_->postMain(std::move(task));
      return true;
    }
  }
  // Dropped outside the lock: what it captures may post while it goes.
  task = nullptr;
  return false;
}

void Dispatcher::MainQueueHandle::close() {
  std::lock_guard lock(mutex_);
  dispatcher_ = nullptr;
}

std::chrono::steady_clock::duration steadyDelay(double seconds) {
  constexpr double kLongest = 10.0 * 365 * 24 * 60 * 60;
  if (!(seconds > 0)) seconds = 0;
  seconds = std::min(seconds, kLongest);
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

void runLogged(const Dispatcher::Task& task, const char* queue) {
  try {
    task();
  } catch (const std::exception& e) {
    Console::line(format("Dispatcher: a %s task failed: %s", queue, e.what()));
  } catch (...) {
    Console::line(format("Dispatcher: a %s task failed", queue));
  }
}

}  // namespace kelvray::platform
