// The switch file the maker's server hands out per app version.
#include "FuzzSupport.h"
#include "foundation/RemoteSwitches.h"
#include "services/NetworkHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelvray::fuzz::setUpOnce();
  // As the network service does: only a UTF-8 body is applied.
  const auto text = kelvray::NetworkHelper::textFromData(kelvray::platform::Bytes(data, data + size));
  if (!text) return 0;
  kelvray::RemoteSwitches switches;
  switches.parseConfig(*text);
  switches.debug();
  return 0;
}
