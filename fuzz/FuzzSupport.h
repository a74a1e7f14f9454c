#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kelvray::fuzz {

// A reader gave up on its input the way it does on a corrupt bundle file:
// platform::fatal, which the game turns into a clean, logged end. Under the
// fuzzer that end is thrown instead, so the input counts as rejected rather
// than as a crash.
struct FatalEnd {};

// The least platform the readers need: the console silenced, fatal ends
// thrown as FatalEnd, a seeded random source, an in-memory defaults store and
// the documents, keychain and bundle folders inside a scratch folder of this
// process (under $KELVRAY_FUZZ_SCRATCH, else /dev/shm; removed at a normal
// exit). Safe to call on every input; it sets up once.
void setUpOnce();

// The scratch folder (documents root is <scratch>/home, bundle <scratch>/bundle).
const std::filesystem::path& scratch();

void writeFile(const std::filesystem::path& file, std::string_view bytes);

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace kelvray::fuzz
