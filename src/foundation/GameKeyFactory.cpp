/*
 * Builds random identifiers and keeps two values in the platform keychain, one of them also held
 * in memory. A request for the identifier tries the memory copy, then the keychain, and only then
 * makes a new one. One mutex guards that whole sequence, so two threads asking first cannot each
 * make their own. The lockout flag has no memory copy and goes to the keychain on every call.
 */
#include "foundation/GameKeyFactory.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>

#include "foundation/Helper.h"
#include "platform/Console.h"
#include "platform/Platform.h"

namespace kelvray {
namespace {

using platform::Platform;

std::mutex& uuidMutex() {
  static std::mutex m;
  return m;
}

std::optional<std::string>& cachedUUID() {
  static std::optional<std::string> uuid;
  return uuid;
}

}  // namespace

std::string GameKeyFactory::makeUUID() {
  std::array<std::uint8_t, 16> bytes{};
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    const std::uint32_t word = Platform::random().next32();
    // High byte first: 0x11223344 fills 11, 22, 33, 44.
    for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(word >> (24 - 8 * k));
  }
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  // Keeps the low six bits, so 0xFF becomes 0xBF and this group starts with 8, 9, A or B.
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Dashes before these bytes give groups of 8-4-4-4-12 digits.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0F];
  }
  return text;
}

std::string GameKeyFactory::getGameUUID() {
  std::lock_guard lock(uuidMutex());
  if (cachedUUID()) return *cachedUUID();
  auto& keychain = Platform::keychain();
  std::optional<std::string> uuid = keychain.load(kGameUUID);
  if (!uuid || uuid->empty()) {
    const std::string made = makeUUID();
    if (!keychain.save(kGameUUID, made)) platform::Console::line("GameKeyFactory: the install id could not be stored");
    uuid = keychain.load(kGameUUID);
    // Nothing came back from the keychain, so the fresh identifier serves from memory.
    if (!uuid || uuid->empty()) uuid = made;
  }
  cachedUUID() = uuid;
  return *uuid;
}

void GameKeyFactory::setGameUUID(const std::string& uuid) {
  std::lock_guard lock(uuidMutex());
  Platform::keychain().save(kGameUUID, uuid);
  cachedUUID() = uuid;
}

void GameKeyFactory::forgetCachedUUID() {
  std::lock_guard lock(uuidMutex());
  cachedUUID().reset();
}

void GameKeyFactory::setMinSoftwareLockout(bool locked) {
  Platform::keychain().save(kSwMinLockout, locked ? "1" : "0");
}

bool GameKeyFactory::isMinSoftwareLockout() {
  auto& keychain = Platform::keychain();
  auto value = keychain.load(kSwMinLockout);
  if (!value) {
    keychain.save(kSwMinLockout, "0");
    value = keychain.load(kSwMinLockout);
  }
  // Text without leading digits reads as 0, hence not locked.
  return value && Helper::textToInt(*value) != 0;
}

}  // namespace kelvray
