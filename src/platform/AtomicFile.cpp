#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/Console.h"

namespace kelvray::platform {
namespace {

std::mutex& faultMutex() {
  static std::mutex m;
  return m;
}

std::function<bool(std::string_view)>& faultHook() {
  static std::function<bool(std::string_view)> hook;
  return hook;
}

std::function<int(const char*, struct statvfs*)>& diskFigures() {
  static std::function<int(const char*, struct statvfs*)> figures;
  return figures;
}

bool injectedFault(std::string_view step) {
  std::lock_guard lock(faultMutex());
  return faultHook() && faultHook()(step);
}

// A failure the tests asked for, with the error a disk would give.
bool injectedFault(std::string_view step, int error) {
  if (!injectedFault(step)) return false;
  errno = error;
  return true;
}

bool failWith(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

std::string errnoText(const char* what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool writeContents(int fd, const Bytes& bytes) {
  // A failing disk, as tests ask for it: half the bytes land, then no room.
  const bool failPartWay = injectedFault("write");
  if (!writeAll(fd, bytes.data(), failPartWay ? bytes.size() / 2 : bytes.size())) return false;
  if (failPartWay) {
    errno = ENOSPC;
    return false;
  }
  return true;
}

// The rename is durable only once the folder is synced: a save that could
// vanish with a power cut must not be reported as made.
bool syncFolder(const std::filesystem::path& folder) {
  if (injectedFault("dirsync")) {
    errno = EIO;
    return false;
  }
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  const int saved = errno;
  ::close(fd);
  errno = saved;
  return synced;
}

// A name of its own for every temporary file, so that two writers (threads,
// or a tool beside the game) never write into or remove each other's.
std::filesystem::path uniqueSibling(const std::filesystem::path& path, std::string_view suffix) {
  static std::atomic<unsigned long> counter{0};
  auto sibling = path;
  sibling += std::string(suffix) + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++counter);
  return sibling;
}

int createExclusive(const std::filesystem::path& path) {
  if (injectedFault("create")) {
    errno = EROFS;
    return -1;
  }
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}

// Copies the file at `from` into the new file `to`, synced: a file of its
// own, never a second name of the same one, so that damage to the newest
// copy can never reach its backup. A copy shorter than its source (the file
// shrank under it) fails rather than pass for a backup.
bool copyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return failWith(error, errnoText("cannot read", from));
  struct stat source {};
  if (::fstat(in, &source) != 0) {
    const std::string why = errnoText("cannot read", from);
    ::close(in);
    return failWith(error, why);
  }
  const int out = createExclusive(to);
  if (out < 0) {
    const std::string why = errnoText("cannot create", to);
    ::close(in);
    return failWith(error, why);
  }
  bool ok = !injectedFault("copy", ENOSPC);
  bool inKernel = true;
  std::uintmax_t copied = 0;
  const auto size = static_cast<std::uintmax_t>(source.st_size);
  for (bool done = false; ok && !done;) {
    ssize_t n = -1;
    if (inKernel) {
      // Tests make the kernel stop half-way, answering 0 from there on.
      std::size_t most = std::size_t{1} << 30;
      if (injectedFault("copyshort")) most = copied == 0 ? static_cast<std::size_t>(size / 2) : 0;
      if (injectedFault("copyrange", EPERM)) n = -1;
      else n = ::copy_file_range(in, nullptr, out, nullptr, most, 0);
      // Whatever the kernel refuses (another file system, an old kernel, a
      // filter that answers EPERM), and what it stops short of (some file
      // systems answer 0 before the end of the file), may still be copied by
      // hand, from where it stopped: both offsets moved by what it did copy.
      if ((n < 0 && errno != EINTR) || (n == 0 && copied < size)) {
        inKernel = false;
        continue;
      }
    } else {
      char buffer[1 << 16];
      n = ::read(in, buffer, sizeof buffer);
      if (n > 0 && !writeAll(out, buffer, static_cast<std::size_t>(n))) n = -1;
    }
    if (n < 0 && errno == EINTR) continue;
    ok = n >= 0;
    done = n == 0;
    if (n > 0) copied += static_cast<std::uintmax_t>(n);
  }
  std::string why = ok ? "" : errnoText("cannot copy to", to);
  if (ok && copied != size) {
    ok = false;
    errno = EIO;
    why = "cannot copy to " + to.string() + ": " + std::to_string(copied) + " of " +
          std::to_string(source.st_size) + " bytes copied";
  }
  // The backup keeps the time its contents were saved, which tells a newest
  // copy set aside since from one set aside before it.
  if (ok) {
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    ::futimens(out, times);
  }
  if (ok && ::fsync(out) != 0) {
    ok = false;
    why = errnoText("cannot sync", to);
  }
  if (::close(out) != 0 && ok) {
    ok = false;
    why = errnoText("cannot close", to);
  }
  const int saved = errno;
  ::close(in);
  errno = saved;
  return ok || failWith(error, why);
}

// Replaces the backup of `path` with a copy of the current file, if there
// is one. On failure the backup is as it was, nothing is left behind, and
// the log says why.
void keepCopyAsBackup(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  const auto staging = uniqueSibling(path, ".bak");
  std::string why;
  bool kept = copyToNewFile(path, staging, &why);
  if (kept && ::rename(staging.c_str(), backupPathOf(path).c_str()) != 0) {
    kept = false;
    why = errnoText("cannot keep backup", backupPathOf(path));
  }
  if (kept) return;
  ::unlink(staging.c_str());
  Console::line("Backup: " + why + "; the previous backup of " + path.string() + " is kept as it was");
}

}  // namespace

bool writeAll(int fd, const void* data, std::size_t size) {
  if (size > 0 && injectedFault("full", ENOSPC)) return false;
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::filesystem::path backupPathOf(const std::filesystem::path& path) {
  auto backup = path;
  backup += ".bak";
  return backup;
}

bool writeFileAtomically(const std::filesystem::path& path, const Bytes& bytes, bool keepBackup,
                         std::string* error, bool* replaced) {
  if (replaced) *replaced = false;
  const auto folder = path.parent_path();
  std::error_code ec;
  if (!folder.empty() && !std::filesystem::exists(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    if (ec) return failWith(error, "cannot create " + folder.string() + ": " + ec.message());
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
  }

  const auto temporary = uniqueSibling(path, "");
  const int fd = createExclusive(temporary);
  if (fd < 0) return failWith(error, errnoText("cannot create", temporary));

  bool ok = writeContents(fd, bytes);
  std::string why = ok ? "" : errnoText("cannot write", temporary);
  if (ok && (injectedFault("sync", EIO) || ::fsync(fd) != 0)) {
    ok = false;
    why = errnoText("cannot sync", temporary);
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = errnoText("cannot close", temporary);
  }
  // The backup is a copy of the current file, made only once the new
  // contents are whole on disk, and renamed into place before the current
  // file is replaced: at every moment the newest and the backup are two
  // files, each whole. A backup that cannot be made (no room for a second
  // copy, any error) costs only its freshness: the older backup stays as it
  // was and the new contents still take their place.
  if (ok && keepBackup) keepCopyAsBackup(path);
  if (ok && (injectedFault("rename", EIO) || ::rename(temporary.c_str(), path.c_str()) != 0)) {
    ok = false;
    why = errnoText("cannot replace", path);
  }
  if (!ok) {
    const int saved = errno;
    ::unlink(temporary.c_str());
    errno = saved;
    return failWith(error, why);
  }
  if (replaced) *replaced = true;
  if (!syncFolder(folder.empty() ? std::filesystem::path(".") : folder))
    return failWith(error, errnoText("cannot sync folder of", path));
  return true;
}

std::optional<Bytes> readWholeFile(const std::filesystem::path& path, std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = errnoText("cannot open", path);
    return std::nullopt;
  }
  Bytes bytes;
  std::uint8_t buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n >= 0 && injectedFault("read")) {
      n = -1;
      errno = EIO;
    }
    if (n < 0) {
      if (errno == EINTR) continue;
      const int saved = errno;
      if (error) *error = errnoText("cannot read", path);
      ::close(fd);
      errno = saved;
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

bool canCreateFileIn(const std::filesystem::path& folder, std::string* error) {
  const auto probe = uniqueSibling(folder / "probe", "");
  const int fd = createExclusive(probe);
  if (fd < 0) return failWith(error, errnoText("cannot create", probe));
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

std::filesystem::path setAsideDamagedFile(const std::filesystem::path& path) {
  std::error_code ec;
  for (int n = 0;; ++n) {
    auto target = path;
    target += n == 0 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
    if (std::filesystem::exists(target, ec)) continue;
    std::filesystem::rename(path, target, ec);
    return ec ? std::filesystem::path() : target;
  }
}

std::filesystem::path lastSetAside(const std::filesystem::path& path) {
  const std::string name = path.filename().string() + ".damaged";
  std::filesystem::path newest;
  std::filesystem::file_time_type newestTime;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), ec)) {
    const std::string entryName = entry.path().filename().string();
    if (entryName != name && entryName.rfind(name + "-", 0) != 0) continue;
    const auto time = entry.last_write_time(ec);
    if (ec) continue;
    if (newest.empty() || time > newestTime) {
      newest = entry.path();
      newestTime = time;
    }
  }
  return newest;
}

std::optional<std::uintmax_t> freeSpaceIn(const std::filesystem::path& folder, std::uintmax_t* blockSize) {
  if (blockSize) *blockSize = 4096;
  if (injectedFault("space")) return 0;
  struct statvfs disk {};
  {
    std::lock_guard lock(faultMutex());
    if (diskFigures() ? diskFigures()(folder.c_str(), &disk) != 0 : ::statvfs(folder.c_str(), &disk) != 0)
      return std::nullopt;
  }
  // Blocks free to an ordinary user, each of the fragment size: f_bsize is
  // only the size the file system likes to be written in.
  if (blockSize && disk.f_frsize > 0) *blockSize = disk.f_frsize;
  return static_cast<std::uintmax_t>(disk.f_bavail) * disk.f_frsize;
}

void setDiskFiguresForTesting(std::function<int(const char* path, struct statvfs* figures)> statvfs) {
  std::lock_guard lock(faultMutex());
  diskFigures() = std::move(statvfs);
}

void setFileFaultForTesting(std::function<bool(std::string_view step)> hook) {
  std::lock_guard lock(faultMutex());
  faultHook() = std::move(hook);
}

}  // namespace kelvray::platform
