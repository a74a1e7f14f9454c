/*
 * Decides whether a help panel appears and with what text. `request` asks `GameOptions` whether
 * the key was already shown, records it if not, and then searches `helpTable` for the text key to
 * translate. Later requests for a recorded key get the default decision, which shows nothing.
 */
#include "rules/common/HelpPanels.h"

#include "foundation/GameOptions.h"
#include "foundation/LanguageHelper.h"
#include "platform/Console.h"

namespace kelvray {

std::vector<std::pair<std::string, std::string>> HelpPanels::helpTable() {
  return {
      {"HELP_POPUP_FINANCE", "Help_Finance"},
      {"HELP_POPUP_ACHIEVEMENTS", "Help_Achievements"},
      {"HELP_POPUP_GAME_SHOP", "Help_GameShop"},
      {"HELP_POPUP_GC_LEADERBOARD", "Help_GcLeaderboard"},
      {"HELP_POPUP_LEAGUES", "Help_Leagues"},
      {"HELP_POPUP_PLAYER_SEARCH", "Help_PlayerSearch"},
      {"HELP_POPUP_LEAGUE_FINANCES", "Help_LeagueFinanced"},
      {"HELP_POPUP_UPGRADE_TRANSFER_IN", "Help_UpgradeTransfersIn"},
      {"HELP_POPUP_UPGRADE_TRANSFER_OUT", "Help_UpgradeTransfersOut"},
      {"HELP_POPUP_USER_TEAM", "Help_UserTeam"},
      {"HELP_POPUP_UPGRADE_STADIUM", "Help_UpgradeStadium"},
      {"HELP_POPUP_CREATE_EXISTING", "Help_CreateExisting"},
      {"HELP_POPUP_UPGRADE_FINANCE", "Help_UpgradeFinance"},
      {"HELP_POPUP_UPGRADE_FOOTY", "Help_UpgradeFooty"},
      {"HELP_POPUP_UPGRADE_PERFORMANCE", "Help_UpgradePerformance"},
      {"HELP_POPUP_MATCH_SUMMARY", "Help_MatchSummary"},
      {"HELP_POPUP_SEASON_SUMMARY", "Help_SeasonSummary"},
  };
}

HelpPanels::Decision HelpPanels::request(const std::string& helpKey) {
  if (GameOptions::hasShowHelp(helpKey)) return {};
  GameOptions::shownHelp(helpKey);
  Decision decision{true, {}};
  // A linear search that stops at the first match, so if a key were listed twice the earlier entry
  // would win.
  for (const auto& [key, textKey] : helpTable()) {
    if (key != helpKey) continue;
    decision.text = LanguageHelper::get(textKey);
    break;
  }
  // Only logged: `show` stays true, and the key has already been recorded as shown.
  if (decision.text.empty()) platform::Console::line("Unknown Help:" + helpKey);
  return decision;
}

}  // namespace kelvray
