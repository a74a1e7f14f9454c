#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

namespace kelvray::platform {
namespace {

std::mutex& registryMutex() {
  static std::mutex m;
  return m;
}

// The locks this process holds, by lock file. An flock belongs to one open
// file, so a second open in this process would be refused like another
// process; owners here share the first one instead.
std::map<std::filesystem::path, std::weak_ptr<FolderLock>>& registry() {
  static std::map<std::filesystem::path, std::weak_ptr<FolderLock>> held;
  return held;
}

std::string errnoText(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

bool lockExclusive(int fd, const std::filesystem::path& folder, std::string* error, bool* heldElsewhere) {
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) return true;
  if (heldElsewhere) *heldElsewhere = errno == EWOULDBLOCK;
  if (error)
    *error = errno == EWOULDBLOCK ? "Kelvray is already running: another copy of the game is using " + folder.string()
                                  : errnoText("cannot lock", folder);
  return false;
}

}  // namespace

std::shared_ptr<FolderLock> FolderLock::acquire(const std::filesystem::path& folder, const std::string& name,
                                                std::string* error, bool* firstHolder, bool* heldElsewhere) {
  std::error_code ec;
  if (!std::filesystem::exists(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      if (error) *error = "cannot create " + folder.string() + ": " + ec.message();
      return nullptr;
    }
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
  }
  auto file = std::filesystem::weakly_canonical(folder, ec);
  if (ec) file = std::filesystem::absolute(folder);
  file /= name;

  std::lock_guard guard(registryMutex());
  if (auto held = registry()[file].lock()) {
    if (firstHolder) *firstHolder = false;
    return held;
  }
  // The folder first: it cannot be unlinked from under us while it holds
  // the saves.
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) {
    if (error) *error = errnoText("cannot open", folder);
    return nullptr;
  }
  if (!lockExclusive(folderFd, folder, error, heldElsewhere)) {
    ::close(folderFd);
    return nullptr;
  }
  // In a folder the player may not write to, the file may be missing and
  // cannot be made; the folder's lock is enough then.
  int fileFd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fileFd < 0) fileFd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fileFd >= 0 && !lockExclusive(fileFd, folder, error, heldElsewhere)) {
    ::close(fileFd);
    ::close(folderFd);
    return nullptr;
  }
  std::shared_ptr<FolderLock> made(new FolderLock(folderFd, fileFd));
  registry()[file] = made;
  if (firstHolder) *firstHolder = true;
  return made;
}

FolderLock::~FolderLock() {
  // Under the registry's lock, so that an owner arriving now waits for the
  // file to be closed rather than finding it locked by this process.
  std::lock_guard guard(registryMutex());
  if (fileFd_ >= 0) ::close(fileFd_);
  ::close(folderFd_);
}

}  // namespace kelvray::platform
