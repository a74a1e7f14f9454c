#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace kelvray::platform {

// An exclusive lock on a data folder, held by this process for as long as
// any owner keeps it. Two copies of the game (or a tool beside the game)
// playing one career would overwrite each other's saves; the second to start
// is refused instead. Owners within one process share the lock.
//
// The folder itself is locked: a lock file alone can be deleted from under
// its holder, and the next copy would lock a new file of the same name. The
// lock file is locked as well, for copies of the game that know only it.
class FolderLock {
 public:
  // Takes the lock file `name` in `folder` (made, owner only, when missing).
  // Null, with `error` saying why, when another process holds it or it cannot
  // be taken. `firstHolder` tells whether no owner in this process held it
  // before, so that start-up cleaning is done once; `heldElsewhere`, on
  // failure, whether another process holds it.
  static std::shared_ptr<FolderLock> acquire(const std::filesystem::path& folder, const std::string& name,
                                             std::string* error, bool* firstHolder = nullptr,
                                             bool* heldElsewhere = nullptr);

  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  FolderLock(int folderFd, int fileFd) : folderFd_(folderFd), fileFd_(fileFd) {}
  int folderFd_;
  int fileFd_;
};

}  // namespace kelvray::platform
