#include "platform/Platform.h"

#include <atomic>
#include <functional>
#include <mutex>

#include "platform/EventLoopDispatcher.h"

namespace kelvray::platform {
namespace {

std::recursive_mutex& registryMutex() {
  static std::recursive_mutex m;
  return m;
}

// One installed implementation, made by `make` when nothing is installed.
template <class T>
class Slot {
 public:
  explicit Slot(std::function<std::shared_ptr<T>()> make) : make_(std::move(make)) {}

  // Lock-free once made: random draws come from every thread at a high rate.
  T& get() {
    if (T* ready = fast_.load(std::memory_order_acquire)) return *ready;
    std::lock_guard lock(registryMutex());
    if (!current_) current_ = make_();
    fast_.store(current_.get(), std::memory_order_release);
    return *current_;
  }

  void set(std::shared_ptr<T> value) {
    std::lock_guard lock(registryMutex());
    current_ = std::move(value);
    fast_.store(current_.get(), std::memory_order_release);
  }

 private:
  std::function<std::shared_ptr<T>()> make_;
  std::shared_ptr<T> current_;
  std::atomic<T*> fast_{nullptr};
};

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
Slot<const Paths>& pathsSlot() {
  static Slot<const Paths> slot([] { return std::make_shared<const Paths>(Paths::fromEnvironment()); });
  return slot;
}
Slot<const DeviceLocale>& localeSlot() {
  static Slot<const DeviceLocale> slot([] { return std::make_shared<SystemDeviceLocale>(); });
  return slot;
}
Slot<DefaultsStore>& defaultsSlot() {
  static Slot<DefaultsStore> slot(
      [] { return std::make_shared<FileDefaultsStore>(Platform::paths().preferencesFolder()); });
  return slot;
}
Slot<Keychain>& keychainSlot() {
  static Slot<Keychain> slot([] { return std::make_shared<FileKeychain>(Platform::paths().keychainFolder); });
  return slot;
}

}  // namespace

RandomSource& Platform::random() { return randomSlot().get(); }
const Clock& Platform::clock() { return clockSlot().get(); }
const Calendar& Platform::calendar() { return calendarSlot().get(); }
Dispatcher& Platform::dispatcher() { return dispatcherSlot().get(); }
DefaultsStore& Platform::defaults() { return defaultsSlot().get(); }
Keychain& Platform::keychain() { return keychainSlot().get(); }
const Paths& Platform::paths() { return pathsSlot().get(); }
const DeviceLocale& Platform::locale() { return localeSlot().get(); }

void Platform::setRandom(std::shared_ptr<RandomSource> source) { randomSlot().set(std::move(source)); }
void Platform::setClock(std::shared_ptr<const Clock> clock) { clockSlot().set(std::move(clock)); }
void Platform::setCalendar(std::shared_ptr<const Calendar> calendar) { calendarSlot().set(std::move(calendar)); }
void Platform::setDispatcher(std::shared_ptr<Dispatcher> dispatcher) { dispatcherSlot().set(std::move(dispatcher)); }
void Platform::setDefaults(std::shared_ptr<DefaultsStore> store) { defaultsSlot().set(std::move(store)); }
void Platform::setKeychain(std::shared_ptr<Keychain> keychain) { keychainSlot().set(std::move(keychain)); }
void Platform::setLocale(std::shared_ptr<const DeviceLocale> locale) { localeSlot().set(std::move(locale)); }
void Platform::setPaths(std::shared_ptr<const Paths> paths) {
  std::lock_guard lock(registryMutex());
  pathsSlot().set(std::move(paths));
  defaultsSlot().set(nullptr);
  keychainSlot().set(nullptr);
}

}  // namespace kelvray::platform
