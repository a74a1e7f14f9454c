/*
 * Swaps the process-wide platform services for fakes and clears them again afterwards. The
 * constructor builds the fakes, points the paths into a fresh temporary folder and hands Platform
 * the same shared objects the test holds as members, so what a test scripts on a member is what
 * the code under test meets through Platform. Because Platform's setters are static, two of these
 * objects alive at once would overwrite each other, and the first to go would clear the services
 * of the other.
 */
#include "support/ScopedPlatform.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace kelvray::testing {

// mkdtemp replaces the six X's inside the buffer it is given, so the pattern has to be a writable
// string and holds the real folder name only after the call. Without a folder the tests would have
// nowhere to write, hence the abort.
TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kelvray-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  path_ = pattern;
}

// The error_code overload reports a failed removal through `ec` instead of throwing, since an
// exception leaving a destructor would end the process.
TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}


// Members are built in the order the header declares them: `clock` must come before `frameTicker`,
// which takes it, and `temp` before `root`, which refers to its path.
ScopedPlatform::ScopedPlatform()
    : random(std::make_shared<platform::testing::ScriptedRandomSource>()),
      clock(std::make_shared<platform::testing::FakeClock>()),
      calendar(std::make_shared<platform::testing::FakeCalendar>()),
      dispatcher(std::make_shared<platform::testing::ManualDispatcher>()),
      defaults(std::make_shared<platform::testing::MemoryDefaultsStore>()),
      keychain(std::make_shared<platform::testing::MemoryKeychain>()),
      locale(std::make_shared<platform::testing::FakeDeviceLocale>()),
      sound(std::make_shared<platform::testing::RecordingSoundBackend>()),
      deviceInfo(std::make_shared<platform::testing::FakeDeviceInfo>()),
      notifications(std::make_shared<platform::NotificationCenter>()),
      frameTicker(std::make_shared<platform::testing::ManualFrameTicker>(clock)),
      lifecycle(std::make_shared<platform::AppLifecycle>()),
      http(std::make_shared<platform::testing::ScriptedHttpClient>()),
      reachability(std::make_shared<platform::testing::FakeReachability>()),
      settings(std::make_shared<platform::Settings>()),
      alerts(std::make_shared<platform::testing::RecordingAlertPresenter>()),
      urlOpener(std::make_shared<platform::testing::RecordingUrlOpener>()),
      store(std::make_shared<platform::LocalStore>(platform::testing::coinPackCatalogue(), platform::StoreScript{})) {
  auto paths = std::make_shared<platform::Paths>();
  paths->documentsRoot = root / "home";
  paths->keychainFolder = root / "keychain";
  paths->bundleRoot = root / "bundle";
  platform::Platform::setPaths(paths);
  platform::Platform::setRandom(random);
  platform::Platform::setClock(clock);
  platform::Platform::setCalendar(calendar);
  platform::Platform::setDispatcher(dispatcher);
  platform::Platform::setDefaults(defaults);
  platform::Platform::setKeychain(keychain);
  platform::Platform::setLocale(locale);
  platform::Platform::setSound(sound);
  platform::Platform::setDeviceInfo(deviceInfo);
  platform::Platform::setNotificationCenter(notifications);
  platform::Platform::setFrameTicker(frameTicker);
  platform::Platform::setLifecycle(lifecycle);
  settings->set(platform::Settings::kServerUrl, "http://127.0.0.1:9");
  settings->set(platform::Settings::kStorePageUrl, "http://127.0.0.1:9/apps/kelvray2");
  settings->set(platform::Settings::kSupportMail, "support@test.invalid");
  settings->set(platform::Settings::kLogoPackagePassword, "TESTPACKAGEPASSWORD0123456789");
  platform::Platform::setHttp(http);
  platform::Platform::setReachability(reachability);
  platform::Platform::setSettings(settings);
  platform::Platform::setAlerts(alerts);
  platform::Platform::setUrlOpener(urlOpener);
  platform::Platform::setStore(store);
}

// The members are still alive while this body runs and go afterwards in reverse order. `temp` is
// declared first, so its folder is removed only after the fakes have been let go.
ScopedPlatform::~ScopedPlatform() {
  platform::Platform::setRandom(nullptr);
  platform::Platform::setClock(nullptr);
  platform::Platform::setCalendar(nullptr);
  platform::Platform::setDispatcher(nullptr);
  platform::Platform::setLocale(nullptr);
  platform::Platform::setSound(nullptr);
  platform::Platform::setDeviceInfo(nullptr);
  platform::Platform::setNotificationCenter(nullptr);
  platform::Platform::setFrameTicker(nullptr);
  platform::Platform::setLifecycle(nullptr);
  platform::Platform::setHttp(nullptr);
  platform::Platform::setReachability(nullptr);
  platform::Platform::setSettings(nullptr);
  platform::Platform::setAlerts(nullptr);
  platform::Platform::setUrlOpener(nullptr);
  platform::Platform::setStore(nullptr);
  platform::Platform::setPaths(nullptr);
}

// The member `random` keeps the scripted source, which is no longer installed: values scripted
// there after this call have no effect, and draws come from the returned source.
std::shared_ptr<platform::testing::SeededRandomSource> ScopedPlatform::useSeededRandom(std::uint64_t seed) {
  auto seeded = std::make_shared<platform::testing::SeededRandomSource>(seed);
  platform::Platform::setRandom(seeded);
  return seeded;
}

}  // namespace kelvray::testing
