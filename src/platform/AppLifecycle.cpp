/*
 * Keeps the foreground state and passes its changes to the observers. Both enter methods swap the
 * flag first and notify only if it really changed.
 */
#include "platform/AppLifecycle.h"

#include <algorithm>

namespace kelvray::platform {

AppLifecycle::Token AppLifecycle::addObserver(Observer observer) {
  const Token token = nextToken_++;
  observers_.push_back(std::make_shared<Entry>(Entry{token, std::move(observer)}));
  return token;
}

void AppLifecycle::removeObserver(Token token) {
  auto found = std::find_if(observers_.begin(), observers_.end(),
                            [token](const auto& entry) { return entry->token == token; });
  if (found == observers_.end()) return;
  (*found)->active = false;
  observers_.erase(found);
}

void AppLifecycle::enterBackground() {
  // exchange returns the old state, so false here means the game was already in the background.
  if (!active_.exchange(false, std::memory_order_acq_rel)) return;
  notify(Event::kEnterBackground);
}

void AppLifecycle::enterForeground() {
  if (active_.exchange(true, std::memory_order_acq_rel)) return;
  notify(Event::kEnterForeground);
}

void AppLifecycle::notify(Event event) {
  // A snapshot, so observers may add and remove observers while they run.
  const auto snapshot = observers_;
  // The snapshot shares the entries, so one removed meanwhile still exists and shows itself
  // inactive; one added meanwhile waits for the next event.
  for (const auto& entry : snapshot) {
    if (entry->active) entry->observer(event);
  }
}

}  // namespace kelvray::platform
