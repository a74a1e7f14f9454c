/*
 * Holds one ad's addresses and weight as given, and writes them as a log line in which the picture
 * appears only as Y or N.
 */
#include "services/RemoteAdEntry.h"

#include "platform/Console.h"

namespace kelvray {

RemoteAdEntry::RemoteAdEntry(std::string urlImage, std::string urlAppStore, int priority)
    : urlImage_(std::move(urlImage)), urlAppStore_(std::move(urlAppStore)), priority_(priority) {}

std::string RemoteAdEntry::toString() const {
  return platform::format("img[%s] appStore[%s] priority[%d] imgLoaded[%s]", urlImage_.c_str(),
                          urlAppStore_.c_str(), priority_, img_ ? "Y" : "N");
}

}  // namespace kelvray
