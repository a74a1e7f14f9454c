#pragma once

#include <filesystem>
#include <memory>

#include "platform/Platform.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/FakeDeviceInfo.h"
#include "platform/testing/FakeDeviceLocale.h"
#include "platform/testing/FakeReachability.h"
#include "platform/testing/FakeRandomSource.h"
#include "platform/testing/ManualDispatcher.h"
#include "platform/testing/ManualFrameTicker.h"
#include "platform/testing/MemoryDefaultsStore.h"
#include "platform/testing/MemoryKeychain.h"
#include "platform/testing/RecordingAlertPresenter.h"
#include "platform/testing/RecordingSoundBackend.h"
#include "platform/testing/RecordingUrlOpener.h"
#include "platform/testing/StoreCatalogue.h"
#include "platform/testing/ScriptedHttpClient.h"

namespace kelvray::testing {

// A fresh temporary folder, removed when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Installs fakes for every platform stand-in for the life of a test and puts
// the production ones back afterwards. The documents root, keychain folder
// and bundle point into a fresh temporary folder that is removed at the end.
class ScopedPlatform {
 public:
  ScopedPlatform();
  ~ScopedPlatform();
  ScopedPlatform(const ScopedPlatform&) = delete;
  ScopedPlatform& operator=(const ScopedPlatform&) = delete;

  TempFolder temp;
  std::shared_ptr<platform::testing::ScriptedRandomSource> random;
  std::shared_ptr<platform::testing::FakeClock> clock;
  std::shared_ptr<platform::testing::FakeCalendar> calendar;
  std::shared_ptr<platform::testing::ManualDispatcher> dispatcher;
  std::shared_ptr<platform::testing::MemoryDefaultsStore> defaults;
  std::shared_ptr<platform::testing::MemoryKeychain> keychain;
  std::shared_ptr<platform::testing::FakeDeviceLocale> locale;
  std::shared_ptr<platform::testing::RecordingSoundBackend> sound;
  std::shared_ptr<platform::testing::FakeDeviceInfo> deviceInfo;
  std::shared_ptr<platform::NotificationCenter> notifications;
  // Each tick also moves `clock` on by the frame's time.
  std::shared_ptr<platform::testing::ManualFrameTicker> frameTicker;
  std::shared_ptr<platform::AppLifecycle> lifecycle;
  // No test reaches a real server by accident: requests get scripted answers
  // and the server setting names a closed loopback port. Network tests
  // install a real client and point the setting at a LoopbackServer.
  std::shared_ptr<platform::testing::ScriptedHttpClient> http;
  std::shared_ptr<platform::testing::FakeReachability> reachability;
  std::shared_ptr<platform::Settings> settings;
  // Alerts wait for the test to press their button; addresses are only
  // written down, never opened.
  std::shared_ptr<platform::testing::RecordingAlertPresenter> alerts;
  std::shared_ptr<platform::testing::RecordingUrlOpener> urlOpener;
  // The six coin packs, answered by a script the test changes as it needs;
  // pending transactions live in `defaults`.
  std::shared_ptr<platform::LocalStore> store;
  const std::filesystem::path& root = temp.path();

  // Replaces the scripted source by a repeatable seeded one.
  std::shared_ptr<platform::testing::SeededRandomSource> useSeededRandom(std::uint64_t seed);
};

}  // namespace kelvray::testing
