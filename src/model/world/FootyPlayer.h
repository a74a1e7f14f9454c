#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/world/FootyPerson.h"

namespace kelvray {

// A footballer, with this season's appearances, league goals and assists.
class FootyPlayer : public FootyPerson {
 public:
  FootyPlayer() = default;

  void clearStats();
  void weeklyProcessing() override { FootyPerson::weeklyProcessing(); }
  // Cards and this season's counters start afresh.
  void newSeason() override;

  // Leaves his club (if any) and joins the given one, which he then points
  // at; with no club given he ends with none.
  void transferPlayer(Team* club);

  std::int16_t statAppsClub() const { return statAppsClub_; }
  void setStatAppsClub(std::int16_t value) { statAppsClub_ = value; }
  std::int16_t statGoalsSuperLeague() const { return statGoalsSuperLeague_; }
  void setStatGoalsSuperLeague(std::int16_t value) { statGoalsSuperLeague_ = value; }
  std::int16_t statAssistsSuperLeague() const { return statAssistsSuperLeague_; }
  void setStatAssistsSuperLeague(std::int16_t value) { statAssistsSuperLeague_ = value; }

  const FootyPlayer* asPlayer() const override { return this; }

  // "apps|goals|assists|" then the football person's string; a counter at 0
  // is an empty field.
  bool fromClassString(std::string_view text) override;

  void debug() const override;
  std::string archiveClassName() const override { return "FootyPlayer"; }

 protected:
  void appendClassString(std::string& out) const override;

 private:
  std::int16_t statAppsClub_ = 0;
  std::int16_t statGoalsSuperLeague_ = 0;
  std::int16_t statAssistsSuperLeague_ = 0;
};

}  // namespace kelvray
