#pragma once

#include <filesystem>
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

  // Sets every pair of the batch or none of them: memory changes only when
  // the disk write succeeded. Taken by value so a saved career's megabytes
  // can be moved in rather than copied.
  virtual bool commit(Batch batch) = 0;

  // Every key and value, options and saved career alike.
  virtual Dictionary dictionaryRepresentation() const = 0;

  // Forgets every key, in memory and on disk.
  virtual bool removePersistentDomain() = 0;

  // Typed reads; a missing key reads as 0, false or empty.
  bool boolForKey(const std::string& key) const;
  std::int64_t integerForKey(const std::string& key) const;
  double doubleForKey(const std::string& key) const;
  std::optional<std::string> stringForKey(const std::string& key) const;
  std::optional<Bytes> dataForKey(const std::string& key) const;
};

// File-backed store under a folder. Keys starting "PERSIST_" (the saved
// career, megabytes) live in one file and the small device options in
// another, so that toggling an option never rewrites the career. Each file is
// replaced atomically and its previous version kept as "<file>.bak"; a file
// that cannot be read falls back to that copy, and a file that is unreadable
// altogether is moved aside, never deleted.
class FileDefaultsStore final : public DefaultsStore {
 public:
  explicit FileDefaultsStore(std::filesystem::path folder, std::string domain = "kelvray");

  std::optional<Value> object(const std::string& key) const override;
  bool contains(const std::string& key) const override;
  bool set(const std::string& key, Value value) override;
  bool remove(const std::string& key) override;
  bool commit(Batch batch) override;
  Dictionary dictionaryRepresentation() const override;
  bool removePersistentDomain() override;

  std::filesystem::path optionsFile() const;
  std::filesystem::path careerFile() const;

 private:
  enum Partition { Options = 0, Career = 1 };
  static Partition partitionOf(const std::string& key);
  std::filesystem::path fileOf(Partition partition) const;
  void loadPartition(Partition partition);
  bool writePartition(Partition partition, const Dictionary& contents) const;

  std::filesystem::path folder_;
  std::string domain_;
  Dictionary values_[2];
};

}  // namespace kelvray::platform
