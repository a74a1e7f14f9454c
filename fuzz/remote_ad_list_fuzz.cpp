// The house-ad listing from the maker's server, and the weighted pick over it.
#include <algorithm>

#include "FuzzSupport.h"
#include "services/NetworkHelper.h"
#include "services/RemoteAdFactory.h"

// Input that textFromData does not turn into text ends the run before any parsing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelvray::fuzz::setUpOnce();
  const auto text = kelvray::NetworkHelper::textFromData(kelvray::platform::Bytes(data, data + size));
  if (!text) return 0;
  const auto entries = kelvray::RemoteAdFactory::parseAdListing(*text, kelvray::RemoteAdFactory::getAppStoreId());
  for (const auto& entry : entries) (void)entry->toString();
  const auto picked = kelvray::RemoteAdFactory::pickRandomWeighted(entries);
  // An empty pick passes even when entries exist; a pick that is not one of the parsed entries
  // traps, which the fuzzer reports as a crash.
  if (picked && std::find(entries.begin(), entries.end(), picked) == entries.end()) __builtin_trap();
  return 0;
}
