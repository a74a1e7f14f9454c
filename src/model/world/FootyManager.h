#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/world/FootyPerson.h"

namespace kelvray {

// A manager, with this season's won, drawn and lost matches.
class FootyManager : public FootyPerson {
 public:
  FootyManager() { setFootyRole(kRoleMG); }

  void clearStats();
  void weeklyProcessing() override { FootyPerson::weeklyProcessing(); }
  // Cards and this season's record start afresh.
  void newSeason() override;

  int getMatchesManaged() const { return statMatchWon_ + statMatchDrawn_ + statMatchLost_; }
  // Fractions from 0 to 1; 0 before his first match.
  float getWinPercent() const;
  float getDrawPercent() const;
  bool isRetired() const { return false; }

  // Swaps managers: the given club takes this one, and his old club takes
  // the given club's previous manager.
  void transferManager(Team* club);

  std::int16_t statMatchWon() const { return statMatchWon_; }
  void setStatMatchWon(std::int16_t value) { statMatchWon_ = value; }
  std::int16_t statMatchDrawn() const { return statMatchDrawn_; }
  void setStatMatchDrawn(std::int16_t value) { statMatchDrawn_ = value; }
  std::int16_t statMatchLost() const { return statMatchLost_; }
  void setStatMatchLost(std::int16_t value) { statMatchLost_ = value; }

  // "won|drawn|lost|" then the football person's string; the record is
  // always written in digits, 0 included.
  bool fromClassString(std::string_view text) override;

  void debug() const override;
  std::string archiveClassName() const override { return "FootyManager"; }

 protected:
  void appendClassString(std::string& out) const override;

 private:
  std::int16_t statMatchWon_ = 0;
  std::int16_t statMatchDrawn_ = 0;
  std::int16_t statMatchLost_ = 0;
};

}  // namespace kelvray
