#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace kelvray::platform {

// One posted notification: its name, who posted it (a class name such as
// "Helper", or empty) and its user-info dictionary.
struct Notification {
  std::string name;
  std::string object;
  Dictionary userInfo;
};

// Named notifications between parts of the game that do not know each other
// (the support-mail and Game Center requests the app shell answers). Posting
// is synchronous: every observer of the name runs on the posting thread before
// post returns.
class NotificationCenter {
 public:
  using Observer = std::function<void(const Notification&)>;
  using Token = std::uint64_t;

  // Observes one name; the token removes the observer again. Tokens are never
  // 0, so 0 can stand for "not observing".
  Token addObserver(const std::string& name, Observer observer);
  // Unknown or already removed tokens are ignored. An observer removed by
  // another observer during a post is skipped if it has not run yet.
  void removeObserver(Token token);

  void post(const std::string& name, const std::string& object = {}, const Dictionary& userInfo = {});
  void post(const Notification& notification);

  std::size_t observerCount(const std::string& name) const;

 private:
  struct Entry {
    Token token;
    std::string name;
    Observer observer;
    bool active = true;  // guarded by mutex_
  };

  mutable std::recursive_mutex mutex_;
  std::vector<std::shared_ptr<Entry>> entries_;
  Token nextToken_ = 1;
};

}  // namespace kelvray::platform
