#pragma once

#include <memory>
#include <string>

#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "model/world/FootyRole.h"

namespace kelvray {

// Makes new people with names of a nationality. They are not numbered
// (uuid -1) and not added to the world; the caller decides where they go.
class PeopleBuilder {
 public:
  // Reputation above 99 is held at 99.
  static std::unique_ptr<FootyPlayer> generatePlayer(const std::string& countryCode, int age, float reputation,
                                                     FootyRole role);
  // Aged 40 to 64.
  static std::unique_ptr<FootyManager> generateManager(const std::string& countryCode, float reputation);
  // The given code with chance clubPercent (a fraction), else a
  // football-weighted nationality.
  static std::string getWeightedNationality(const std::string& countryCode, float clubPercent);
};

}  // namespace kelvray
