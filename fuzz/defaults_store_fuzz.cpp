// The defaults store's file as a damaged or foreign disk hands it back. The
// first byte picks how the rest is laid down: as the whole file, or as the
// body of a container with a correct checksum (so the decoder behind the
// checksum is reached), for the options file or its last good copy.
#include <zlib.h>

#include "FuzzSupport.h"
#include "platform/DefaultsStore.h"

namespace {

std::string sealed(std::string_view body) {
  std::string file = "KVS1";
  file.append(body);
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, reinterpret_cast<const Bytef*>(file.data()), static_cast<uInt>(file.size()));
  for (int i = 0; i < 4; ++i) file.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelvray;
  fuzz::setUpOnce();
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  const std::string_view rest = fuzz::asText(data + 1, size - 1);
  const auto folder = fuzz::scratch() / "prefs";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder);
  const std::string contents = (mode & 1) ? sealed(rest) : std::string(rest);
  const auto file = folder / ((mode & 2) ? "kelvray.career" : "kelvray.options");
  fuzz::writeFile((mode & 4) ? std::filesystem::path(file.string() + ".bak") : file, contents);

  platform::FileDefaultsStore store(folder);
  (void)store.dictionaryRepresentation();
  (void)store.object("GameOptions.Language");
  (void)store.integerForKey("PERSIST_USER_PLAYER_SAVE");
  // A write after a damaged read must still land and read back.
  if (!store.set("FuzzKey", platform::Value(std::int64_t{7}))) __builtin_trap();
  if (store.integerForKey("FuzzKey") != 7) __builtin_trap();
  return 0;
}
