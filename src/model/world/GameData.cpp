#include "model/world/GameData.h"

#include "platform/Console.h"

namespace kelvray {

void GameData::encodeWithCoder(platform::KeyedArchiver&) const {}

void GameData::initWithCoder(const platform::KeyedUnarchiver&) {}

void GameData::refreshCachedData() {}

void GameData::debug() const { platform::Console::line("GameData"); }

}  // namespace kelvray
