#pragma once

#include <string>
#include <utility>

namespace kelvray {

// One nationality the game knows: its 3-letter code and English name. Made
// only by the country table.
class Country {
 public:
  Country(std::string code, std::string name) : name_(std::move(name)), code_(std::move(code)) {}

  const std::string& name() const { return name_; }
  const std::string& code() const { return code_; }

 private:
  std::string name_;
  std::string code_;
};

}  // namespace kelvray
