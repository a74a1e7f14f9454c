#include "platform/DefaultsStore.h"

#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/Console.h"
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

namespace {
constexpr std::string_view kMagic = "KVS1";
constexpr std::string_view kCareerPrefix = "PERSIST_";
}  // namespace

FileDefaultsStore::FileDefaultsStore(std::filesystem::path folder, std::string domain)
    : folder_(std::move(folder)), domain_(std::move(domain)) {
  // Temporary files left by a write that never finished hold nothing we need.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(domain_ + ".", 0) == 0 && name.find(".tmp") != std::string::npos)
      std::filesystem::remove(entry.path(), ec);
  }
  loadPartition(Options);
  loadPartition(Career);
}

std::filesystem::path FileDefaultsStore::optionsFile() const { return folder_ / (domain_ + ".options"); }
std::filesystem::path FileDefaultsStore::careerFile() const { return folder_ / (domain_ + ".career"); }

FileDefaultsStore::Partition FileDefaultsStore::partitionOf(const std::string& key) {
  return key.rfind(kCareerPrefix, 0) == 0 ? Career : Options;
}

std::filesystem::path FileDefaultsStore::fileOf(Partition partition) const {
  return partition == Career ? careerFile() : optionsFile();
}

void FileDefaultsStore::loadPartition(Partition partition) {
  const auto file = fileOf(partition);
  std::error_code ec;
  for (const auto& candidate : {file, backupPathOf(file)}) {
    if (!std::filesystem::exists(candidate, ec)) continue;
    std::string error;
    auto bytes = readWholeFile(candidate, &error);
    std::optional<Value> value;
    if (bytes) value = openContainer(kMagic, *bytes, &error);
    if (value && value->dictionary()) {
      values_[partition] = *value->dictionary();
      if (candidate != file) Console::line("Defaults: using the last good copy " + candidate.string());
      return;
    }
    if (value) error = "not a dictionary";
    // Kept aside for recovery; the next write must not rotate it into the
    // backup slot and lose the good copy.
    const auto aside = setAsideDamagedFile(candidate);
    Console::line("Defaults: " + candidate.string() + " is unreadable (" + error + "), kept as " + aside.string());
  }
}

bool FileDefaultsStore::writePartition(Partition partition, const Dictionary& contents) const {
  std::string error;
  if (writeFileAtomically(fileOf(partition), sealContainer(kMagic, contents), true, &error)) return true;
  Console::line("Defaults: write failed: " + error);
  return false;
}

std::optional<Value> FileDefaultsStore::object(const std::string& key) const {
  const Dictionary& values = values_[partitionOf(key)];
  const auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

bool FileDefaultsStore::contains(const std::string& key) const { return values_[partitionOf(key)].contains(key); }

bool FileDefaultsStore::set(const std::string& key, Value value) { return commit({{key, std::move(value)}}); }

bool FileDefaultsStore::remove(const std::string& key) {
  const Partition partition = partitionOf(key);
  if (!values_[partition].contains(key)) return true;
  Dictionary next = values_[partition];
  next.erase(key);
  if (!writePartition(partition, next)) return false;
  values_[partition] = std::move(next);
  return true;
}

bool FileDefaultsStore::commit(Batch batch) {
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
    if (touched[partition])
      for (const auto& [key, value] : values_[partition]) next[partition].try_emplace(key, value);
  // The career keys of a batch are one file, replaced in one step. Memory
  // follows each file only once it is on disk.
  for (Partition partition : {Options, Career}) {
    if (!touched[partition]) continue;
    if (!writePartition(partition, next[partition])) return false;
    values_[partition] = std::move(next[partition]);
  }
  return true;
}

Dictionary FileDefaultsStore::dictionaryRepresentation() const {
  Dictionary all = values_[Options];
  for (const auto& [key, value] : values_[Career]) all.insert_or_assign(key, value);
  return all;
}

bool FileDefaultsStore::removePersistentDomain() {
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
  }
  return ok;
}

}  // namespace kelvray::platform
