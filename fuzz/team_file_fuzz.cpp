// A team file of the world data: the club, its manager and its squad.
#include "FuzzSupport.h"
#include "model/world/TeamLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelvray;
  fuzz::setUpOnce();
  static const auto file = fuzz::scratch() / "team.txt";
  fuzz::writeFile(file, fuzz::asText(data, size));
  try {
    // Names disguised as they are read: the harder path over the names' bytes.
    TeamLoader team = TeamLoader::initFromDecFile("England/Teams/fuzz.txt", file, false);
    (void)team.valid();
  } catch (const fuzz::FatalEnd&) {
    // A short line is corrupt bundle data and ends the game, as it should.
  }
  return 0;
}
