// A commentary file of the bundle, read as the scenario factory reads it,
// and each scenario turned into the lines of a live match.
#include "FuzzSupport.h"
#include "match/CommentaryChunk.h"
#include "match/RTMatchScenarioFactory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kelvray::RTMatchScenarioFactory;
  kelvray::fuzz::setUpOnce();
  static const auto file = kelvray::fuzz::scratch() / "bundle" / "ENG_Goal_A.txt";
  kelvray::fuzz::writeFile(file, kelvray::fuzz::asText(data, size));
  std::vector<std::string> entries;
  try {
    entries = RTMatchScenarioFactory::readFileEntries("ENG_Goal_A");
  } catch (const kelvray::fuzz::FatalEnd&) {
    return 0;  // an empty file ends the game before a match, as it should
  }
  std::string previous;
  for (const std::string& line : entries) {
    const std::string miss = RTMatchScenarioFactory::convertToMiss(line, previous);
    (void)RTMatchScenarioFactory::getAssistPosition(line);
    for (const auto& chunk : kelvray::CommentaryChunk::split(miss)) {
      (void)RTMatchScenarioFactory::replaceMarkers(chunk.text, "Player One", "Player Two", "Club A", "Club B",
                                                   "Keeper", "<D1>", std::nullopt, "Mid <M2>", "M2", "A");
    }
    previous = line;
  }
  return 0;
}
