/*
 * Holds one process-wide slot for each platform service. A getter goes to its slot, which builds
 * the default implementation on first use; a setter installs another, and null makes the slot
 * build its default again when next asked. The slots share one lock, since building one service
 * may need another. They own the services while callers get plain references, so a service should
 * not be replaced while a reference to it is in use.
 */
#include "platform/Platform.h"

#include <atomic>
#include <functional>
#include <mutex>

#include "platform/Console.h"
#include "platform/CurlHttpClient.h"
#include "platform/EventLoopDispatcher.h"
#include "platform/SdlSoundBackend.h"

namespace kelvray::platform {
namespace {

// Recursive because get runs the maker with the lock held, and makers such as those of the store
// and the defaults call Platform::paths(), which may lock again to build the paths. setPaths also
// holds it around its calls to set.
std::recursive_mutex& registryMutex() {
  static std::recursive_mutex m;
  return m;
}

// One installed implementation, made by `make` when nothing is installed.
template <class T>
class Slot {
 public:
  // The maker is only stored here; it runs in the first get that finds the slot empty.
  explicit Slot(std::function<std::shared_ptr<T>()> make) : make_(std::move(make)) {}

  // Lock-free once made: random draws come from every thread at a high rate.
  T& get() {
    // Acquire pairs with the release stores below, so a thread that sees the pointer also sees the
    // finished object behind it.
    if (T* ready = fast_.load(std::memory_order_acquire)) return *ready;
    std::lock_guard lock(registryMutex());
    // Looked at again under the lock: of two threads that both found fast_ null, the second finds
    // current_ filled and builds nothing.
    if (!current_) current_ = make_();
    fast_.store(current_.get(), std::memory_order_release);
    return *current_;
  }

  // A null value empties both pointers, so the next get runs the maker again. The slot gives up
  // its share of the previous object, and references handed out earlier do not keep that object
  // alive.
  void set(std::shared_ptr<T> value) {
    std::lock_guard lock(registryMutex());
    current_ = std::move(value);
    fast_.store(current_.get(), std::memory_order_release);
  }

 private:
  std::function<std::shared_ptr<T>()> make_;
  std::shared_ptr<T> current_;
  // Borrowed copy of the pointer in current_, for reading without the lock; a change to one must
  // be followed by the other under the lock.
  std::atomic<T*> fast_{nullptr};
};

// A static inside a function is built on the first call, so the slot is ready even if another
// file's static initialisation asks for it.
Slot<RandomSource>& randomSlot() {
  static Slot<RandomSource> slot([] { return std::make_shared<SystemRandomSource>(); });
  return slot;
}
Slot<const Clock>& clockSlot() {
  static Slot<const Clock> slot([] { return std::make_shared<SystemClock>(); });
  return slot;
}
Slot<const Calendar>& calendarSlot() {
  static Slot<const Calendar> slot([] { return std::make_shared<SystemCalendar>(); });
  return slot;
}
Slot<Dispatcher>& dispatcherSlot() {
  static Slot<Dispatcher> slot([] { return std::make_shared<EventLoopDispatcher>(); });
  return slot;
}
// The environment is read when the paths are first wanted and the result is kept; later changes to
// it have no effect until setPaths(nullptr) empties the slot.
Slot<const Paths>& pathsSlot() {
  static Slot<const Paths> slot([] { return std::make_shared<const Paths>(Paths::fromEnvironment()); });
  return slot;
}
Slot<const DeviceLocale>& localeSlot() {
  static Slot<const DeviceLocale> slot([] { return std::make_shared<SystemDeviceLocale>(); });
  return slot;
}
Slot<SoundBackend>& soundSlot() {
  static Slot<SoundBackend> slot([] { return std::make_shared<SdlSoundBackend>(); });
  return slot;
}
Slot<const DeviceInfo>& deviceInfoSlot() {
  static Slot<const DeviceInfo> slot([] { return std::make_shared<SystemDeviceInfo>(); });
  return slot;
}
Slot<NotificationCenter>& notificationCenterSlot() {
  static Slot<NotificationCenter> slot([] { return std::make_shared<NotificationCenter>(); });
  return slot;
}
Slot<FrameTicker>& frameTickerSlot() {
  static Slot<FrameTicker> slot([] { return std::make_shared<DispatcherFrameTicker>(); });
  return slot;
}
Slot<AppLifecycle>& lifecycleSlot() {
  static Slot<AppLifecycle> slot([] { return std::make_shared<AppLifecycle>(); });
  return slot;
}
Slot<AlertPresenter>& alertsSlot() {
  static Slot<AlertPresenter> slot([] { return std::make_shared<ConsoleAlertPresenter>(); });
  return slot;
}
Slot<UrlOpener>& urlOpenerSlot() {
  static Slot<UrlOpener> slot([] { return std::make_shared<ConsoleUrlOpener>(); });
  return slot;
}
Slot<StoreBackend>& storeSlot() {
  static Slot<StoreBackend> slot([] { return LocalStore::fromBundle(Platform::paths().bundleRoot); });
  return slot;
}
Slot<GameCenterBackend>& gameCenterSlot() {
  static Slot<GameCenterBackend> slot(
      [] { return std::make_shared<LocalGameCenter>(Platform::paths().preferencesFolder() / "gamecenter-scores"); });
  return slot;
}
Slot<HttpClient>& httpSlot() {
  static Slot<HttpClient> slot([] { return std::make_shared<CurlHttpClient>(); });
  return slot;
}
Slot<const Reachability>& reachabilitySlot() {
  static Slot<const Reachability> slot([] { return std::make_shared<SystemReachability>(); });
  return slot;
}
Slot<const Settings>& settingsSlot() {
  static Slot<const Settings> slot(
      [] { return std::make_shared<const Settings>(Settings::fromBundle(Platform::paths().bundleRoot)); });
  return slot;
}
Slot<DefaultsStore>& defaultsSlot() {
  static Slot<DefaultsStore> slot([] {
    // The lock is tested when the defaults are first asked for, not at start-up; a store installed
    // through setDefaults before that skips the test.
    auto store = std::make_shared<FileDefaultsStore>(Platform::paths().preferencesFolder());
    // A second copy of the game would overwrite the first one's saves.
    if (!store->lockError().empty()) fatal(store->lockError());
    return store;
  });
  return slot;
}
Slot<Keychain>& keychainSlot() {
  static Slot<Keychain> slot([] { return std::make_shared<FileKeychain>(Platform::paths().keychainFolder); });
  return slot;
}

}  // namespace

// Takes the source from its slot and notes it in randomInUse_, a second shortcut beside the slot's
// own. setRandom keeps the two in step.
RandomSource& Platform::makeRandom() {
  RandomSource& made = randomSlot().get();
  randomInUse_.store(&made, std::memory_order_release);
  return made;
}
const Clock& Platform::clock() { return clockSlot().get(); }
const Calendar& Platform::calendar() { return calendarSlot().get(); }
Dispatcher& Platform::dispatcher() { return dispatcherSlot().get(); }
DefaultsStore& Platform::defaults() { return defaultsSlot().get(); }
Keychain& Platform::keychain() { return keychainSlot().get(); }
const Paths& Platform::paths() { return pathsSlot().get(); }
const DeviceLocale& Platform::locale() { return localeSlot().get(); }
SoundBackend& Platform::sound() { return soundSlot().get(); }
const DeviceInfo& Platform::deviceInfo() { return deviceInfoSlot().get(); }
NotificationCenter& Platform::notificationCenter() { return notificationCenterSlot().get(); }
HttpClient& Platform::http() { return httpSlot().get(); }
const Reachability& Platform::reachability() { return reachabilitySlot().get(); }
const Settings& Platform::settings() { return settingsSlot().get(); }
FrameTicker& Platform::frameTicker() { return frameTickerSlot().get(); }
AppLifecycle& Platform::lifecycle() { return lifecycleSlot().get(); }
AlertPresenter& Platform::alerts() { return alertsSlot().get(); }
UrlOpener& Platform::urlOpener() { return urlOpenerSlot().get(); }
StoreBackend& Platform::store() { return storeSlot().get(); }
GameCenterBackend& Platform::gameCenter() { return gameCenterSlot().get(); }

void Platform::setRandom(std::shared_ptr<RandomSource> source) {
  // Null puts the production source back, made again on the next draw.
  RandomSource* const installed = source.get();
  // The pointer was taken before this move because source is empty after it. The slot becomes the
  // owner first, and only then is the pointer published.
  randomSlot().set(std::move(source));
  randomInUse_.store(installed, std::memory_order_release);
}
void Platform::setClock(std::shared_ptr<const Clock> clock) { clockSlot().set(std::move(clock)); }
void Platform::setCalendar(std::shared_ptr<const Calendar> calendar) { calendarSlot().set(std::move(calendar)); }
void Platform::setDispatcher(std::shared_ptr<Dispatcher> dispatcher) { dispatcherSlot().set(std::move(dispatcher)); }
void Platform::setDefaults(std::shared_ptr<DefaultsStore> store) { defaultsSlot().set(std::move(store)); }
void Platform::setKeychain(std::shared_ptr<Keychain> keychain) { keychainSlot().set(std::move(keychain)); }
void Platform::setLocale(std::shared_ptr<const DeviceLocale> locale) { localeSlot().set(std::move(locale)); }
void Platform::setSound(std::shared_ptr<SoundBackend> sound) { soundSlot().set(std::move(sound)); }
void Platform::setDeviceInfo(std::shared_ptr<const DeviceInfo> info) { deviceInfoSlot().set(std::move(info)); }
void Platform::setNotificationCenter(std::shared_ptr<NotificationCenter> center) {
  notificationCenterSlot().set(std::move(center));
}
void Platform::setFrameTicker(std::shared_ptr<FrameTicker> ticker) { frameTickerSlot().set(std::move(ticker)); }
void Platform::setLifecycle(std::shared_ptr<AppLifecycle> lifecycle) { lifecycleSlot().set(std::move(lifecycle)); }
void Platform::setAlerts(std::shared_ptr<AlertPresenter> alerts) { alertsSlot().set(std::move(alerts)); }
void Platform::setUrlOpener(std::shared_ptr<UrlOpener> opener) { urlOpenerSlot().set(std::move(opener)); }
void Platform::setStore(std::shared_ptr<StoreBackend> store) { storeSlot().set(std::move(store)); }
void Platform::setGameCenter(std::shared_ptr<GameCenterBackend> gameCenter) {
  gameCenterSlot().set(std::move(gameCenter));
}
void Platform::setHttp(std::shared_ptr<HttpClient> http) { httpSlot().set(std::move(http)); }
void Platform::setReachability(std::shared_ptr<const Reachability> reachability) {
  reachabilitySlot().set(std::move(reachability));
}
void Platform::setSettings(std::shared_ptr<const Settings> settings) { settingsSlot().set(std::move(settings)); }
// Empties the slots whose files lie in these folders, so each is built from the new paths when
// next asked for. Implementations set by hand are dropped too: call setDefaults, setKeychain and
// setGameCenter after this, not before. The store and settings slots stay as they are.
void Platform::setPaths(std::shared_ptr<const Paths> paths) {
  // Held across all four changes, so a thread that has to build one of these services meanwhile
  // waits and gets the new paths.
  std::lock_guard lock(registryMutex());
  pathsSlot().set(std::move(paths));
  defaultsSlot().set(nullptr);
  keychainSlot().set(nullptr);
  gameCenterSlot().set(nullptr);
}

}  // namespace kelvray::platform
