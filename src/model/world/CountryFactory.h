#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/world/Country.h"

namespace kelvray {

// The process-wide table of the countries the game knows, in a fixed order,
// with lookups by code and by English name, flag images and random
// nationalities. Filled once at launch (preLoad). Main thread only.
//
// Country pointers handed out stay valid until the table is emptied or
// refilled, or the factory closed.
class CountryFactory {
 public:
  // Made on first use with an empty table.
  static CountryFactory& sharedInstance();
  static void closeFactory();

  void preLoad() { addCountries(); }
  // Empties the table, then adds the 212 countries.
  void addCountries();
  // A code already in the table keeps its place and takes the new name.
  void addCountry(const std::string& code, const std::string& name);
  void tidyUp();

  // nullptr when the code is not in the table.
  const Country* getCountry(std::string_view code) const;
  // The country whose English name is exactly this text; nullptr when none.
  const Country* getCountryByName(std::string_view name) const;

  // Where the bundle keeps a country's flag: "<bundle>/flags/<CODE>.svg".
  // A plain path; whether the image exists is the loader's matter.
  static std::filesystem::path getFlagForCountry(const std::string& code);

  // Uniformly from the whole table; nullptr for an empty table.
  const Country* getRandomCountry() const;
  // Four in ten from the nine big football nations, four in ten from the
  // next 34, the rest from anywhere.
  const Country* getRandomCountryFootballBased() const;

  static const std::vector<std::string>& getPrimaryFootyNationalities();
  static const std::vector<std::string>& getSecondaryFootyNationalities();

  // Every code, ordered by country name when asked, else in table order
  // (the nationality picker lists them by name).
  std::vector<std::string> getAllFlagsFilenames(bool sortedByName) const;

  // The countries in table order.
  std::vector<const Country*> countries() const;

  static constexpr const char* kFlagFolder = "flags";
  static constexpr const char* kFlagExtension = ".svg";

 private:
  const Country* pickFrom(const std::vector<std::string>& codes) const;

  std::vector<std::unique_ptr<Country>> table_;
  std::unordered_map<std::string, const Country*> byCode_;
};

}  // namespace kelvray
