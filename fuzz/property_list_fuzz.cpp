// The property-list import: a support export a developer loads back into
// the defaults store, or a hand-edited one.
#include "FuzzSupport.h"
#include "foundation/PropertyList.h"
#include "foundation/UserDefaultsImportExport.h"
#include "model/career/GameFactory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kelvray::PropertyList;
  kelvray::fuzz::setUpOnce();
  static const bool checkInstalled = [] {
    kelvray::UserDefaultsImportExport::setCareerCheck(&kelvray::GameFactory::isLoadableCareer);
    return true;
  }();
  (void)checkInstalled;
  const std::string text(kelvray::fuzz::asText(data, size));
  std::string error;
  const auto value = PropertyList::fromXml(text, &error);
  if (!value) return 0;
  // Whatever was read must write out as a list that reads back the same: an
  // export that cannot be imported again is a support mail nobody can use.
  const std::string written = PropertyList::toXml(*value);
  const auto again = PropertyList::fromXml(written, &error);
  if (!again || PropertyList::toXml(*again) != written) __builtin_trap();
  (void)kelvray::UserDefaultsImportExport::importToUserDefaults(text);
  return 0;
}
