/*
 * Turns a formation number into sixteen translated labels and a label back into a role. Both
 * directions use one key table indexed by role number, so its order must follow the role values.
 */
#include "match/RTSelectionHelper.h"

#include <array>
#include <cstddef>

#include "foundation/LanguageHelper.h"

namespace kelvray {
namespace {

// The label keys in role order, 0 GK to 7 AT.
constexpr std::array<const char*, 8> kLabelKeys = {"Misc_PlrPosSmlGK", "Misc_PlrPosSmlDL", "Misc_PlrPosSmlDC",
                                                   "Misc_PlrPosSmlDR", "Misc_PlrPosSmlML", "Misc_PlrPosSmlMC",
                                                   "Misc_PlrPosSmlMR", "Misc_PlrPosSmlAT"};

using Shape = std::array<FootyRole, 11>;
constexpr Shape k442 = {kRoleGK, kRoleDL, kRoleDC, kRoleDC, kRoleDR, kRoleML,
                        kRoleMC, kRoleMC, kRoleMR, kRoleAT, kRoleAT};
constexpr Shape k433 = {kRoleGK, kRoleDL, kRoleDC, kRoleDC, kRoleDR, kRoleMC,
                        kRoleMC, kRoleMC, kRoleAT, kRoleAT, kRoleAT};
constexpr Shape k532 = {kRoleGK, kRoleDL, kRoleDC, kRoleDC, kRoleDC, kRoleDR,
                        kRoleMC, kRoleMC, kRoleMC, kRoleAT, kRoleAT};

}  // namespace

std::optional<std::vector<std::string>> RTSelectionHelper::getFormationPositons(unsigned formation) {
  static constexpr std::array<const Shape*, 3> kShapes = {&k442, &k433, &k532};
  // Being unsigned, a negative number passed in becomes a huge one and is refused here too.
  if (formation >= kShapes.size()) return std::nullopt;
  std::vector<std::string> labels;
  // Eleven pitch slots plus five on the bench.
  labels.reserve(16);
  for (const FootyRole role : *kShapes[formation]) labels.push_back(LanguageHelper::get(kLabelKeys[role]));
  const std::string sub = LanguageHelper::get("Misc_PlrPosSmlSub");
  for (int bench = 1; bench <= 5; ++bench) labels.push_back(sub + std::to_string(bench));
  return labels;
}

FootyRole RTSelectionHelper::toFootyRole(const std::string& label) {
  for (std::size_t role = 0; role < kLabelKeys.size(); ++role) {
    // The text is looked up afresh, so a label made before a language change may no longer match.
    // If two roles share a text, the lower-numbered one is returned.
    if (LanguageHelper::get(kLabelKeys[role]) == label) return static_cast<FootyRole>(role);
  }
  return kRoleMG;
}

}  // namespace kelvray
