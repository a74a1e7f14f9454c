#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/StyledText.h"
#include "model/world/FixtureEntry.h"

namespace kelvray {
class GameFactory;

// What the weekly hub shows and what its presses lead to, worked out from
// the career without a window: the next-match button, the three badges,
// the finance button and its press, the league caption, the upgrade tab to
// open and the review prompt's text. The hub screen draws what this says.
class HubModel {
 public:
  // ---- Next match ----
  struct NextMatchButton {
    std::string captionKey;
    // The opponent's badge, or a picture of the game's.
    std::string image;
    bool counterVisible = false;
    // "week/weeks", both 1-based.
    std::string counter;
  };
  static constexpr const char* kSeasonOverImage = "ColourFinish3";
  // A week of the season in which the user's club has no match to play.
  static constexpr const char* kNoMatchImage = "NextArrow";

  // `userFixture` is the user's unplayed fixture of the week (null when
  // none), `opponentLogo` its opponent's badge; `lastWeekNo` is the week of
  // the season's last fixture and `weekOfYearNo` the calendar's, both
  // 0-based. Past the last week the season is over: "Next Season", no
  // counter. A week of the season without a match for the user still counts.
  static NextMatchButton nextMatchButton(const FixtureEntry* userFixture, const std::string& opponentLogo,
                                         int lastWeekNo, int weekOfYearNo);
  static NextMatchButton nextMatchButton(GameFactory& career, const FixtureList& weeklyFixtures);

  // ---- Badges ----
  // Hidden for nothing (none is returned), the count up to 9, "+9" above.
  static std::optional<std::string> badgeText(int count);

  // ---- Finance ----
  enum class FinanceMode {
    Vault,      // money waits in the vault
    CashBonus,  // the cash-bonus game is due
    Balance,    // the club's balance and the weeks to the next bonus
  };
  struct FinanceButton {
    FinanceMode mode = FinanceMode::Balance;
    std::string image;
    std::string caption;
    // Shown highlighted and pulsing, to be pressed.
    bool calling = false;
    bool cashBonusVisible = false;
    // "weeks left / interval".
    std::string cashBonusText;
  };
  static FinanceButton financeButton(std::int32_t vaultMoney, bool cashBonusDue, std::int64_t balance,
                                     std::int32_t cashBonusWeeks, std::int32_t cashBonusInterval);
  // Looking at the vault turns the time away into money it then holds.
  static FinanceButton financeButton(GameFactory& career);

  enum class FinancePress { CollectVault, CashBonusGame, FinanceScreen };
  // The vault first, then the cash bonus, then the finance screen.
  static FinancePress financePress(std::int32_t vaultMoney, bool cashBonusDue);

  // ---- League ----
  // "League (3rd)" for the 0-based position: all of it dim at 14, the word
  // "League" brighter at 17. Without a position (a club in no league) the
  // word alone.
  static StyledText leagueCaption(int leaguePosition);
  static constexpr std::uint32_t kLeagueCaptionColour = 0xFFFFFFB6;
  static constexpr std::uint32_t kLeagueWordColour = 0xFFFFFFE6;
  static constexpr int kLeagueCaptionSize = 14;
  static constexpr int kLeagueWordSize = 17;
  // The user's club's 0-based place in its league; -1 without one.
  static int userLeaguePosition(GameFactory& career);

  // ---- Upgrades ----
  // The screen of the tab last chosen: 1 transfers out, 2 stadium,
  // 3 finance, 4 football, 5 performance, anything else transfers in.
  static const char* upgradeScreenForTab(int tab);

  // ---- Review prompt ----
  static constexpr const char* kReviewImage = "RateGame";
  // Offers the reward's amount while the reward switch is on.
  static std::string reviewText(bool rewardOn);

  // ---- Layout ----
  // The title's trailing space: room for the logo-package button when it
  // is offered.
  static int titleTrailing(bool logoImportOffered) { return logoImportOffered ? 126 : 2; }
};

}  // namespace kelvray
