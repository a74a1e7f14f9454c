#pragma once

#include <filesystem>

namespace kelvray::platform {

// Whether the machine has a route to the internet at all. A yes does not
// promise that a given server answers; it only spares requests that cannot
// work. Safe from any thread.
class Reachability {
 public:
  virtual ~Reachability() = default;
  virtual bool isReachable() const = 0;
};

// Production: a default route (IPv4 in /proc/net/route or IPv6 in
// /proc/net/ipv6_route) through an interface other than loopback.
// KELVRAY_REACHABLE=1 or 0 overrides the check, for machines whose routing the
// check misreads and for runs that must stay offline.
class SystemReachability final : public Reachability {
 public:
  bool isReachable() const override;

  // The check itself, on route tables in the /proc formats.
  static bool hasDefaultRoute(const std::filesystem::path& ipv4Routes, const std::filesystem::path& ipv6Routes);
};

}  // namespace kelvray::platform
