/*
 * Describes the six upgrade screens as fixed data: texts, pictures, the upgrades in each row and
 * where purchases are booked. The table is built once, on the first call of UpgradeTabLayout::of,
 * and later calls hand out references into it. Because of() uses the tab's number as the index,
 * the table, the enum and kUpgradeTabCount have to change together.
 */
#include "rules/upgrades/UpgradeTabs.h"

#include "model/career/UserUpgrades.h"

namespace kelvray {
namespace {

namespace t = upgrade_type;
namespace f = finance_type;
namespace s = stat_type;

// Entries are filled by position, so their order must match the numbers of UpgradeTab and their
// values the field order of UpgradeTabLayout. Only the transfer tabs fill the right column; the
// empty braces elsewhere make twoColumns() false.
std::array<UpgradeTabLayout, kUpgradeTabCount> buildLayouts() {
  return {{
      {UpgradeTab::TransferIn, "UpgXferIn_Title", "HELP_POPUP_UPGRADE_TRANSFER_IN", "TransferIn",
       "btnUpgradeTransferIn", UserUpgrades::getPlayerInterestKeys(), UserUpgrades::getPlayerBuyKeys(),
       f::kTransferInUpgrades, s::kTransferInUpgrades},
      {UpgradeTab::TransferOut, "UpgXferOut_Title", "HELP_POPUP_UPGRADE_TRANSFER_OUT", "TransferOut",
       "btnUpgradeTransferOut", UserUpgrades::getPlayerXferListKeys(), UserUpgrades::getPlayerSellKeys(),
       f::kTransferOutUpgrades, s::kTransferOutUpgrades},
      // The highest attendance comes before the lowest, which it caps.
      {UpgradeTab::Stadium, "UpgStadium_Title", "HELP_POPUP_UPGRADE_STADIUM", "Stadium", "btnUpgradeStadium",
       {t::kSquadCapacity, t::kStadiumCapacity, t::kStadiumAttMax, t::kStadiumAttMin, t::kStadiumTicketPrice,
        t::kStadiumExecBoxAv, t::kStadiumExecBoxCost, t::kStadiumClubShop, t::kStadiumBar, t::kStadiumPitchSponsor},
       {}, f::kStadiumUpgrades, s::kStadiumUpgrades},
      {UpgradeTab::Finance, "UpgFinance_Title", "HELP_POPUP_UPGRADE_FINANCE", "ColourMoney", "btnUpgradeFinance",
       {t::kCashXferBudget, t::kCashShirtSponsor, t::kCashBonusMax, t::kCashBonusMin, t::kCashBonusTime,
        t::kCashBonusWeeks, t::kCashInterest, t::kCashVaultMax, t::kCashVaultSpeed},
       {}, f::kFinanceUpgrades, s::kFinanceUpgrades},
      {UpgradeTab::Football, "UpgFooty_Title", "HELP_POPUP_UPGRADE_FOOTY", "KickOff", "btnUpgradeFootball",
       {t::kMatchSpeed, t::kMatchAutoStart, t::kMatchAutoStartHalf, t::kMatchAutoEnd, t::kMatchTicketAway},
       {}, f::kFootballUpgrades, s::kFootballUpgrades},
      // The season's big bonuses follow the match bonuses, champions first.
      {UpgradeTab::Performance, "UpgPerform_Title", "HELP_POPUP_UPGRADE_PERFORMANCE", "TrophyBorder",
       "btnUpgradePerformance",
       {t::kPerformWinGame, t::kPerformDrawGame, t::kPerformLoseGame, t::kPerformGoalBonus,
        t::kPerformCleanSheetBonus, t::kPerformMOTM, t::kPerformChampionsBonus, t::kPerformPromoteBonus,
        t::kPerformRelegateBonus, t::kPerformTopHalfBonus, t::kPerformBottomHalfBonus, t::kPerformTVRightsBonus,
        t::kPerformMeritLeagueBonus},
       {}, f::kPerformanceUpgrades, s::kPerformanceUpgrades},
  }};
}

}  // namespace

// The index is not checked, so a remembered tab number must be within 0 to 5 before it is cast to
// UpgradeTab. The reference stays valid until the program ends.
const UpgradeTabLayout& UpgradeTabLayout::of(UpgradeTab tab) {
  static const std::array<UpgradeTabLayout, kUpgradeTabCount> layouts = buildLayouts();
  return layouts[static_cast<std::size_t>(tab)];
}

// A tab added to the enum must be listed here as well; with only the count raised, the spare place
// would be value 0, a second TransferIn.
const std::array<UpgradeTab, kUpgradeTabCount>& UpgradeTabLayout::all() {
  static constexpr std::array<UpgradeTab, kUpgradeTabCount> tabs = {
      UpgradeTab::TransferIn, UpgradeTab::TransferOut, UpgradeTab::Stadium,
      UpgradeTab::Finance,    UpgradeTab::Football,    UpgradeTab::Performance};
  return tabs;
}

}  // namespace kelvray
