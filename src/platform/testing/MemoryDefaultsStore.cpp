/*
 * Keeps all values in one dictionary, and each writer checks failWrites before touching it.
 * commitCount rises for batch commits and whole replacements, but not for single sets, removals or
 * clearing.
 */
#include "platform/testing/MemoryDefaultsStore.h"

namespace kelvray::platform::testing {

std::optional<Value> MemoryDefaultsStore::object(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool MemoryDefaultsStore::contains(const std::string& key) const { return values_.contains(key); }

bool MemoryDefaultsStore::set(const std::string& key, Value value) {
  if (failWrites) return false;
  values_[key] = std::move(value);
  return true;
}

bool MemoryDefaultsStore::remove(const std::string& key) {
  if (failWrites) return false;
  // Removing an absent key still succeeds; false means only that writes are failing.
  values_.erase(key);
  return true;
}

bool MemoryDefaultsStore::commit(Batch batch, CommitOptions) {
  if (failWrites) return false;
  // Merges the batch in, so keys it does not name keep their values.
  for (auto& [key, value] : batch) values_[key] = std::move(value);
  ++commitCount;
  return true;
}

bool MemoryDefaultsStore::replaceAll(Dictionary values) {
  if (failWrites) return false;
  values_ = std::move(values);
  ++commitCount;
  return true;
}

bool MemoryDefaultsStore::removePersistentDomain() {
  if (failWrites) return false;
  values_.clear();
  return true;
}

}  // namespace kelvray::platform::testing
