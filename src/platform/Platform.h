#pragma once

#include <memory>

#include "platform/Clock.h"
#include "platform/DefaultsStore.h"
#include "platform/DeviceLocale.h"
#include "platform/Dispatcher.h"
#include "platform/Keychain.h"
#include "platform/Paths.h"
#include "platform/RandomSource.h"

namespace kelvray::platform {

// The stand-ins the game runs on. Each accessor gives the installed
// implementation, creating the production one on first use. The app installs
// its drivers at start; tests install fakes. Install only while no background
// work is running.
class Platform {
 public:
  static RandomSource& random();
  static const Clock& clock();
  static const Calendar& calendar();
  static Dispatcher& dispatcher();
  static DefaultsStore& defaults();
  static Keychain& keychain();
  static const Paths& paths();
  static const DeviceLocale& locale();

  // nullptr puts the production implementation back.
  static void setRandom(std::shared_ptr<RandomSource> source);
  static void setClock(std::shared_ptr<const Clock> clock);
  static void setCalendar(std::shared_ptr<const Calendar> calendar);
  static void setDispatcher(std::shared_ptr<Dispatcher> dispatcher);
  static void setDefaults(std::shared_ptr<DefaultsStore> store);
  static void setKeychain(std::shared_ptr<Keychain> keychain);
  static void setLocale(std::shared_ptr<const DeviceLocale> locale);
  // Also drops the defaults store and keychain made for the old paths.
  static void setPaths(std::shared_ptr<const Paths> paths);
};

}  // namespace kelvray::platform
