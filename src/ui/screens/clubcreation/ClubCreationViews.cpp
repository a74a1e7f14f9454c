/*
 * Connects the club creation screens to GameViewFactory: addClubCreationViews registers the three
 * classes under string identifiers, and the factory methods make them by the same strings.
 * Registration has to come before the first make call.
 */
#include "ui/screens/clubcreation/ClubCreationViews.h"

#include "ui/framework/GameViewFactory.h"
#include "ui/screens/clubcreation/ClubSelectViewController.h"
#include "ui/screens/clubcreation/CountrySelectViewController.h"
#include "ui/screens/clubcreation/CreateClubViewController.h"

namespace kelvray::ui {

CreateClubViewController* GameViewFactory::createClubView() {
  return make<CreateClubViewController>("CreateClubViewController");
}

CountrySelectViewController* GameViewFactory::countrySelectView(
    std::function<void(const std::string& code)> completion) {
  // The completion is handed over before the picker is returned, so a caller can show it straight
  // away.
  auto* picker = make<CountrySelectViewController>("CountrySelectViewController");
  picker->setCompleteBlock(std::move(completion));
  return picker;
}

ClubSelectViewController* GameViewFactory::clubSelectView(std::function<void(const Team& club)> completion) {
  auto* picker = make<ClubSelectViewController>("ClubSelectViewController");
  picker->setCompleteBlock(std::move(completion));
  return picker;
}

// Each identifier must match the one passed to make above, letter for letter; the compiler cannot
// check that a pair agrees.
void addClubCreationViews() {
  GameViewFactory::add<CreateClubViewController>("CreateClubViewController");
  GameViewFactory::add<CountrySelectViewController>("CountrySelectViewController");
  GameViewFactory::add<ClubSelectViewController>("ClubSelectViewController");
}

}  // namespace kelvray::ui
