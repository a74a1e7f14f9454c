// The bundle's settings file (server address, store page, support mail).
#include "FuzzSupport.h"
#include "platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelvray;
  fuzz::setUpOnce();
  const platform::Settings settings = platform::Settings::parse(std::string(fuzz::asText(data, size)));
  (void)settings.serverUrlFor("/gameads/GameAds.txt");
  (void)settings.storePageUrl();
  return 0;
}
