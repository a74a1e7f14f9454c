/*
 * Resets, prints, saves and compares the screen preferences of one career. The constructor runs
 * newGame too, so a fresh object and a new career start alike, and loading then overwrites all
 * nine fields. A new field therefore needs a line in newGame, in both coder methods and in the
 * comparison, or it would carry over, be lost on saving or go unnoticed as a difference.
 */
#include "model/career/UserSettings.h"

#include "foundation/Helper.h"
#include "platform/Console.h"

namespace kelvray {

using platform::Console;

namespace {
const char* yesNo(bool on) { return on ? "Y" : "N"; }
}  // namespace

void UserSettings::newGame() {
  customFileLoaded_ = false;
  playerSearchInterestedOnly_ = false;
  financeSeasonOnly_ = true;
  matchSummaryShowEvents_ = false;
  playerSearchPosition_ = -1;
  upgradeTabSelected_ = 0;
  teamSquadSort_ = 0;
  // Starts at 1 because this is a number of levels to buy, unlike the tab and sort values around
  // it, where 0 is the first choice.
  upgradeCount_ = 1;
  matchSpeed_ = 0;
}

void UserSettings::debug() const {
  Console::line("UserSettings");
  Console::linef("customFileLoaded           : %s", yesNo(customFileLoaded_));
  Console::linef("playerSearchInterestedOnly : %s", yesNo(playerSearchInterestedOnly_));
  Console::linef("financeSeasonOnly          : %s", yesNo(financeSeasonOnly_));
  Console::linef("matchSummaryShowEvents     : %s", yesNo(matchSummaryShowEvents_));
  Console::linef("playerSearchPosition       : %d", playerSearchPosition_);
  Console::linef("upgradeTabSelected         : %d", upgradeTabSelected_);
  Console::linef("teamSquadSort              : %d", teamSquadSort_);
  Console::linef("upgradeCount               : %d", upgradeCount_);
  Console::linef("matchSpeed                 : %u", matchSpeed_);
}

// The numbers follow neither the declaration order nor the reset order: matchSpeed_ is declared
// last but saved as 1. Moving these lines does no harm, while changing a number would make older
// saves fill the wrong field.
void UserSettings::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeBool(Helper::toPersistKey(*this, 0), customFileLoaded_);
  // The speed is unsigned but goes through the archive as a signed value and is cast back on
  // loading; the indexes 0 to 4 are the same in both forms.
  coder.encodeInt32(Helper::toPersistKey(*this, 1), static_cast<std::int32_t>(matchSpeed_));
  coder.encodeBool(Helper::toPersistKey(*this, 2), playerSearchInterestedOnly_);
  coder.encodeInt32(Helper::toPersistKey(*this, 3), playerSearchPosition_);
  coder.encodeBool(Helper::toPersistKey(*this, 4), financeSeasonOnly_);
  coder.encodeInt32(Helper::toPersistKey(*this, 5), upgradeTabSelected_);
  coder.encodeBool(Helper::toPersistKey(*this, 6), matchSummaryShowEvents_);
  coder.encodeInt32(Helper::toPersistKey(*this, 7), teamSquadSort_);
  coder.encodeInt32(Helper::toPersistKey(*this, 8), upgradeCount_);
}

void UserSettings::initWithCoder(const platform::KeyedUnarchiver& coder) {
  customFileLoaded_ = coder.decodeBool(Helper::toPersistKey(*this, 0));
  matchSpeed_ = static_cast<std::uint32_t>(coder.decodeInt32(Helper::toPersistKey(*this, 1)));
  playerSearchInterestedOnly_ = coder.decodeBool(Helper::toPersistKey(*this, 2));
  playerSearchPosition_ = coder.decodeInt32(Helper::toPersistKey(*this, 3));
  financeSeasonOnly_ = coder.decodeBool(Helper::toPersistKey(*this, 4));
  upgradeTabSelected_ = coder.decodeInt32(Helper::toPersistKey(*this, 5));
  matchSummaryShowEvents_ = coder.decodeBool(Helper::toPersistKey(*this, 6));
  teamSquadSort_ = coder.decodeInt32(Helper::toPersistKey(*this, 7));
  upgradeCount_ = coder.decodeInt32(Helper::toPersistKey(*this, 8));
}

// Compares the nine preferences and nothing held by the base class.
bool UserSettings::operator==(const UserSettings& other) const {
  return customFileLoaded_ == other.customFileLoaded_ &&
         playerSearchInterestedOnly_ == other.playerSearchInterestedOnly_ &&
         financeSeasonOnly_ == other.financeSeasonOnly_ && matchSummaryShowEvents_ == other.matchSummaryShowEvents_ &&
         playerSearchPosition_ == other.playerSearchPosition_ && upgradeTabSelected_ == other.upgradeTabSelected_ &&
         teamSquadSort_ == other.teamSquadSort_ && upgradeCount_ == other.upgradeCount_ &&
         matchSpeed_ == other.matchSpeed_;
}

}  // namespace kelvray
