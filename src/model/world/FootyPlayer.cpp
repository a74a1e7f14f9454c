/*
 * Keeps a footballer's season counters, moves him between clubs, and puts his counters in front of
 * the FootyPerson part of his saved text.
 */
#include "model/world/FootyPlayer.h"

#include "foundation/Helper.h"
#include "model/world/Team.h"
#include "platform/Console.h"

namespace kelvray {

void FootyPlayer::clearStats() {
  statAppsClub_ = 0;
  statGoalsSuperLeague_ = 0;
  statAssistsSuperLeague_ = 0;
}

void FootyPlayer::newSeason() {
  FootyPerson::newSeason();
  clearStats();
}

void FootyPlayer::transferPlayer(Team* club) {
  // Leaving comes first. With no new club this is the only call made, so it is what takes his club
  // away; run after addPlayer it could undo the move.
  if (Team* current = team()) current->removePlayer(*this);
  if (club) club->addPlayer(*this);
}

void FootyPlayer::appendClassString(std::string& out) const {
  // The order here must match the indices read in fromClassString, and these three fields must
  // stay ahead of the base class's.
  appendCountField(out, statAppsClub_);
  appendCountField(out, statGoalsSuperLeague_);
  appendCountField(out, statAssistsSuperLeague_);
  FootyPerson::appendClassString(out);
}

bool FootyPlayer::fromClassString(std::string_view text) {
  std::string_view own;
  std::string_view rest;
  // Exactly three fields are split off, and the remainder goes to FootyPerson untouched.
  if (!splitAfterFields(text, 3, own, rest)) return false;
  const auto fields = splitFields(own);
  statAppsClub_ = static_cast<std::int16_t>(Helper::textToInt(fields[0]));
  statGoalsSuperLeague_ = static_cast<std::int16_t>(Helper::textToInt(fields[1]));
  statAssistsSuperLeague_ = static_cast<std::int16_t>(Helper::textToInt(fields[2]));
  return FootyPerson::fromClassString(rest);
}

void FootyPlayer::debug() const {
  FootyPerson::debug();
  const std::string dashes(18, '-');
  platform::Console::line(dashes);
  platform::Console::linef("apps club               %d", statAppsClub_);
  platform::Console::linef("goal League             %d", statGoalsSuperLeague_);
  platform::Console::linef("Assist League           %d", statAssistsSuperLeague_);
  platform::Console::line(dashes);
}

}  // namespace kelvray
