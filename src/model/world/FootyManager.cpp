/*
 * Keeps a manager's season record, derives his win and draw shares from it, and writes and reads
 * it as the front part of his saved text. The rest of that text belongs to FootyPerson, so each
 * level must take off exactly the fields it wrote.
 */
#include "model/world/FootyManager.h"

#include "foundation/Helper.h"
#include "model/world/Team.h"
#include "platform/Console.h"

namespace kelvray {

void FootyManager::clearStats() {
  statMatchWon_ = 0;
  statMatchDrawn_ = 0;
  statMatchLost_ = 0;
}

void FootyManager::newSeason() {
  FootyPerson::newSeason();
  clearStats();
}

float FootyManager::getWinPercent() const {
  const int managed = getMatchesManaged();
  // Ten wins in 20 matches give 0.5. The test for zero avoids dividing 0 by 0, which would give a
  // non-number.
  return managed == 0 ? 0.0f : static_cast<float>(statMatchWon_) / static_cast<float>(managed);
}

float FootyManager::getDrawPercent() const {
  const int managed = getMatchesManaged();
  return managed == 0 ? 0.0f : static_cast<float>(statMatchDrawn_) / static_cast<float>(managed);
}

void FootyManager::transferManager(Team* club) {
  if (!club) return;
  // Both taken before anything moves: addManager re-points the club.
  Team* oldClub = team();
  const int previousUuid = club->managerUUID();
  FootyManager* previous = club->getManager();
  club->addManager(*this);
  // A manager who had no club leaves no place for the one he replaces, so nothing is handed back;
  // the same holds when he already runs the given club.
  if (!oldClub || oldClub == club || previous == this) return;
  if (!previous) {
    platform::Console::linef("Manager swap: no manager %d at %s to hand over", previousUuid, club->name().c_str());
    return;
  }
  oldClub->addManager(*previous);
}

void FootyManager::appendClassString(std::string& out) const {
  appendIntField(out, statMatchWon_);
  appendIntField(out, statMatchDrawn_);
  appendIntField(out, statMatchLost_);
  FootyPerson::appendClassString(out);
}

bool FootyManager::fromClassString(std::string_view text) {
  std::string_view own;
  std::string_view rest;
  // With too few fields nothing has been changed yet. If the base part fails later, the three
  // counters already hold the new values.
  if (!splitAfterFields(text, 3, own, rest)) return false;
  const auto fields = splitFields(own);
  statMatchWon_ = static_cast<std::int16_t>(Helper::textToInt(fields[0]));
  statMatchDrawn_ = static_cast<std::int16_t>(Helper::textToInt(fields[1]));
  statMatchLost_ = static_cast<std::int16_t>(Helper::textToInt(fields[2]));
  return FootyPerson::fromClassString(rest);
}

void FootyManager::debug() const {
  FootyPerson::debug();
  const std::string dashes(18, '-');
  platform::Console::line(dashes);
  platform::Console::linef("_statMatchWon:          %d", statMatchWon_);
  platform::Console::linef("_statMatchDrawn:        %d", statMatchDrawn_);
  platform::Console::linef("_statMatchLost:         %d", statMatchLost_);
  platform::Console::line(dashes);
}

}  // namespace kelvray
