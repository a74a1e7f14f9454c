/*
 * Gives the fuzz targets a process-wide platform of fakes and a private scratch folder. The first
 * setUpOnce call creates the folder through scratch() and installs the fakes; later calls reuse
 * both. Targets then put each input on disk with writeFile for readers that take a path.
 */
#include "FuzzSupport.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <system_error>

#include "platform/Console.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/FakeRandomSource.h"
#include "platform/testing/MemoryDefaultsStore.h"

namespace kelvray::fuzz {
namespace {

// Readers that take a path get their input through a file on every run; in
// memory that costs microseconds, on a disk it costs most of the run.
std::string scratchBase() {
  // A variable that is set but empty counts as unset.
  if (const char* base = std::getenv("KELVRAY_FUZZ_SCRATCH"); base && *base) return base;
  std::error_code ec;
  return std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
}

std::filesystem::path makeScratch() {
  // mkdtemp replaces the six X's in place, so the string must be writable. It makes only the last
  // folder: the base must already exist, or the process aborts.
  std::string pattern = scratchBase() + "/kelvray-fuzz-XXXXXX";
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

void removeScratch() {
  std::error_code ec;
  std::filesystem::remove_all(scratch(), ec);
}

}  // namespace

const std::filesystem::path& scratch() {
  static const std::filesystem::path folder = makeScratch();
  return folder;
}

void setUpOnce() {
  // The static's initialiser runs the lambda once per process, so state in these fakes carries
  // over from one input to the next.
  static const bool done = [] {
    using platform::Platform;
    std::atexit(removeScratch);
    platform::Console::setSink([](std::string_view) {});
    platform::setFatalNotice([](std::string_view) { throw FatalEnd{}; });
    auto paths = std::make_shared<platform::Paths>();
    paths->documentsRoot = scratch() / "home";
    paths->keychainFolder = scratch() / "keychain";
    paths->bundleRoot = scratch() / "bundle";
    std::filesystem::create_directories(paths->documentsRoot);
    std::filesystem::create_directories(paths->bundleRoot);
    Platform::setPaths(paths);
    Platform::setRandom(std::make_shared<platform::testing::SeededRandomSource>(1));
    Platform::setClock(std::make_shared<platform::testing::FakeClock>());
    Platform::setCalendar(std::make_shared<platform::testing::FakeCalendar>());
    Platform::setDefaults(std::make_shared<platform::testing::MemoryDefaultsStore>());
    auto settings = std::make_shared<platform::Settings>();
    settings->set(platform::Settings::kServerUrl, "https://127.0.0.1:9");
    settings->set(platform::Settings::kStorePageUrl, "https://127.0.0.1:9/apps/kelvray2");
    Platform::setSettings(settings);
    return true;
  }();
  (void)done;
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
  // Truncation keeps a short input from ending in the tail of a longer earlier one.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

}  // namespace kelvray::fuzz
