#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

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

bool injectedFault(std::string_view step) {
  std::lock_guard lock(faultMutex());
  return faultHook() && faultHook()(step);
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

// Keeps the current file as the backup: a hard link renamed into place, so
// the backup is replaced atomically too and no bytes are copied.
bool rotateBackup(const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  const auto backup = backupPathOf(path);
  const auto staging = uniqueSibling(path, ".bak");
  if (::link(path.c_str(), staging.c_str()) != 0) {
    if (!std::filesystem::copy_file(path, staging, std::filesystem::copy_options::overwrite_existing, ec))
      return failWith(error, "cannot keep backup of " + path.string() + ": " + ec.message());
  }
  if (::rename(staging.c_str(), backup.c_str()) != 0) {
    const std::string why = errnoText("cannot keep backup", backup);
    ::unlink(staging.c_str());
    return failWith(error, why);
  }
  return true;
}

}  // namespace

bool writeAll(int fd, const void* data, std::size_t size) {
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
  if (ok && (injectedFault("sync") || ::fsync(fd) != 0)) {
    ok = false;
    why = errnoText("cannot sync", temporary);
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = errnoText("cannot close", temporary);
  }
  if (ok && keepBackup) ok = rotateBackup(path, &why);
  if (ok && (injectedFault("rename") || ::rename(temporary.c_str(), path.c_str()) != 0)) {
    ok = false;
    why = errnoText("cannot replace", path);
  }
  if (!ok) {
    ::unlink(temporary.c_str());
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

void setFileFaultForTesting(std::function<bool(std::string_view step)> hook) {
  std::lock_guard lock(faultMutex());
  faultHook() = std::move(hook);
}

}  // namespace kelvray::platform
