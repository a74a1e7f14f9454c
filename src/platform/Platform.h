#pragma once

#include <atomic>
#include <memory>

#include "platform/AlertPresenter.h"
#include "platform/AppLifecycle.h"
#include "platform/Clock.h"
#include "platform/DefaultsStore.h"
#include "platform/GameCenterBackend.h"
#include "platform/DeviceInfo.h"
#include "platform/DeviceLocale.h"
#include "platform/Dispatcher.h"
#include "platform/FrameTicker.h"
#include "platform/HttpClient.h"
#include "platform/Keychain.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/RandomSource.h"
#include "platform/Reachability.h"
#include "platform/Settings.h"
#include "platform/SoundBackend.h"
#include "platform/StoreBackend.h"
#include "platform/UrlOpener.h"

namespace kelvray::platform {

// The stand-ins the game runs on. Each accessor gives the installed
// implementation, creating the production one on first use. The app installs
// its drivers at start; tests install fakes. Install only while no background
// work is running.
class Platform {
 public:
  // Read through one pointer without a call: the match engine draws hundreds
  // of thousands of values a week.
  static RandomSource& random() {
    if (RandomSource* source = randomInUse_.load(std::memory_order_acquire)) return *source;
    return makeRandom();
  }
  static const Clock& clock();
  static const Calendar& calendar();
  static Dispatcher& dispatcher();
  static DefaultsStore& defaults();
  static Keychain& keychain();
  static const Paths& paths();
  static const DeviceLocale& locale();
  static SoundBackend& sound();
  static const DeviceInfo& deviceInfo();
  static NotificationCenter& notificationCenter();
  static HttpClient& http();
  static const Reachability& reachability();
  // Made from the bundle's settings file and the environment on first use.
  static const Settings& settings();
  static FrameTicker& frameTicker();
  static AppLifecycle& lifecycle();
  // Console-only until the program installs the window's own.
  static AlertPresenter& alerts();
  static UrlOpener& urlOpener();
  // The local store over the bundle's catalogue, scripted by
  // KELVRAY_STORE_SCRIPT when that names a file.
  static StoreBackend& store();
  // The local leaderboard in the preferences folder.
  static GameCenterBackend& gameCenter();

  // nullptr puts the production implementation back.
  static void setRandom(std::shared_ptr<RandomSource> source);
  static void setClock(std::shared_ptr<const Clock> clock);
  static void setCalendar(std::shared_ptr<const Calendar> calendar);
  static void setDispatcher(std::shared_ptr<Dispatcher> dispatcher);
  static void setDefaults(std::shared_ptr<DefaultsStore> store);
  static void setKeychain(std::shared_ptr<Keychain> keychain);
  static void setLocale(std::shared_ptr<const DeviceLocale> locale);
  static void setSound(std::shared_ptr<SoundBackend> sound);
  static void setDeviceInfo(std::shared_ptr<const DeviceInfo> info);
  static void setNotificationCenter(std::shared_ptr<NotificationCenter> center);
  static void setHttp(std::shared_ptr<HttpClient> http);
  static void setReachability(std::shared_ptr<const Reachability> reachability);
  static void setSettings(std::shared_ptr<const Settings> settings);
  static void setFrameTicker(std::shared_ptr<FrameTicker> ticker);
  static void setLifecycle(std::shared_ptr<AppLifecycle> lifecycle);
  static void setAlerts(std::shared_ptr<AlertPresenter> alerts);
  static void setUrlOpener(std::shared_ptr<UrlOpener> opener);
  static void setStore(std::shared_ptr<StoreBackend> store);
  static void setGameCenter(std::shared_ptr<GameCenterBackend> gameCenter);
  // Also drops the defaults store and keychain made for the old paths.
  static void setPaths(std::shared_ptr<const Paths> paths);

 private:
  static RandomSource& makeRandom();
  static inline constinit std::atomic<RandomSource*> randomInUse_{nullptr};
};

}  // namespace kelvray::platform
