/*
 * Keeps all observers in one list behind a mutex and calls those of a posted name in the order
 * they were added, with the mutex released. Removal clears an entry's active flag as well as
 * erasing it, because a running post may still hold the entry in its own copy of the list.
 */
#include "platform/NotificationCenter.h"

#include <algorithm>

namespace kelvray::platform {

NotificationCenter::Token NotificationCenter::addObserver(const std::string& name, Observer observer) {
  std::lock_guard lock(mutex_);
  const Token token = nextToken_++;
  // Shared ownership keeps the observer alive while a post is calling it, even if it removes
  // itself.
  entries_.push_back(std::make_shared<Entry>(Entry{token, name, std::move(observer)}));
  return token;
}

void NotificationCenter::removeObserver(Token token) {
  std::lock_guard lock(mutex_);
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [token](const auto& entry) { return entry->token == token; });
  if (it == entries_.end()) return;
  (*it)->active = false;
  entries_.erase(it);
}

void NotificationCenter::post(const std::string& name, const std::string& object, const Dictionary& userInfo) {
  post(Notification{name, object, userInfo});
}

void NotificationCenter::post(const Notification& notification) {
  // Observers may add or remove observers while they run, so the list is
  // copied first and each entry is checked again just before its call.
  std::vector<std::shared_ptr<Entry>> snapshot;
  {
    std::lock_guard lock(mutex_);
    for (const auto& entry : entries_)
      if (entry->name == notification.name) snapshot.push_back(entry);
  }
  for (const auto& entry : snapshot) {
    {
      // The lock covers only the flag: a removal on another thread after this check does not stop
      // the call.
      std::lock_guard lock(mutex_);
      if (!entry->active) continue;
    }
    entry->observer(notification);
  }
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry->name == name; }));
}

}  // namespace kelvray::platform
