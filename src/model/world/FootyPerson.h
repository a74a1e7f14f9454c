#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/world/FootyRole.h"
#include "model/world/Person.h"

namespace kelvray {

class FootyPlayer;
class Team;

// A person in football: his reputation (0 to 99) and position, the club he
// is with, and his injury, suspension and cards. Works out his transfer
// value, his wage and whether he would join the user's club.
class FootyPerson : public Person {
 public:
  FootyPerson() = default;

  float getReputation() const { return reputation_; }
  // Above 99 is held at 99; nothing holds it up at the bottom.
  void setReputation(float reputation);

  FootyRole role() const { return role_; }
  void setFootyRole(FootyRole role) { role_ = role; }

  // The club he is with, or none. Not owned: the world owns the clubs and
  // points this back at one after loading and on every move.
  Team* team() const { return team_; }
  void setTeam(Team* team) { team_ = team; }

  bool isGoalKeeper() const { return role_ == kRoleGK; }
  bool isDefender() const { return role_ >= kRoleDL && role_ <= kRoleDR; }
  bool isMidfielder() const { return role_ >= kRoleML && role_ <= kRoleMR; }
  bool isAttacker() const { return role_ == kRoleAT; }
  // Neither injured nor suspended.
  bool isAvailableForSelection() const { return !isInjured() && !isSuspended(); }

  void addYellowCard() { ++yellowCards_; }
  void clearYellows() { yellowCards_ = 0; }
  // The fifth card of a season brings a ban.
  bool isYellowLimitReached() const { return yellowCards_ > 4; }

  // n may be negative; the total never goes below 0.
  void addSuspendMatches(int n);
  bool isSuspended() const { return suspendMatches_ > 0; }
  void clearSuspension() { suspendMatches_ = 0; }
  // "2 Matches" while suspended, else the "none" text, in the game's language.
  std::string getSuspensionDuration() const;

  // n may be negative; the total never goes below 0.
  void addInjuryWeeks(int n);
  bool isInjured() const { return injuryWeeks_ > 0; }
  void clearInjury() { injuryWeeks_ = 0; }
  // "3 Weeks" while injured, else the "none" text, in the game's language.
  std::string getInjuryDuration() const;

  // Whether he would join the user's club: his reputation is at most what
  // the user's interest upgrade for his position has reached.
  bool isInterestInUserTeam() const;

  // Transfer value and wage at his reputation cut to a whole number, or at
  // any reputation, given his position and his club's reputation.
  std::int64_t getValuation() const;
  std::int64_t getValuationForRep(int reputation) const;
  std::int64_t getWage() const;
  std::int64_t getWageForRep(int reputation) const;

  // Injuries heal by the week; suspensions are served by matches, which
  // the club books.
  virtual void weeklyProcessing();
  // Cards start afresh; injuries and suspensions carry over.
  virtual void newSeason();

  int suspendMatches() const { return suspendMatches_; }
  int injuryWeeks() const { return injuryWeeks_; }
  int yellowCards() const { return yellowCards_; }

  // This person as a player, or nullptr; lets mixed lists put players first.
  virtual const FootyPlayer* asPlayer() const { return nullptr; }

  // "reputation|role|injury|suspension|" then the person's string. The
  // reputation has one decimal; no injury or suspension is an empty field;
  // cards are not kept. Reading holds the reputation as setReputation does
  // (above 99 reads as 99) and clears the cards.
  bool fromClassString(std::string_view text) override;

  void debug() const override;
  std::string archiveClassName() const override { return "FootyPerson"; }

 protected:
  void appendClassString(std::string& out) const override;

 private:
  // His reputation blended with his club's, as the economy curves take it.
  float effectiveReputation(int reputation) const;
  bool isWithUserTeam() const;

  float reputation_ = 0;
  int suspendMatches_ = 0;
  int injuryWeeks_ = 0;
  int yellowCards_ = 0;
  Team* team_ = nullptr;
  FootyRole role_ = kRoleGK;
};

}  // namespace kelvray
