#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Value.h"

struct statvfs;

namespace kelvray::platform {

// Replaces `path` with `bytes` so that, whatever happens part-way (a crash, a
// full disk), the file holds either its old or its new contents, complete.
// With `keepBackup`, the old contents stay as "<path>.bak", a copy that is a
// file of its own, so that the newest and the backup never share damage
// (the write then needs room for two copies of the file). When that copy
// cannot be made, the write goes on without it: the older backup stays as
// it was and the log says so. The folder is created (owner only) when
// missing. On failure the old file is untouched, except when only the
// folder's sync after the rename failed: the new contents are in place
// then, though not yet safe from a power cut, and `replaced` says so. On
// failure errno tells why.
bool writeFileAtomically(const std::filesystem::path& path, const Bytes& bytes, bool keepBackup,
                         std::string* error, bool* replaced = nullptr);

// Writes all `size` bytes to the open descriptor `fd`, going on after short
// and interrupted writes. False, with errno set, at the first error.
bool writeAll(int fd, const void* data, std::size_t size);

// Reads the whole file. On failure errno still tells why, so that a caller can
// tell a missing file from one that could not be read just now.
std::optional<Bytes> readWholeFile(const std::filesystem::path& path, std::string* error);

// Whether a new file can be made in `folder` (made and removed again), as
// every atomic write needs; `error` says why not.
bool canCreateFileIn(const std::filesystem::path& folder, std::string* error);

// Moves a file that could not be read out of the way as "<path>.damaged" (or
// "<path>.damaged-N"), so that it is kept for recovery and never overwritten.
std::filesystem::path setAsideDamagedFile(const std::filesystem::path& path);

// The newest of the files that setAsideDamagedFile made of `path`, by the
// time their contents were written; empty when there is none.
std::filesystem::path lastSetAside(const std::filesystem::path& path);

// The room left in `folder` for an ordinary user's files, in bytes; nothing
// when it cannot be told. `blockSize`, when given, is set to the size of the
// blocks files take room in.
std::optional<std::uintmax_t> freeSpaceIn(const std::filesystem::path& folder, std::uintmax_t* blockSize = nullptr);

// Lets tests answer for statvfs(2) with a disk's own figures; an empty
// function asks the system again.
void setDiskFiguresForTesting(std::function<int(const char* path, struct statvfs* figures)> statvfs);

std::filesystem::path backupPathOf(const std::filesystem::path& path);

// Lets tests make a step of a read or write fail ("read", "create", "write",
// "sync", "copy" of the backup, "rename", "dirsync"), as a full, failing or
// read-only disk would, or the folder's free "space" read as none; "full"
// fails every writeAll for want of room, as a disk that filled up would. The
// backup's kernel copy can be refused ("copyrange", EPERM) or stop half-way,
// answering 0 from there on ("copyshort"). The hook returns true to fail the
// named step.
void setFileFaultForTesting(std::function<bool(std::string_view step)> hook);

}  // namespace kelvray::platform
