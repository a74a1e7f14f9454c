#pragma once

#include "platform/DefaultsStore.h"

namespace kelvray::platform::testing {

// The defaults store in memory. `failWrites` makes every write report a
// failure and change nothing, as a full disk would.
class MemoryDefaultsStore final : public DefaultsStore {
 public:
  std::optional<Value> object(const std::string& key) const override;
  bool contains(const std::string& key) const override;
  bool set(const std::string& key, Value value) override;
  bool remove(const std::string& key) override;
  using DefaultsStore::commit;
  bool commit(Batch batch, CommitOptions options) override;
  Dictionary dictionaryRepresentation() const override { return values_; }
  bool removePersistentDomain() override;
  bool replaceAll(Dictionary values) override;

  bool failWrites = false;
  int commitCount = 0;

 private:
  Dictionary values_;
};

}  // namespace kelvray::platform::testing
