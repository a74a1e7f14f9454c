#pragma once

#include <string>

namespace kelvray::platform {

// Facts about the machine the game runs on, as the support mail reports them.
class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;
  // The operating system's name and version, such as "Debian GNU/Linux 12 (bookworm)".
  virtual std::string systemVersion() const = 0;
  // The maker's product name of the machine; "PC" when it does not say.
  virtual std::string modelName() const = 0;
};

// Reads /etc/os-release (falling back to uname) and the firmware's product
// name under /sys/class/dmi/id.
class SystemDeviceInfo final : public DeviceInfo {
 public:
  std::string systemVersion() const override;
  std::string modelName() const override;
};

}  // namespace kelvray::platform
