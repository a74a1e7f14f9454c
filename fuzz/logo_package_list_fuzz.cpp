// The logo-package list from the maker's server: what is offered, and the
// addresses the game would download from.
#include "FuzzSupport.h"
#include "rules/logos/LogoPackageList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kelvray::LogoPackageList;
  kelvray::fuzz::setUpOnce();
  for (const auto& entry : LogoPackageList::parse(std::string(kelvray::fuzz::asText(data, size)))) {
    (void)LogoPackageList::titleText(entry);
    (void)LogoPackageList::authorText(entry);
    (void)entry.getHostOnly();
    (void)LogoPackageList::isValidDownloadFile(entry.getDecryptedURL());
  }
  return 0;
}
