/*
 * Decides whether the machine is online by reading the kernel's routing tables as text, without
 * sending anything. An environment override is consulted first; otherwise the IPv4 table is
 * searched, and the IPv6 one only if that finds no default route.
 */
#include "platform/Reachability.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace kelvray::platform {
namespace {

// /proc/net/route: "Iface Destination Gateway Flags ...", hexadecimal, one
// route a line after a heading. The default route has destination 0.
bool hasIpv4DefaultRoute(const std::filesystem::path& table) {
  std::ifstream routes(table);
  std::string line;
  std::getline(routes, line);
  while (std::getline(routes, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags, refCount, use, metric, mask;
    // A row with fewer than eight fields is skipped, so the test below sees only filled strings.
    if (!(fields >> iface >> destination >> gateway >> flags >> refCount >> use >> metric >> mask)) continue;
    const unsigned long routeFlags = std::strtoul(flags.c_str(), nullptr, 16);
    constexpr unsigned long kRouteUp = 0x1;
    // The mask must be zero too: destination 0 with a longer mask covers just part of the address
    // space. Flags "0003" parse to 3, which has the up bit.
    if (iface != "lo" && destination == "00000000" && mask == "00000000" && (routeFlags & kRouteUp)) return true;
  }
  return false;
}

// /proc/net/ipv6_route: destination, prefix length, ..., flags, interface.
bool hasIpv6DefaultRoute(const std::filesystem::path& table) {
  std::ifstream routes(table);
  std::string line;
  // This table has no heading, so the first line already counts as a route.
  while (std::getline(routes, line)) {
    std::istringstream fields(line);
    std::string destination, prefix, source, sourcePrefix, nextHop, metric, refCount, use, flags, iface;
    if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refCount >> use >> flags >>
          iface))
      continue;
    const unsigned long routeFlags = std::strtoul(flags.c_str(), nullptr, 16);
    constexpr unsigned long kRouteUp = 0x1;
    constexpr unsigned long kRouteReject = 0x200;
    // A reject route can be up and still refuse traffic: flags 00000201 pass the first test and
    // fail the second.
    if (iface != "lo" && prefix == "00" && destination == std::string(32, '0') && (routeFlags & kRouteUp) &&
        !(routeFlags & kRouteReject))
      return true;
  }
  return false;
}

}  // namespace

bool SystemReachability::isReachable() const {
  // An empty variable counts as unset, and otherwise the first character alone decides.
  if (const char* forced = std::getenv("KELVRAY_REACHABLE"); forced && *forced) return forced[0] != '0';
  return hasDefaultRoute("/proc/net/route", "/proc/net/ipv6_route");
}

bool SystemReachability::hasDefaultRoute(const std::filesystem::path& ipv4Routes,
                                         const std::filesystem::path& ipv6Routes) {
  // A table that cannot be opened yields no lines and so counts as having no default route.
  return hasIpv4DefaultRoute(ipv4Routes) || hasIpv6DefaultRoute(ipv6Routes);
}

}  // namespace kelvray::platform
