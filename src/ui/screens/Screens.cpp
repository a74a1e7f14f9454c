/*
 * Calls the add function of each screen area in turn; the one for bonus, for example, registers
 * its view controller by name with GameViewFactory.
 */
#include "ui/screens/Screens.h"

#include "ui/screens/bonus/BonusViews.h"
#include "ui/screens/clubcreation/ClubCreationViews.h"
#include "ui/screens/hub/HubViews.h"
#include "ui/screens/leagues/LeaguesViews.h"
#include "ui/screens/logos/LogoViews.h"
#include "ui/screens/market/MarketViews.h"
#include "ui/screens/match/MatchViews.h"
#include "ui/screens/menu/MenuViews.h"
#include "ui/screens/office/OfficeViews.h"
#include "ui/screens/shop/ShopViews.h"
#include "ui/screens/squad/SquadViews.h"
#include "ui/screens/summaries/SummaryViews.h"
#include "ui/screens/upgrades/UpgradeViews.h"

namespace kelvray::ui {

void installScreens() {
  // A new screen area needs its header included above and its own call in this list.
  addBonusViews();
  addClubCreationViews();
  addHubViews();
  addLeaguesViews();
  addLogoViews();
  addMarketViews();
  addMatchViews();
  addMenuViews();
  addOfficeViews();
  addShopViews();
  addSquadViews();
  addSummaryViews();
  addUpgradeViews();
}

}  // namespace kelvray::ui
