#include "model/world/FootyPerson.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "model/world/CareerLink.h"
#include "model/world/GridLookup.h"
#include "model/world/Team.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

// A fixed-point number with "." whatever the process locale; std::to_chars
// rounds exactly as "%.Nf" does in the C locale.
std::string fixedText(float value, int decimals) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

// His reputation cut to a whole number. A save read from disk can hold any
// float below the cap, and a float past int's range has no defined cut, so
// those stop at int's ends (and a non-number counts as 0).
int wholeReputation(float reputation) {
  if (std::isnan(reputation)) return 0;
  if (reputation <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (reputation >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(reputation);
}

// "%d %@" of a count and its unit's text.
std::string durationText(int count, const char* unitKey) {
  return std::to_string(count) + " " + LanguageHelper::get(unitKey);
}

}  // namespace

void FootyPerson::setReputation(float reputation) { reputation_ = reputation > 99 ? 99 : reputation; }

void FootyPerson::addSuspendMatches(int n) {
  suspendMatches_ += n;
  if (suspendMatches_ <= 0) suspendMatches_ = 0;
}

void FootyPerson::addInjuryWeeks(int n) {
  injuryWeeks_ += n;
  if (injuryWeeks_ <= 0) injuryWeeks_ = 0;
}

std::string FootyPerson::getSuspensionDuration() const {
  return isSuspended() ? durationText(suspendMatches_, "Misc_Matches") : LanguageHelper::get("Misc_None");
}

std::string FootyPerson::getInjuryDuration() const {
  return isInjured() ? durationText(injuryWeeks_, "Misc_Weeks") : LanguageHelper::get("Misc_None");
}

bool FootyPerson::isInterestInUserTeam() const {
  if (role_ > kRoleMG) return false;
  // The per-position interest upgrades run manager, GK, DL ... AT.
  const int upgradeType = role_ == kRoleMG ? 0 : static_cast<int>(role_) + 1;
  return reputation_ <= static_cast<float>(CareerLink::current().upgradeValueAsInt(upgradeType));
}

float FootyPerson::effectiveReputation(int reputation) const {
  const float club = team_ ? team_->getReputation() : 0.0f;
  return (9.0f * static_cast<float>(reputation) + club) / 10.0f;
}

bool FootyPerson::isWithUserTeam() const {
  return team_ != nullptr && team_->uuid() == CareerLink::current().userTeamUuid();
}

std::int64_t FootyPerson::getValuation() const { return getValuationForRep(wholeReputation(reputation_)); }

std::int64_t FootyPerson::getValuationForRep(int reputation) const {
  const double effective = effectiveReputation(reputation);
  const GridLookupManager& curves = GridLookupManager::sharedInstance();
  // The curves give single-precision values, but the manager's sixth and the
  // defender's 95% are taken in double: a float product can land one money
  // step higher (a DC of 31 at a club of 25.5352745 is 70,000, not 71,000).
  double value;
  if (role_ == kRoleGK) {
    value = curves.lookupGrid(kGridGKValuation, effective);
  } else if (role_ == kRoleMG) {
    value = curves.lookupGrid(kGridOutfieldValuation, effective) / 6.0;
  } else if (isDefender()) {
    value = curves.lookupGrid(kGridOutfieldValuation, effective) * 0.95;
  } else {
    value = curves.lookupGrid(kGridOutfieldValuation, effective);
  }
  std::int64_t valuation = Helper::roundLongLongMoney(static_cast<std::int64_t>(value));
  // The user's own people come cheaper to him.
  if (isWithUserTeam())
    valuation = Helper::roundLongLongMoney(static_cast<std::int64_t>(static_cast<float>(valuation) * 0.9f));
  return valuation;
}

std::int64_t FootyPerson::getWage() const { return getWageForRep(wholeReputation(reputation_)); }

std::int64_t FootyPerson::getWageForRep(int reputation) const {
  float value = static_cast<float>(
      GridLookupManager::sharedInstance().lookupGrid(kGridPlayerWage, effectiveReputation(reputation)));
  if (role_ == kRoleMG) value *= 0.25f;
  return Helper::roundLongLongMoney(static_cast<std::int64_t>(value));
}

void FootyPerson::weeklyProcessing() {
  if (isInjured()) addInjuryWeeks(-1);
}

void FootyPerson::newSeason() { clearYellows(); }

void FootyPerson::appendClassString(std::string& out) const {
  out.append(fixedText(reputation_, 1)).append(1, '|');
  appendIntField(out, static_cast<int>(role_));
  appendCountField(out, injuryWeeks_);
  appendCountField(out, suspendMatches_);
  Person::appendClassString(out);
}

bool FootyPerson::fromClassString(std::string_view text) {
  std::string_view own;
  std::string_view rest;
  if (!splitAfterFields(text, 4, own, rest)) return false;
  const auto fields = splitFields(own);
  // Held as setting it holds it: a hand-edited or damaged save could
  // otherwise value a player far beyond what the money curves can take.
  setReputation(Helper::textToFloat(fields[0]));
  role_ = static_cast<FootyRole>(static_cast<std::uint32_t>(Helper::textToInt(fields[1])));
  injuryWeeks_ = Helper::textToInt(fields[2]);
  suspendMatches_ = Helper::textToInt(fields[3]);
  yellowCards_ = 0;
  return Person::fromClassString(rest);
}

void FootyPerson::debug() const {
  Person::debug();
  const std::string dashes(18, '-');
  platform::Console::line(dashes);
  platform::Console::line("_reputation:            " + fixedText(reputation_, 6));
  platform::Console::line("_role:                  " +
                          Helper::positionToString(static_cast<int>(role_)).value_or(std::string()));
  platform::Console::linef("_injuryWeeks:           %d", injuryWeeks_);
  platform::Console::linef("_suspendMatches:        %d", suspendMatches_);
  platform::Console::linef("_yellowCards:           %d", yellowCards_);
  platform::Console::line(dashes);
}

}  // namespace kelvray
