#include "rules/menu/AboutRules.h"

#include "foundation/FileHelper.h"
#include "foundation/GameOptions.h"
#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "platform/Platform.h"

namespace kelvray {

std::string AboutRules::versionText(const std::string& installId, const std::string& buildVersion) {
  return installId + " - v" + buildVersion;
}

void AboutRules::resetGame() {
  GameOptions::resetAll();
  // Key by key rather than the whole store: the store also holds what must
  // survive a reset (the language, the gift code, a purchase still to be
  // delivered), and those are not ours to drop here.
  auto& store = platform::Platform::defaults();
  for (std::string_view key : GameFactory::kSaveKeys) store.remove(std::string(key));
  FileHelper::deleteItem(FileHelper::getGameDataFolder());
  LanguageHelper::setLanguage(GameOptions::getLanguage());
}

}  // namespace kelvray
