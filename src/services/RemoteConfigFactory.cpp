/*
 * Downloads a text of switches and hands it to RemoteSwitches on the main queue. The class stores
 * no switch itself: its getters and setters pass straight through to that shared object. A
 * generation counter ties each download to the moment it was asked for, so closeFactory can disown
 * one in flight by raising the number.
 */
#include "services/RemoteConfigFactory.h"

#include <atomic>
#include <cstdint>

#include "foundation/RemoteSwitches.h"
#include "platform/BundleInfo.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "services/NetworkHelper.h"

namespace kelvray {

using platform::Platform;

namespace {

// Raised by closeFactory, so that a file fetched for the closed factory is
// not applied to the switches afterwards.
std::atomic<std::uint64_t>& generation() {
  static std::atomic<std::uint64_t> value{0};
  return value;
}

}  // namespace

RemoteConfigFactory& RemoteConfigFactory::sharedInstance() {
  static RemoteConfigFactory instance;
  return instance;
}

void RemoteConfigFactory::closeFactory() {
  // If a fetch remembered 0, this makes the counter 1, and the late answer is dropped because 1
  // differs from 0.
  generation().fetch_add(1);
  RemoteSwitches::sharedInstance().restoreDefaults();
}

void RemoteConfigFactory::readConfigInBackgroundThread() {
  // Capturing this is enough because the only instance is a function static, which closeFactory
  // does not destroy.
  Platform::dispatcher().runInBackground([this] { readConfig(); });
}

void RemoteConfigFactory::readConfig() { readConfigFileOnQuillwickServer(); }

void RemoteConfigFactory::readConfigFileOnQuillwickServer() {
  if (!NetworkHelper::isInternetConnectionAvailable()) return;
  // Taken before the request goes out, so a close at any point during the download is noticed.
  const std::uint64_t asked = generation().load();
  NetworkHelper::getFileAtURL(getUrlForVersion(), [asked](const platform::Bytes& data) {
    if (data.empty()) return;
    std::optional<std::string> text = NetworkHelper::textFromData(data);
    if (!text) return;
    // Applied on the main queue: the screens read the switches there.
    Platform::dispatcher().postMain([asked, text = std::move(*text)] {
      // Compared here and not when the data arrives, since a close may still come while this task
      // waits in the queue.
      if (generation().load() != asked) return;
      RemoteSwitches::sharedInstance().parseConfig(text);
      RemoteSwitches::sharedInstance().debug();
    });
  });
}

std::string RemoteConfigFactory::getUrlForVersion() {
  return Platform::settings().serverUrlFor(
      platform::format(kConfigPathFormat, platform::BundleInfo::shortVersion().c_str()));
}

void RemoteConfigFactory::parseConfig(const std::string& text) { RemoteSwitches::sharedInstance().parseConfig(text); }

void RemoteConfigFactory::setValueForKey(const std::string& key, const std::string& value) {
  RemoteSwitches::sharedInstance().setValueForKey(key, value);
}

bool RemoteConfigFactory::showCurrency() const { return RemoteSwitches::sharedInstance().showCurrency(); }
bool RemoteConfigFactory::reviewReward() const { return RemoteSwitches::sharedInstance().reviewReward(); }
bool RemoteConfigFactory::realNames() const { return RemoteSwitches::sharedInstance().realNames(); }
bool RemoteConfigFactory::allowLogoImport() const { return RemoteSwitches::sharedInstance().allowLogoImport(); }
std::optional<std::string> RemoteConfigFactory::minSwVersion() const {
  return RemoteSwitches::sharedInstance().minSwVersion();
}

void RemoteConfigFactory::debug() const { RemoteSwitches::sharedInstance().debug(); }

}  // namespace kelvray
