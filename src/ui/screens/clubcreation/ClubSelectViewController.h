#pragma once

#include <functional>
#include <vector>

#include "ui/screens/clubcreation/PickerViewController.h"

namespace kelvray {
class Team;
}

namespace kelvray::ui {

// Every club of the world by name, as badges to tap; the club taps go to
// the completion, then the picker goes back. Back leaves without a choice.
class ClubSelectViewController final : public PickerViewController {
  Q_OBJECT
 public:
  using CompleteBlock = std::function<void(const Team& club)>;

  ClubSelectViewController();

  void setCompleteBlock(CompleteBlock block) { completeBlock_ = std::move(block); }
  // The clubs listed, by uuid, in the order shown.
  const std::vector<int>& teams() const { return teams_; }

  void languageSetup() override;
  // The world's clubs again, ordered by name; back to the top when asked.
  void refreshTeams(bool scrollToTop);

 private:
  std::vector<int> teams_;
  CompleteBlock completeBlock_;
};

}  // namespace kelvray::ui
