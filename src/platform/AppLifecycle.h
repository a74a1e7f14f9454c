#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kelvray::platform {

// Whether the game is in the foreground, and who wants to hear when that
// changes. On the desktop, going to the background is the window being
// minimised or the game quitting; returning to the foreground is the window
// being restored. Losing focus to another window is neither, so the trusted
// clock keeps running while the player looks elsewhere.
//
// The window and the quit path report the changes; everything else only
// reads the state or observes. Main thread only, except isActive(), which any
// thread may read.
class AppLifecycle {
 public:
  enum class Event { kEnterBackground, kEnterForeground };
  using Observer = std::function<void(Event)>;
  using Token = std::uint64_t;

  // Not in the background. A new lifecycle starts in the foreground.
  bool isActive() const { return active_.load(std::memory_order_acquire); }

  // Observers run in the order they were added; the token removes one again
  // and is never 0. An observer removed during a notification is skipped if
  // it has not run yet.
  Token addObserver(Observer observer);
  void removeObserver(Token token);

  // The state changes first, then the observers hear of it. A second report
  // of the state already in force is ignored: minimising and then quitting
  // runs the background sequence once.
  void enterBackground();
  void enterForeground();

 private:
  struct Entry {
    Token token;
    Observer observer;
    bool active = true;
  };

  void notify(Event event);

  std::atomic<bool> active_{true};
  std::vector<std::shared_ptr<Entry>> observers_;
  Token nextToken_ = 1;
};

}  // namespace kelvray::platform
