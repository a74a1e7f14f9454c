/*
 * Hands back two public strings that a test may overwrite between calls; a call returns whatever
 * they hold then.
 */
#pragma once

#include "platform/DeviceInfo.h"

namespace kelvray::platform::testing {

// Device facts the test sets.
class FakeDeviceInfo final : public DeviceInfo {
 public:
  std::string systemVersion() const override { return system; }
  std::string modelName() const override { return model; }

  std::string system = "TestOS 1.0";
  std::string model = "TestPC";
};

}  // namespace kelvray::platform::testing
