/*
 * Works out the game's three folders from environment variables, with defaults for those not set.
 * The documents root is settled first because the default keychain folder is named after it.
 */
#include "platform/Paths.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace kelvray::platform {
namespace {

// A variable set to nothing counts as unset, so both lead to the default.
std::filesystem::path fromEnv(const char* name) {
  const char* value = std::getenv(name);
  return (value && *value) ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path executableFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

std::filesystem::path findBundle() {
  const auto exeDir = executableFolder();
  // The first candidate that is a folder wins, and one that cannot be examined is passed over. If
  // none is found, the last path is returned although it may not exist.
  for (const auto& candidate : {exeDir / "bundle", exeDir.parent_path() / "bundle",
                                exeDir.parent_path() / "share" / "kelvray"}) {
    std::error_code ec;
    if (std::filesystem::is_directory(candidate, ec)) return candidate;
  }
  return exeDir.parent_path() / "share" / "kelvray";
}

}  // namespace

Paths Paths::fromEnvironment() {
  Paths paths;
  paths.documentsRoot = fromEnv("KELVRAY_HOME");
  if (paths.documentsRoot.empty()) {
    auto dataHome = fromEnv("XDG_DATA_HOME");
    if (dataHome.empty()) {
      auto home = fromEnv("HOME");
      dataHome = (home.empty() ? std::filesystem::temp_directory_path() : home) / ".local" / "share";
    }
    paths.documentsRoot = dataHome / "kelvray";
  }
  paths.documentsRoot = paths.documentsRoot.lexically_normal();
  // A trailing slash leaves the file name empty. Without this step, "/data/game/" would give the
  // keychain folder "/data/game/-keychain" instead of "/data/game-keychain".
  if (paths.documentsRoot.filename().empty()) paths.documentsRoot = paths.documentsRoot.parent_path();

  paths.keychainFolder = fromEnv("KELVRAY_KEYCHAIN");
  if (paths.keychainFolder.empty()) {
    paths.keychainFolder = paths.documentsRoot;
    paths.keychainFolder += "-keychain";
  }

  paths.bundleRoot = fromEnv("KELVRAY_BUNDLE");
  if (paths.bundleRoot.empty()) paths.bundleRoot = findBundle();
  // Folders given relative to where the game was started: image lookups
  // tell a bundle path from an image name by its being absolute.
  for (std::filesystem::path* folder : {&paths.documentsRoot, &paths.keychainFolder, &paths.bundleRoot}) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(*folder, ec);
    if (!ec) *folder = absolute.lexically_normal();
  }
  return paths;
}

}  // namespace kelvray::platform
