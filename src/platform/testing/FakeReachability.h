#pragma once

#include <atomic>

#include "platform/Reachability.h"

namespace kelvray::platform::testing {

// Network on or off as the test says; reachable unless told otherwise.
class FakeReachability final : public Reachability {
 public:
  bool isReachable() const override { return reachable.load(); }

  std::atomic<bool> reachable{true};
};

}  // namespace kelvray::platform::testing
