/*
 * Fills the picker's grid with the world's clubs and turns a tapped row back into a club for the
 * completion. refreshTeams builds the grid items and the uuid list together, so a row number means
 * the same club in both.
 */
#include "ui/screens/clubcreation/ClubSelectViewController.h"

#include "foundation/LanguageHelper.h"
#include "foundation/SortHelper.h"
#include "model/career/GameFactory.h"
#include "model/world/Team.h"
#include "services/SoundFactory.h"
#include "ui/framework/controls/TQButton.h"

namespace kelvray::ui {

ClubSelectViewController::ClubSelectViewController() : PickerViewController(QSize(92, 66), 38, true) {
  connect(back_, &QAbstractButton::clicked, this, [this] {
    SoundFactory::sharedInstance().playEffect(SoundEffect::Counter);
    vcBack();
  });
  connect(grid_, &IconGrid::picked, this, [this](int row) {
    // The club is looked up at the tap: the list holds uuids, never clubs.
    pickRow(row, [this, row] {
      const Team* club = GameFactory::sharedInstance().gameData().getTeamWithUUID(teams_[static_cast<std::size_t>(row)]);
      // Both are checked because the uuid may no longer find a club and the completion may not
      // have been set.
      if (club && completeBlock_) completeBlock_(*club);
    });
  });
}

void ClubSelectViewController::languageSetup() {
  title_->setText(QString::fromStdString(LanguageHelper::get("CreateTeam_ExistingTeam")));
  back_->setText(QString::fromStdString(LanguageHelper::get("Misc_Back")));
  refreshTeams(true);
}

void ClubSelectViewController::refreshTeams(bool scrollToTop) {
  std::vector<const Team*> world;
  for (const auto& club : GameFactory::sharedInstance().gameData().allTeams()) world.push_back(club.get());
  // Sorting works on plain pointers; the game data keeps ownership, and the pointers are dropped
  // when this method returns.
  const std::vector<const Team*> clubs = SortHelper::sortTeamsByName(std::move(world));
  teams_.clear();
  std::vector<IconGrid::Item> items;
  items.reserve(clubs.size());
  for (const Team* club : clubs) {
    const Team& team = *club;
    // The uuid and the item are added in the same pass, which keeps teams_[row] in step with the
    // grid.
    teams_.push_back(team.uuid());
    items.push_back({team.getLogoPath(), QString::fromStdString(team.name())});
  }
  grid_->setItems(std::move(items));
  if (scrollToTop) rewind();
}

}  // namespace kelvray::ui
