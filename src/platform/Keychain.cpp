#include "platform/Keychain.h"

#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/Console.h"
#include "platform/ValueCodec.h"

namespace kelvray::platform {
namespace {

constexpr std::string_view kMagic = "KCH1";

// Reads the keychain file. A missing file is an empty keychain; a damaged
// one reads as nothing (nullopt) so callers treat its values as unavailable.
std::optional<Dictionary> readKeychain(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return Dictionary{};
  std::string error;
  auto bytes = readWholeFile(file, &error);
  std::optional<Value> value;
  if (bytes) value = openContainer(kMagic, *bytes, &error);
  if (value && value->dictionary()) return *value->dictionary();
  Console::line("Keychain: " + file.string() + " is unreadable (" + error + ")");
  return std::nullopt;
}

bool writeKeychain(const std::filesystem::path& file, const Dictionary& contents) {
  std::string error;
  if (writeFileAtomically(file, sealContainer(kMagic, contents), false, &error)) return true;
  Console::line("Keychain: write failed: " + error);
  return false;
}

// Moves a keychain file that cannot be read to "<file>.unreadable" (or
// "<file>.unreadable-N" beside an earlier one), so it is kept, never written
// over, and no longer stands in the way of a new keychain.
bool setAsideUnreadable(const std::filesystem::path& file) {
  std::error_code ec;
  for (int n = 0;; ++n) {
    auto target = file;
    target += n == 0 ? std::string(".unreadable") : ".unreadable-" + std::to_string(n);
    const bool taken = std::filesystem::exists(target, ec);
    if (!ec && taken) continue;
    if (!ec) std::filesystem::rename(file, target, ec);
    if (ec) {
      Console::line("Keychain: cannot set " + file.string() + " aside: " + ec.message());
      return false;
    }
    Console::line("Keychain: set the unreadable file aside as " + target.string());
    return true;
  }
}

// The contents to change. A file that cannot be read counts as an empty
// keychain: were it kept in place, a new install id would be made at every
// launch and the minimum-version lock could never be set.
std::optional<Dictionary> contentsToChange(const std::filesystem::path& file) {
  if (auto contents = readKeychain(file)) return contents;
  if (!setAsideUnreadable(file)) return std::nullopt;
  return Dictionary{};
}

}  // namespace

FileKeychain::FileKeychain(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::optional<std::string> FileKeychain::load(const std::string& key) const {
  const auto contents = readKeychain(file());
  if (!contents) return std::nullopt;
  const auto it = contents->find(key);
  if (it == contents->end() || !it->second.string()) return std::nullopt;
  return *it->second.string();
}

bool FileKeychain::save(const std::string& key, const std::string& value) {
  auto contents = contentsToChange(file());
  if (!contents) return false;
  contents->insert_or_assign(key, Value(value));
  return writeKeychain(file(), *contents);
}

bool FileKeychain::remove(const std::string& key) {
  auto contents = contentsToChange(file());
  if (!contents) return false;
  return contents->erase(key) == 0 || writeKeychain(file(), *contents);
}

}  // namespace kelvray::platform
