#include "platform/DefaultsStore.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/Console.h"
#include "platform/FolderLock.h"
#include "platform/ValueCodec.h"

namespace kelvray::platform {

bool DefaultsStore::boolForKey(const std::string& key) const {
  const auto value = object(key);
  return value && value->asBool();
}

std::int64_t DefaultsStore::integerForKey(const std::string& key) const {
  const auto value = object(key);
  return value ? value->asInt64() : 0;
}

double DefaultsStore::doubleForKey(const std::string& key) const {
  const auto value = object(key);
  return value ? value->asDouble() : 0.0;
}

std::optional<std::string> DefaultsStore::stringForKey(const std::string& key) const {
  const auto value = object(key);
  if (!value || !value->string()) return std::nullopt;
  return *value->string();
}

std::optional<Bytes> DefaultsStore::dataForKey(const std::string& key) const {
  auto value = object(key);
  if (!value || !value->data()) return std::nullopt;
  return *value->data();
}

bool DefaultsStore::readData(const std::string& key, const std::function<void(const Bytes&)>& read) const {
  const auto value = object(key);
  if (!value || !value->data()) return false;
  read(*value->data());
  return true;
}

namespace {
constexpr std::string_view kMagic = "KVS1";
constexpr std::string_view kCareerPrefix = "PERSIST_";

enum class ReadOutcome { Read, Missing, Failed };

// A read that fails for want of memory or file handles, or on a passing I/O
// error, often works a moment later.
ReadOutcome readWithRetry(const std::filesystem::path& file, std::optional<Bytes>* bytes, std::string* error,
                          int attempts = 3) {
  for (int attempt = 1;; ++attempt) {
    *bytes = readWholeFile(file, error);
    if (*bytes) return ReadOutcome::Read;
    if (errno == ENOENT) return ReadOutcome::Missing;
    if (attempt >= attempts) return ReadOutcome::Failed;
    std::this_thread::sleep_for(std::chrono::milliseconds(20 * attempt));
  }
}

// A newest copy set aside as damaged at an earlier start stays missing until
// the next write: when it is newer than the backup, the fallback to the
// backup is still that one, and the player may never have been told. With
// the backup set aside too, nothing could be used: what was set aside is
// still to be told, the backup's own copy when the newest was gone.
std::filesystem::path setAsideSinceBackup(const std::filesystem::path& file) {
  const auto aside = lastSetAside(file);
  std::error_code ec;
  const auto backupTime = std::filesystem::last_write_time(backupPathOf(file), ec);
  if (ec) return aside.empty() ? lastSetAside(backupPathOf(file)) : aside;
  if (aside.empty()) return {};
  const auto asideTime = std::filesystem::last_write_time(aside, ec);
  return !ec && asideTime >= backupTime ? aside : std::filesystem::path();
}

// A career's first save, with nothing to measure it by.
constexpr std::uintmax_t kLeastCareerBytes = std::uintmax_t{2} << 20;

// A file may have grown since it was last written (a career gains its
// history week by week), and the disk takes whole blocks for it.
std::uintmax_t withMargin(std::uintmax_t size) { return size + size / 8; }

}  // namespace

FileDefaultsStore::FileDefaultsStore(std::filesystem::path folder, std::string domain)
    : folder_(std::move(folder)), domain_(std::move(domain)) {
  std::string error;
  if (takeFolder(&error, &otherCopy_)) return;
  Console::line("Defaults: " + error);
  // A folder that is not there and cannot be made (a read-only or full
  // disk, no permission) holds nothing to read and nothing another copy
  // could be using: the game plays on it as on a folder that takes no
  // files, keeping nothing until it can be made.
  std::error_code ec;
  if (!otherCopy_ && !std::filesystem::exists(folder_, ec) && !ec)
    unmadeFolder_ = error;
  else
    lockError_ = error;
}

bool FileDefaultsStore::takeFolder(std::string* error, bool* otherCopy) const {
  bool firstHolder = false;
  lock_ = FolderLock::acquire(folder_, domain_ + ".lock", error, &firstHolder, otherCopy);
  if (!lock_) return false;
  // Temporary files left by a write that never finished hold nothing we
  // need; with the folder locked, no other writer can own them.
  std::error_code ec;
  if (firstHolder)
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(domain_ + ".", 0) == 0 && name.find(".tmp") != std::string::npos)
        std::filesystem::remove(entry.path(), ec);
    }
  loadPartition(Options, 3);
  loadPartition(Career, 3);
  return true;
}

bool FileDefaultsStore::folderTaken() const {
  if (lock_) return true;
  if (unmadeFolder_.empty()) return false;
  // Tried again before each write: the disk may have room, or take files,
  // by now.
  std::string error;
  bool otherCopy = false;
  if (takeFolder(&error, &otherCopy)) {
    Console::line("Defaults: " + folder_.string() + " made");
    unmadeFolder_.clear();
    return true;
  }
  unmadeFolder_ = error;
  return false;
}

std::filesystem::path FileDefaultsStore::optionsFile() const { return folder_ / (domain_ + ".options"); }
std::filesystem::path FileDefaultsStore::careerFile() const { return folder_ / (domain_ + ".career"); }

FileDefaultsStore::Partition FileDefaultsStore::partitionOf(const std::string& key) {
  return key.rfind(kCareerPrefix, 0) == 0 ? Career : Options;
}

std::filesystem::path FileDefaultsStore::fileOf(Partition partition) const {
  return partition == Career ? careerFile() : optionsFile();
}

void FileDefaultsStore::loadPartition(Partition partition, int attempts) const {
  readErrors_[partition].clear();
  const auto file = fileOf(partition);
  // Set when the newest copy is gone or damaged, so that a load from the
  // last good copy (or from nothing) is told, not silent.
  std::optional<Fallback> fellBack;
  for (const auto& candidate : {file, backupPathOf(file)}) {
    std::optional<Bytes> bytes;
    std::string error;
    const ReadOutcome outcome = readWithRetry(candidate, &bytes, &error, attempts);
    if (outcome == ReadOutcome::Missing) {
      if (candidate == file) fellBack = Fallback{true, setAsideSinceBackup(file)};
      continue;
    }
    if (outcome == ReadOutcome::Failed) {
      // Not damage: the file may be perfectly good. Falling back to an older
      // copy now would let the next write bury the newer one.
      readErrors_[partition] = error;
      Console::line("Defaults: " + error + "; the file is left as it is");
      return;
    }
    std::optional<Value> value = openContainer(kMagic, *bytes, &error);
    if (value && value->dictionary()) {
      values_[partition] = *value->dictionary();
      if (candidate != file) {
        Console::line("Defaults: using the last good copy " + candidate.string());
        fallbacks_[partition] = fellBack;
      }
      return;
    }
    if (value) error = "not a dictionary";
    // Kept aside for recovery; the next write must not rotate it into the
    // backup slot and lose the good copy.
    const auto aside = setAsideDamagedFile(candidate);
    Console::line("Defaults: " + candidate.string() + " is unreadable (" + error + "), kept as " + aside.string());
    // The newest's damaged copy is the one named; the backup's when the
    // newest was gone.
    if (candidate == file || fellBack->keptAs.empty()) fellBack = Fallback{true, aside};
  }
  // No copy could be used: only damage is worth telling, a folder never
  // written to is a first start.
  if (fellBack && !fellBack->keptAs.empty()) fallbacks_[partition] = Fallback{false, fellBack->keptAs};
}

bool FileDefaultsStore::ensureLoaded(Partition partition) const {
  if (!lock_) return false;
  // Once, without waiting: the caller may be drawing a screen.
  if (!readErrors_[partition].empty()) loadPartition(partition, 1);
  return readErrors_[partition].empty();
}

bool FileDefaultsStore::writable(Partition partition) const {
  if (folderTaken() && ensureLoaded(partition)) return true;
  const std::string& refused = lockError_.empty() ? unmadeFolder_ : lockError_;
  lastFailure_ = {lock_ ? fileOf(partition).string() + " could not be read just now" : refused, false};
  Console::line("Defaults: not writing: " + lastFailure_.why);
  return false;
}

bool FileDefaultsStore::writePartition(Partition partition, const Dictionary& contents, bool newHistory) const {
  if (!writable(partition)) return false;
  const auto file = fileOf(partition);
  // A new history: the last good copy goes before the file is replaced, so
  // that it is never taken for an earlier version of the new contents.
  if (newHistory) {
    std::error_code ec;
    std::filesystem::remove(backupPathOf(file), ec);
    if (ec) Console::line("Defaults: cannot remove " + backupPathOf(file).string() + ": " + ec.message());
  }
  std::string error;
  bool replaced = false;
  if (writeFileAtomically(file, sealContainer(kMagic, contents), !newHistory, &error, &replaced)) return true;
  lastFailure_ = {error, replaced, errno == ENOSPC || errno == EDQUOT};
  Console::line("Defaults: write failed: " + error + (replaced ? " (the new contents are in place)" : ""));
  return false;
}

std::string FileDefaultsStore::readError() const {
  if (!lock_) return lockError_;
  std::string errors;
  for (Partition partition : {Options, Career})
    if (!ensureLoaded(partition)) errors += (errors.empty() ? "" : "; ") + readErrors_[partition];
  return errors;
}

DefaultsStore::WriteProblem FileDefaultsStore::writeProblem(const std::string& key) const {
  if (!folderTaken()) {
    if (!lockError_.empty()) return WriteProblem::OtherCopy;
    Console::line("Defaults: " + unmadeFolder_);
    return WriteProblem::ReadOnly;
  }
  if (!ensureLoaded(partitionOf(key))) return WriteProblem::Unreadable;
  // Every save makes a new file beside the old one first.
  std::string error;
  if (!canCreateFileIn(folder_, &error)) {
    Console::line("Defaults: the folder takes no new files: " + error);
    return WriteProblem::ReadOnly;
  }
  // A full disk still takes an empty file: the room is asked for itself.
  const auto room = freeSpaceIn(folder_);
  if (!room || *room >= roomNeeded(key)) return WriteProblem::None;
  Console::line("Defaults: " + std::to_string(*room) + " bytes free in " + folder_.string() + ", " +
                std::to_string(roomNeeded(key)) + " needed to save");
  return WriteProblem::NoRoom;
}

std::uintmax_t FileDefaultsStore::roomNeeded(const std::string& key, CommitOptions options) const {
  // A write makes the new file beside the current one before it replaces
  // it. The backup's copy of the current one is made only where there is
  // room left for it, so it is not asked for.
  const Partition partition = partitionOf(key);
  std::uintmax_t size = partition == Career ? kLeastCareerBytes : 0;
  if (partition == Career && options.newCareer) return withMargin(size);
  for (const auto& file : {fileOf(partition), backupPathOf(fileOf(partition))}) {
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (!ec) size = std::max(size, bytes);
  }
  return withMargin(size);
}

std::optional<DefaultsStore::Fallback> FileDefaultsStore::fallback(const std::string& key) const {
  ensureLoaded(partitionOf(key));
  return fallbacks_[partitionOf(key)];
}

void FileDefaultsStore::forgetFallback(const std::string& key) {
  const Partition partition = partitionOf(key);
  const auto fellBack = std::exchange(fallbacks_[partition], std::nullopt);
  // With no copy used and none written since, every later start would find
  // the same copies set aside and tell of them again: an empty file in the
  // newest's place says that the player knows. Where it cannot be written,
  // the player is told again rather than never.
  if (!fellBack || fellBack->usedBackup || !values_[partition].empty()) return;
  std::error_code ec;
  if (std::filesystem::exists(fileOf(partition), ec) || ec) return;
  // No current file, so no backup is taken; one on disk is left alone.
  writePartition(partition, {});
}

std::optional<Value> FileDefaultsStore::object(const std::string& key) const {
  ensureLoaded(partitionOf(key));
  const Dictionary& values = values_[partitionOf(key)];
  const auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

bool FileDefaultsStore::readData(const std::string& key, const std::function<void(const Bytes&)>& read) const {
  ensureLoaded(partitionOf(key));
  const Dictionary& values = values_[partitionOf(key)];
  const auto it = values.find(key);
  if (it == values.end() || !it->second.data()) return false;
  read(*it->second.data());
  return true;
}

bool FileDefaultsStore::contains(const std::string& key) const {
  ensureLoaded(partitionOf(key));
  return values_[partitionOf(key)].contains(key);
}

bool FileDefaultsStore::set(const std::string& key, Value value) { return commit({{key, std::move(value)}}); }

bool FileDefaultsStore::remove(const std::string& key) {
  const Partition partition = partitionOf(key);
  if (!ensureLoaded(partition)) return false;
  if (!values_[partition].contains(key)) return true;
  Dictionary next = values_[partition];
  next.erase(key);
  if (!writePartition(partition, next)) return false;
  values_[partition] = std::move(next);
  return true;
}

bool FileDefaultsStore::commit(Batch batch, CommitOptions options) {
  Dictionary next[2];
  bool touched[2] = {false, false};
  for (auto& [key, value] : batch) {
    const Partition partition = partitionOf(key);
    touched[partition] = true;
    next[partition].insert_or_assign(key, std::move(value));
  }
  // The rest of each touched file as it is; values the batch replaces (the
  // megabytes of a saved career) are not copied first.
  for (Partition partition : {Options, Career})
    if (touched[partition] && !writable(partition)) return false;
  for (Partition partition : {Options, Career})
    if (touched[partition])
      for (const auto& [key, value] : values_[partition]) next[partition].try_emplace(key, value);
  // The career keys of a batch are one file, replaced in one step. Memory
  // follows each file only once it is on disk.
  for (Partition partition : {Options, Career}) {
    if (!touched[partition]) continue;
    const bool written = writePartition(partition, next[partition], partition == Career && options.newCareer);
    if (written || lastFailure_.inPlace) values_[partition] = std::move(next[partition]);
    if (!written) return false;
  }
  return true;
}

Dictionary FileDefaultsStore::dictionaryRepresentation() const {
  for (Partition partition : {Options, Career}) ensureLoaded(partition);
  Dictionary all = values_[Options];
  for (const auto& [key, value] : values_[Career]) all.insert_or_assign(key, value);
  return all;
}

bool FileDefaultsStore::removePersistentDomain() {
  if (!lock_) return false;
  bool ok = true;
  for (Partition partition : {Options, Career}) {
    for (const auto& file : {fileOf(partition), backupPathOf(fileOf(partition))}) {
      std::error_code ec;
      std::filesystem::remove(file, ec);
      if (ec) {
        Console::line("Defaults: cannot remove " + file.string() + ": " + ec.message());
        ok = false;
      }
    }
    values_[partition].clear();
    readErrors_[partition].clear();
    fallbacks_[partition].reset();
  }
  return ok;
}

bool FileDefaultsStore::replaceAll(Dictionary values) {
  Dictionary next[2];
  for (auto& [key, value] : values) next[partitionOf(key)].insert_or_assign(key, std::move(value));
  // The career first: if the options then fail, the player has lost nothing.
  for (Partition partition : {Career, Options}) {
    const bool written = writePartition(partition, next[partition]);
    if (written || lastFailure_.inPlace) values_[partition] = std::move(next[partition]);
    if (!written) {
      if (partition == Options) lastFailure_.inPlace = true;
      return false;
    }
  }
  return true;
}

bool FileDefaultsStore::restoreBackup(const std::string& key,
                                      const std::function<bool(const Dictionary&)>& acceptable) {
  const Partition partition = partitionOf(key);
  const auto file = fileOf(partition);
  const auto backup = backupPathOf(file);
  // A newest copy that could not be read is not known to be damaged: it
  // may be perfectly good, and setting it aside would lose it.
  if (!ensureLoaded(partition)) {
    Console::line("Defaults: " + file.string() + " could not be read just now; the last good copy is not used");
    return false;
  }
  std::optional<Bytes> bytes;
  std::string error;
  if (readWithRetry(backup, &bytes, &error) != ReadOutcome::Read) return false;
  const std::optional<Value> value = openContainer(kMagic, *bytes, &error);
  if (!value || !value->dictionary() || !acceptable(*value->dictionary())) return false;
  std::error_code ec;
  Fallback fellBack;
  if (std::filesystem::exists(file, ec)) {
    fellBack.keptAs = setAsideDamagedFile(file);
    if (fellBack.keptAs.empty()) {
      Console::line("Defaults: cannot set " + file.string() + " aside; the last good copy is not used");
      return false;
    }
    Console::line("Defaults: " + file.string() + " could not be used, kept as " + fellBack.keptAs.string());
  }
  Console::line("Defaults: using the last good copy " + backup.string());
  values_[partition] = *value->dictionary();
  readErrors_[partition].clear();
  fallbacks_[partition] = fellBack;
  return true;
}

}  // namespace kelvray::platform

