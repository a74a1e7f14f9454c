#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kelvray {

// A football person's position, 0 to 7, or 8 for a manager. Kept an open
// unsigned enumeration: a saved text may hold any number, and code that
// meets a value above 8 must treat it as no known position.
enum FootyRole : std::uint32_t {
  kRoleGK = 0,
  kRoleDL = 1,
  kRoleDC = 2,
  kRoleDR = 3,
  kRoleML = 4,
  kRoleMC = 5,
  kRoleMR = 6,
  kRoleAT = 7,
  kRoleMG = 8,
};

// The two-letter codes the world data uses, by role value.
inline constexpr std::array<std::string_view, 9> kFootyRoleCodes = {"GK", "DL", "DC", "DR", "ML",
                                                                    "MC", "MR", "AT", "MG"};

// Exact, case-sensitive match of a data file's code; anything else is a
// goalkeeper, as the data files have always been read.
inline FootyRole roleEnumFromString(std::string_view code) {
  for (std::size_t i = 0; i < kFootyRoleCodes.size(); ++i)
    if (kFootyRoleCodes[i] == code) return static_cast<FootyRole>(i);
  return kRoleGK;
}

}  // namespace kelvray
