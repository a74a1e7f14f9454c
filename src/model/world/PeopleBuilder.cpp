/*
 * Assembles new players and managers by drawing a name for the nationality and then setting age,
 * country, reputation and role. Choosing a weighted nationality is a separate step, whose result
 * callers can pass in as the country code.
 */
#include "model/world/PeopleBuilder.h"

#include "foundation/HelperMaths.h"
#include "model/world/CountryFactory.h"
#include "model/world/NameBuilder.h"

namespace kelvray {
namespace {

// First name and surname fall back separately, so for an unlisted code they may come from two
// different countries.
void nameFrom(Person& person, const std::string& countryCode) {
  NameBuilder& names = NameBuilder::sharedInstance();
  std::string firstName = names.getMaleFirstNameFromCountry(countryCode);
  person.setName(std::move(firstName), names.getSurnameFromCountry(countryCode));
}

}  // namespace

std::unique_ptr<FootyPlayer> PeopleBuilder::generatePlayer(const std::string& countryCode, int age, float reputation,
                                                           FootyRole role) {
  auto player = std::make_unique<FootyPlayer>();
  nameFrom(*player, countryCode);
  player->setAge(age);
  player->setCountryCode(countryCode);
  player->setReputation(reputation);
  player->setFootyRole(role);
  return player;
}

std::unique_ptr<FootyManager> PeopleBuilder::generateManager(const std::string& countryCode, float reputation) {
  auto manager = std::make_unique<FootyManager>();
  nameFrom(*manager, countryCode);
  // The upper bound is exclusive, hence 64 as the oldest.
  manager->setAge(HelperMaths::randomInt(40, 65));
  manager->setCountryCode(countryCode);
  manager->setReputation(reputation);
  manager->setFootyRole(kRoleMG);
  return manager;
}

std::string PeopleBuilder::getWeightedNationality(const std::string& countryCode, float clubPercent) {
  // With 0.7 a draw of 0.4 keeps the given code and 0.8 doesn't; with 0 it is never kept by this
  // test.
  if (clubPercent > HelperMaths::randomFloat0to1()) return countryCode;
  const Country* country = CountryFactory::sharedInstance().getRandomCountryFootballBased();
  // Only an empty country table leaves nothing to pick.
  return country ? country->code() : countryCode;
}

}  // namespace kelvray
