#include "ui/framework/GameViewFactory.h"
#include "ui/screens/market/PlayerSearchViewController.h"

namespace kelvray::ui {

// A new market at each opening; its filters come from the career.
TQViewController* GameViewFactory::playerSearchView() { return make<PlayerSearchViewController>("PlayerSearchViewController"); }

}  // namespace kelvray::ui
