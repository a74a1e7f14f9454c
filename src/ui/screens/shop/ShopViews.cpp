// The shop's entry point of the view factory.

#include "ui/screens/shop/ShopViews.h"

#include "ui/framework/GameViewFactory.h"
#include "ui/screens/shop/ShopViewController.h"

namespace kelvray::ui {

TQViewController* GameViewFactory::shopView() { return make<ShopViewController>("ShopViewController"); }

void addShopViews() {
  GameViewFactory::add<ShopViewController>("ShopViewController");
}

}  // namespace kelvray::ui
