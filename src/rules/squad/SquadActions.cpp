#include "rules/squad/SquadActions.h"

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "model/career/UserUpgrades.h"
#include "model/world/FootyPlayer.h"
#include "model/world/Team.h"
#include "platform/Console.h"

namespace kelvray {

std::int32_t SquadActions::salePrice(std::int32_t value, float share) {
  // Single precision throughout: in double the share of some values comes
  // out a unit lower.
  const float premium = share * static_cast<float>(value);
  return value + static_cast<std::int32_t>(premium);
}

std::int32_t SquadActions::salePrice(const FootyPlayer& player) {
  const GameUpgrade* premium = UserUpgrades::getSellUpgradeForRole(static_cast<int>(player.role()));
  return salePrice(static_cast<std::int32_t>(player.getValuation()),
                   premium ? premium->getCurrentValueAsFloat() : 0.0f);
}

SquadActions::SellButton SquadActions::sellButton(const FootyPlayer& player, const UserPlayer& user) {
  if (!user.isPlayerBidReceived(player)) return {false, LanguageHelper::get("PlrPop_SellFor")};
  return {true, Helper::commasToMoney(salePrice(player))};
}

SquadActions::Sale SquadActions::sell(GameFactory& career, FootyPlayer& player) {
  UserPlayer& user = career.userPlayer();
  const PlayerTransfer* transfer = user.getTransferForPlayerUUID(player.uuid());
  if (!transfer || !transfer->isBid()) {
    platform::Console::linef("Sale refused: %s has no bid", player.getName().c_str());
    return {};
  }
  Sale sale;
  sale.price = salePrice(player);
  sale.bidderUuid = transfer->teamUuid();
  Team* bidder = career.getTeamWithUUID(sale.bidderUuid);
  if (!bidder) {
    platform::Console::linef("Sale refused: the club bidding for %s is gone", player.getName().c_str());
    return {};
  }
  if (!user.sellPlayer(*transfer, sale.price)) return {};
  sale.sold = true;
  if (Team* club = user.getTeam()) club->recalcReputation();
  bidder->recalcReputation();
  return sale;
}

SquadActions::Next SquadActions::respond(GameFactory& career, int result, FootyPerson& person) {
  auto* player = dynamic_cast<FootyPlayer*>(&person);
  switch (result) {
    case kFindReplacement:
      career.userSettings().setPlayerSearchPosition(static_cast<std::int32_t>(person.role()));
      career.userSettings().setPlayerSearchInterestedOnly(true);
      return Next::ShowMarket;
    case kTransferList: {
      if (!player) return Next::Nothing;
      UserPlayer& user = career.userPlayer();
      if (user.isPlayerXferListed(*player)) {
        user.removePlayerTransfer(*player);
      } else {
        user.addPlayerToXferList(*player);
      }
      return Next::Reload;
    }
    case kSellForBid:
      return player && sell(career, *player).sold ? Next::Rebuild : Next::Nothing;
    case kUpgrades:
      return Next::ShowUpgrades;
    default:
      return Next::Nothing;
  }
}

}  // namespace kelvray
