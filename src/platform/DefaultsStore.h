#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Value.h"

namespace kelvray::platform {

// The device's key-value store for options and the saved career. Values are
// kept in memory and written through to disk; a write that could not be made
// durable reports false and leaves the previous file in place.
class DefaultsStore {
 public:
  using Batch = std::vector<std::pair<std::string, Value>>;

  virtual ~DefaultsStore() = default;

  virtual std::optional<Value> object(const std::string& key) const = 0;
  virtual bool contains(const std::string& key) const = 0;
  virtual bool set(const std::string& key, Value value) = 0;
  virtual bool remove(const std::string& key) = 0;

  struct CommitOptions {
    // The saved career this commit writes begins a new history: what it
    // replaces is not an earlier version of it (a new career over an old
    // one), so it is not kept as the last good copy, and the last good copy
    // there is goes too. A damaged newest copy then has no earlier copy to
    // stand in for it, rather than one of something else.
    bool newCareer = false;
  };

  // Sets every pair of the batch or none of them: memory changes only when
  // the disk write succeeded. Taken by value so a saved career's megabytes
  // can be moved in rather than copied.
  virtual bool commit(Batch batch, CommitOptions options) = 0;
  bool commit(Batch batch) { return commit(std::move(batch), CommitOptions{}); }

  // Every key and value, options and saved career alike.
  virtual Dictionary dictionaryRepresentation() const = 0;

  // Forgets every key, in memory and on disk.
  virtual bool removePersistentDomain() = 0;

  // Replaces every key and value by `values`, each file in one atomic step
  // that keeps its previous contents as the last good copy; the saved
  // career first, so that a failure after it (see lastWriteFailure) costs
  // only the options.
  virtual bool replaceAll(Dictionary values) = 0;

  // When the newest copy of the file holding `key` turns out unusable to the
  // caller, takes its last good copy in its place if `acceptable` agrees,
  // setting the newest aside so that it never becomes the last good copy.
  // False, with nothing changed, when there is no such copy or it is refused,
  // or when the newest could not be read just now: that is not damage, and
  // it stays where it is.
  virtual bool restoreBackup(const std::string& key, const std::function<bool(const Dictionary&)>& acceptable) {
    (void)key;
    (void)acceptable;
    return false;
  }

  // Why stored values could not be read (another copy of the game holds the
  // folder, or a file could not be read just now); empty when all is well.
  // Nothing is written over what could not be read.
  virtual std::string readError() const { return {}; }

  // What stands in the way of writing the file that holds `key`, as far as
  // can be told without writing it (a full disk shows only when written).
  enum class WriteProblem {
    None,
    OtherCopy,   // another copy of the game holds the folder
    Unreadable,  // the file could not be read just now, so it is not written over
    ReadOnly,    // the folder takes no new files
    NoRoom,      // the disk has no room for the file's next write (roomNeeded)
  };
  virtual WriteProblem writeProblem(const std::string& key) const {
    (void)key;
    return WriteProblem::None;
  }
  // The free room the next write of the file holding `key` asks for: its
  // new copy, made beside the current one, with a little over. Not the
  // backup's copy of the current one: without room for that the write goes
  // on, the older backup kept as it was. With `options.newCareer`, the
  // first save of a new career, measured by no earlier one.
  virtual std::uintmax_t roomNeeded(const std::string& key, CommitOptions options) const {
    (void)key;
    (void)options;
    return 0;
  }
  std::uintmax_t roomNeeded(const std::string& key) const { return roomNeeded(key, CommitOptions{}); }

  // Why the last write that failed did. `inPlace` when its new contents are
  // in place all the same, only not yet safe from a power cut; for
  // replaceAll, when the saved career is in place.
  struct WriteFailure {
    std::string why;
    bool inPlace = false;
    // The disk (or the user's share of it) was full.
    bool noRoom = false;
  };
  virtual WriteFailure lastWriteFailure() const { return {}; }

  // When the values of the file holding `key` come from its last good copy
  // (the newest was damaged, or gone), or from nothing because no copy
  // could be used: what happened, until forgotten.
  struct Fallback {
    // False when no copy could be used and the file's values start empty.
    bool usedBackup = true;
    // Where the damaged newest copy was set aside, by this start or by one
    // that ended before the player was told; empty when it was gone. With
    // no copy used and the newest gone, the backup's damaged copy.
    std::filesystem::path keptAs;
  };
  virtual std::optional<Fallback> fallback(const std::string& key) const {
    (void)key;
    return std::nullopt;
  }
  // The player has been told. A fallback to nothing is not found again by
  // a later start either, once the empty file is written in its place.
  virtual void forgetFallback(const std::string& key) { (void)key; }

  // Typed reads; a missing key reads as 0, false or empty.
  bool boolForKey(const std::string& key) const;
  std::int64_t integerForKey(const std::string& key) const;
  double doubleForKey(const std::string& key) const;
  std::optional<std::string> stringForKey(const std::string& key) const;
  std::optional<Bytes> dataForKey(const std::string& key) const;
  // Lets `read` look at the stored bytes of `key` where they lie, without a
  // copy (a saved career is megabytes); false, and no call, when the key
  // holds none. `read` must leave the store alone.
  virtual bool readData(const std::string& key, const std::function<void(const Bytes&)>& read) const;
};

class FolderLock;

// File-backed store under a folder. Keys starting "PERSIST_" (the saved
// career, megabytes) live in one file and the small device options in
// another, so that toggling an option never rewrites the career. Each file is
// replaced atomically and its previous version kept as "<file>.bak"; a file
// whose contents are damaged falls back to that copy and is moved aside,
// never deleted. A file that cannot be read (no memory, too many open files,
// an I/O error) is not damage: it stays where it is, every write to it is
// refused, and the read is tried again when next asked for.
//
// The store holds an exclusive lock on its folder for the life of the
// process; a store opened while another process holds it reads and writes
// nothing and says why in `readError`. A folder that is missing and cannot
// be made holds nothing: the store starts empty, its writes are refused as
// in a folder that takes no files (ReadOnly), and each write tries to make
// it again.
class FileDefaultsStore final : public DefaultsStore {
 public:
  explicit FileDefaultsStore(std::filesystem::path folder, std::string domain = "kelvray");

  std::optional<Value> object(const std::string& key) const override;
  bool contains(const std::string& key) const override;
  bool set(const std::string& key, Value value) override;
  bool remove(const std::string& key) override;
  using DefaultsStore::commit;
  bool commit(Batch batch, CommitOptions options) override;
  Dictionary dictionaryRepresentation() const override;
  bool removePersistentDomain() override;
  bool replaceAll(Dictionary values) override;
  bool restoreBackup(const std::string& key, const std::function<bool(const Dictionary&)>& acceptable) override;
  std::string readError() const override;
  WriteProblem writeProblem(const std::string& key) const override;
  using DefaultsStore::roomNeeded;
  std::uintmax_t roomNeeded(const std::string& key, CommitOptions options) const override;
  WriteFailure lastWriteFailure() const override { return lastFailure_; }
  std::optional<Fallback> fallback(const std::string& key) const override;
  void forgetFallback(const std::string& key) override;
  bool readData(const std::string& key, const std::function<void(const Bytes&)>& read) const override;

  std::filesystem::path optionsFile() const;
  std::filesystem::path careerFile() const;
  // Set when another process holds the folder, or it cannot be opened; such
  // a store touches nothing. Empty for a folder that cannot be made.
  const std::string& lockError() const { return lockError_; }
  // The folder is held by another copy of the game, rather than unusable.
  bool otherCopyHolds() const { return otherCopy_; }

 private:
  enum Partition { Options = 0, Career = 1 };
  static Partition partitionOf(const std::string& key);
  // Locks the folder (made when missing) and reads it; false, with why,
  // when it cannot be taken.
  bool takeFolder(std::string* error, bool* otherCopy) const;
  // The folder is held, made now if it could not be before.
  bool folderTaken() const;
  std::filesystem::path fileOf(Partition partition) const;
  void loadPartition(Partition partition, int attempts) const;
  // The partition is in memory; a failed read is tried again first.
  bool ensureLoaded(Partition partition) const;
  // Loaded, and so safe to write over; says why not when it is not.
  bool writable(Partition partition) const;
  // `newHistory`: what the file holds now is not kept as its last good copy.
  bool writePartition(Partition partition, const Dictionary& contents, bool newHistory = false) const;

  std::filesystem::path folder_;
  std::string domain_;
  // Taken again at a write while the folder could not be made.
  mutable std::shared_ptr<FolderLock> lock_;
  std::string lockError_;
  // Why the folder, missing, could not be made, until it is.
  mutable std::string unmadeFolder_;
  bool otherCopy_ = false;
  // Reads happen again on demand, from const accessors too.
  mutable Dictionary values_[2];
  mutable std::string readErrors_[2];
  mutable std::optional<Fallback> fallbacks_[2];
  mutable WriteFailure lastFailure_;
};

}  // namespace kelvray::platform
