#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/world/AbstractLeague.h"

namespace kelvray {

class Region;
class Team;

// The league the game plays: a league that knows its place in its region's
// pyramid (the league above and below), what it pays (season television
// money, merit money by final place), who goes up and down at the season
// turn and what the board expects of a club by its standing.
//
// The money is fixed once, from the league's reputation when the leagues are
// built, and saved with it: it never follows the reputation afterwards.
class SuperLeague : public AbstractLeague {
 public:
  using AbstractLeague::AbstractLeague;

  // The three amounts of a league whose clubs are worth v (the outfield
  // valuation at the league's reputation, whole).
  struct Finances {
    std::int32_t tvMoney = 0;
    std::int32_t meritUpper = 0;
    std::int32_t meritLower = 0;
  };
  static Finances financesForValuation(std::int32_t valuation);
  // The amounts of a league of that (mean club) reputation.
  static Finances financesForReputation(float reputation);

  // Fixes the money from the league's reputation now.
  void generateFinances();
  std::int32_t generateTVMoney() const;
  std::int32_t generateMeritUpperMoney() const;
  static std::int32_t generateMeritLowerMoney(std::int32_t upper) { return upper / 10; }
  // Sets the money directly (a league built by hand).
  void setFinances(const Finances& finances);

  std::int32_t getTVMoney() const { return tvMoney_; }
  std::int32_t meritUpper() const { return meritUpper_; }
  std::int32_t meritLower() const { return meritLower_; }
  // Merit for a 0-based final place, sliding from the upper amount at place
  // 0 towards the lower one; a place below 0 (not in the table) earns the
  // upper amount.
  std::int32_t getMeritMoneyForPosition(int position) const;
  std::int32_t getMeritMoneyForTeam(const Team& club) const;

  // The neighbours in the region; nullptr at the top (bottom) or outside any
  // region.
  SuperLeague* getPromoteLeague() const;
  SuperLeague* getReleagteLeague() const;
  bool isTopLeague() const { return getPromoteLeague() == nullptr; }
  bool isBottomLeague() const { return getReleagteLeague() == nullptr; }

  // The clubs in the promotion (relegation) rows of the current table, in
  // table order; none where there are no such rows.
  std::vector<Team*> getPromotionTeams() const { return getTopXTeams(highlightTopRows()); }
  std::vector<Team*> getRelegationTeams() const { return getBottomXTeams(highlightBottomRows()); }

  // The season turn for this league, from its final-table snapshot: a title
  // for the user's club counts, then the promotion clubs go up and the
  // relegation clubs go down, each in table order.
  void performPromotionsAndRelegations(const Team* champion, const std::vector<Team*>& promotions,
                                       const std::vector<Team*>& relegations);
  // Moves the club from this league onto the end of the target's list; a
  // missing target leaves it where it is.
  void promoteTeam(Team& club, SuperLeague* target);
  void relegateTeam(Team& club, SuperLeague* target);

  // The text key of what the board expects of a club whose 0-based expected
  // place is the given one.
  const char* getExpectationStringForPos(int position) const;

  // The region holding this league; it sets itself when it takes the league.
  Region* region() const { return region_; }
  void setRegion(Region* region) { region_ = region; }

  std::string archiveClassName() const override { return "SuperLeague"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;

 private:
  // False when there is no target.
  bool moveTeam(Team& club, SuperLeague* target);

  std::int32_t tvMoney_ = 0;
  std::int32_t meritUpper_ = 0;
  std::int32_t meritLower_ = 0;
  Region* region_ = nullptr;
};

}  // namespace kelvray
