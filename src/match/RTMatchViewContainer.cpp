/*
 * Builds the rows for the manager, starters and bench, and works out from a row's flags whether
 * its man is on the pitch and which position text and colour to show. Whether a row is a player or
 * a manager is not stored but asked of the person by dynamic_cast, so a row with a null person is
 * neither.
 */
#include "match/RTMatchViewContainer.h"

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "match/RTSelectionHelper.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"

namespace kelvray {

RTMatchViewContainer RTMatchViewContainer::initManager(FootyManager* manager) { return RTMatchViewContainer(manager); }

RTMatchViewContainer RTMatchViewContainer::initStartPlayer(FootyPlayer* player, const std::string& label, bool youth) {
  RTMatchViewContainer row(player);
  row.playingPos_ = RTSelectionHelper::toFootyRole(label);
  row.startedMatch_ = true;
  row.youth_ = youth;
  return row;
}

RTMatchViewContainer RTMatchViewContainer::initSubPlayer(FootyPlayer* player, std::int32_t subIndx, bool youth) {
  // The playing position keeps its kRoleMG default here, so it has to be set as well as subOn when
  // he comes on.
  RTMatchViewContainer row(player);
  row.subIndx_ = subIndx;
  row.youth_ = youth;
  return row;
}

bool RTMatchViewContainer::isPlayer() const { return asPlayer() != nullptr; }

bool RTMatchViewContainer::isManager() const { return asManager() != nullptr; }

FootyPlayer* RTMatchViewContainer::asPlayer() const { return dynamic_cast<FootyPlayer*>(person_); }

FootyManager* RTMatchViewContainer::asManager() const { return dynamic_cast<FootyManager*>(person_); }

bool RTMatchViewContainer::isPlayerOnPitch() const {
  if (redCard_ || isManager()) return false;
  return startedMatch_ ? !subOff_ : subOn_;
}

std::string RTMatchViewContainer::getCurrentPositionDesc() const {
  // A starter keeps his position even after going off or being sent off, whereas a substitute sent
  // off falls back to his bench label.
  if (startedMatch_ || isPlayerOnPitch()) return Helper::positionToStringShort(playingPos_).value_or("");
  return LanguageHelper::get("Misc_PlrPosSmlSub") + std::to_string(subIndx_);
}

std::uint32_t RTMatchViewContainer::getCurrentPositionColour() const {
  if (startedMatch_ || isPlayerOnPitch()) return Helper::getColourForRole(playingPos_).value_or(kBenchColour);
  return kBenchColour;
}

}  // namespace kelvray
