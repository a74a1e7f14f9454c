// The keyed archive of a saved career, one component per input: a save comes
// back from disk (or from an imported property list) and must be refused
// cleanly when damaged, never crash the loader. The first byte picks the
// component, the rest is the archive.
#include "FuzzSupport.h"
#include "model/world/GameData.h"
#include "model/career/GameFactory.h"
#include "model/career/UserAchievements.h"
#include "model/career/UserFinance.h"
#include "model/career/UserMessages.h"
#include "model/career/UserPlayer.h"
#include "model/career/UserSeason.h"
#include "model/career/UserSettings.h"
#include "model/career/UserStats.h"
#include "model/career/UserUpgrades.h"
#include "model/career/UserVault.h"
#include "platform/KeyedArchive.h"

namespace {

using kelvray::platform::Bytes;

template <class T>
void unarchive(const Bytes& bytes) {
  static const auto allowed = kelvray::GameFactory::getSecureClasses();
  std::string error;
  auto object = kelvray::platform::unarchiveObject<T>(bytes, allowed, &error);
  if (!object) return;
  // What was read must save and read back: the next save writes it.
  const Bytes saved = kelvray::platform::KeyedArchiver::archivedData(*object);
  if (!kelvray::platform::unarchiveObject<T>(saved, allowed, &error)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelvray;
  fuzz::setUpOnce();
  if (size == 0) return 0;
  const Bytes bytes(data + 1, data + size);
  try {
    switch (data[0] % 10) {
      case 0: unarchive<GameData>(bytes); break;
      case 1: unarchive<UserSeason>(bytes); break;
      case 2: unarchive<UserMessages>(bytes); break;
      case 3: unarchive<UserPlayer>(bytes); break;
      case 4: unarchive<UserStats>(bytes); break;
      case 5: unarchive<UserFinance>(bytes); break;
      case 6: unarchive<UserAchievements>(bytes); break;
      case 7: unarchive<UserSettings>(bytes); break;
      case 8: unarchive<UserUpgrades>(bytes); break;
      default: unarchive<UserVault>(bytes); break;
    }
  } catch (const fuzz::FatalEnd&) {
  }
  return 0;
}
