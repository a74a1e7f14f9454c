#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kelvray::platform {

// A few device values that outlive the game's own data (a reinstall or the
// About reset removes the documents, not these).
class Keychain {
 public:
  virtual ~Keychain() = default;
  virtual bool save(const std::string& key, const std::string& value) = 0;
  // Empty when the key is absent or the keychain cannot be read.
  virtual std::optional<std::string> load(const std::string& key) const = 0;
  virtual bool remove(const std::string& key) = 0;
};

// A small file in its own folder, replaced atomically on every change. A
// file that cannot be read counts as an empty keychain: the first change sets
// it aside as "keychain.unreadable" and starts a new one.
class FileKeychain final : public Keychain {
 public:
  explicit FileKeychain(std::filesystem::path folder);

  bool save(const std::string& key, const std::string& value) override;
  std::optional<std::string> load(const std::string& key) const override;
  bool remove(const std::string& key) override;

  std::filesystem::path file() const { return folder_ / "keychain"; }

 private:
  std::filesystem::path folder_;
};

}  // namespace kelvray::platform
