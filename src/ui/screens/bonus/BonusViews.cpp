#include "ui/screens/bonus/BonusViews.h"

#include "ui/framework/GameViewFactory.h"
#include "ui/screens/bonus/RewardViewController.h"

namespace kelvray::ui {

// The cash bonus is a new game at every opening: never taken from the stack.
TQViewController* GameViewFactory::rewardView() { return make<RewardViewController>("RewardViewController"); }

void addBonusViews() {
  GameViewFactory::add<RewardViewController>("RewardViewController");
}

}  // namespace kelvray::ui
