#include "ui/screens/market/MarketViews.h"

#include "ui/framework/GameViewFactory.h"
#include "ui/screens/market/PositionSelectPopupViewController.h"
#include "ui/screens/market/PlayerSearchViewController.h"

namespace kelvray::ui {

// A new market at each opening; its filters come from the career.
TQViewController* GameViewFactory::playerSearchView() { return make<PlayerSearchViewController>("PlayerSearchViewController"); }

void addMarketViews() {
  GameViewFactory::add<PlayerSearchViewController>("PlayerSearchViewController");
  GameViewFactory::add<PositionSelectPopupViewController>("PositionSelectPopupViewController");
}

}  // namespace kelvray::ui
