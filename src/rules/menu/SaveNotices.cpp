/*
 * Chooses the texts about trouble with the saved career from two things the defaults store knows
 * under the career's key: a write problem and a fallback record. The write problem is asked for
 * afresh at each call, so its notices end when it does. The fallback record stays until it is
 * forgotten, and usedBackup decides who tells it: atStart and seenAtStart when no backup was used,
 * afterContinue when one was.
 */
#include "rules/menu/SaveNotices.h"

#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "platform/Platform.h"

namespace kelvray {
namespace {

using platform::DefaultsStore;
using platform::Platform;

// The saved career's store file is the one holding this key.
const std::string kCareerKey = "PERSIST_USER_PLAYER_SAVE";

std::string folder() { return Platform::paths().preferencesFolder().string(); }

std::string unreadable() {
  return LanguageHelper::get("Save_Unreadable", {folder(), LanguageHelper::get("MainMenu_ContinueGame")});
}

std::optional<std::string> writeProblemText() {
  switch (Platform::defaults().writeProblem(kCareerKey)) {
    case DefaultsStore::WriteProblem::None:
      return std::nullopt;
    case DefaultsStore::WriteProblem::Unreadable:
      return unreadable();
    case DefaultsStore::WriteProblem::NoRoom: {
      // Whole megabytes, rounded up: "about" that much is asked for.
      const auto megabytes = (Platform::defaults().roomNeeded(kCareerKey) + (1u << 20) - 1) >> 20;
      // The rounding turns 2,500,000 bytes into 3 megabytes, where the shift alone would give 2.
      return LanguageHelper::get("Save_NoRoom", {folder(), std::to_string(megabytes)});
    }
    // These two leave the switch for the general text below, which names only the folder.
    case DefaultsStore::WriteProblem::OtherCopy:
    case DefaultsStore::WriteProblem::ReadOnly:
      break;
  }
  return LanguageHelper::get("Save_Unwritable", {folder()});
}

}  // namespace

std::vector<SaveNotices::StartNotice> SaveNotices::atStart() {
  std::vector<StartNotice> notices;
  if (auto problem = writeProblemText()) notices.push_back({std::move(*problem)});
  // Checked apart from the write problem, so both notices can appear together, the write problem
  // first.
  if (const auto fallback = Platform::defaults().fallback(kCareerKey); fallback && !fallback->usedBackup)
    notices.push_back({LanguageHelper::get("Save_Lost", {fallback->keptAs.string()}), true});
  return notices;
}

// Tests the same condition as atStart, so the press drops only the record behind that notice and
// leaves a rollback's record for afterContinue.
void SaveNotices::seenAtStart() {
  // A rollback is told at Continue, not here.
  if (const auto fallback = Platform::defaults().fallback(kCareerKey); fallback && !fallback->usedBackup)
    Platform::defaults().forgetFallback(kCareerKey);
}

bool SaveNotices::isContinueOffered() {
  // The second test keeps the button there for a career that cannot be read; continueRefusal then
  // gives the reason.
  return GameFactory::isLoadAvailable() ||
         Platform::defaults().writeProblem(kCareerKey) == DefaultsStore::WriteProblem::Unreadable;
}

std::optional<std::string> SaveNotices::continueRefusal() {
  if (Platform::defaults().writeProblem(kCareerKey) != DefaultsStore::WriteProblem::Unreadable) return std::nullopt;
  return unreadable();
}

std::optional<std::string> SaveNotices::afterContinue() {
  const auto fallback = Platform::defaults().fallback(kCareerKey);
  if (!fallback || !fallback->usedBackup) return std::nullopt;
  // Forgotten on the first telling, so a second call returns nothing.
  Platform::defaults().forgetFallback(kCareerKey);
  // The date comes from the career in memory, so this must run after Continue has loaded it.
  const std::string loaded = GameFactory::sharedInstance().userSeason().getDateString();
  if (fallback->keptAs.empty()) return LanguageHelper::get("Save_RolledBackMissing", {loaded});
  return LanguageHelper::get("Save_RolledBack", {loaded, fallback->keptAs.string()});
}

std::optional<std::string> SaveNotices::newCareerRefusal() {
  auto problem = writeProblemText();
  if (!problem) return std::nullopt;
  return LanguageHelper::get("MainMenu_NewGameNoSave") + "\n\n" + *problem;
}

}  // namespace kelvray
