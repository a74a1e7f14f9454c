#include "platform/BundleInfo.h"

// The build sets both; a stray compile outside it still gets a version.
#ifndef KELVRAY_SHORT_VERSION
#define KELVRAY_SHORT_VERSION "0.0.0"
#endif
#ifndef KELVRAY_BUILD_VERSION
#define KELVRAY_BUILD_VERSION KELVRAY_SHORT_VERSION
#endif

namespace kelvray::platform {

std::string BundleInfo::shortVersion() { return KELVRAY_SHORT_VERSION; }
std::string BundleInfo::buildVersion() { return KELVRAY_BUILD_VERSION; }
std::string BundleInfo::identifier() { return "kelvray"; }

}  // namespace kelvray::platform
