#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "model/world/NameBuilder.h"

namespace kelvray::testing {

// A one-name list of each kind for every country that has lists, in the
// bundle under `root`: "<CODE>First" and "<CODE>Sur". The name cache is
// dropped, so the next name drawn comes from these.
inline void writeNameLists(const std::filesystem::path& root) {
  const auto names = root / "bundle" / "names";
  std::filesystem::create_directories(names);
  for (const std::string& code : NameBuilder::getSupportedCountries()) {
    std::ofstream(names / (code + "_FirstnamesMale.txt")) << code << "First\n";
    std::ofstream(names / (code + "_Surnames.txt")) << code << "Sur\n";
  }
  NameBuilder::closeHandler();
}

}  // namespace kelvray::testing
