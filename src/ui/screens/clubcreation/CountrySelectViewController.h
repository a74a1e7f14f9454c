#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/screens/clubcreation/PickerViewController.h"

namespace kelvray::ui {

// Every nationality the game knows, by country name, as flags to tap. The
// choice goes to the completion, then the picker goes back.
class CountrySelectViewController final : public PickerViewController {
  Q_OBJECT
 public:
  using CompleteBlock = std::function<void(const std::string& code)>;

  CountrySelectViewController();

  void setCompleteBlock(CompleteBlock block) { completeBlock_ = std::move(block); }
  const std::vector<std::string>& sortedCountryCodes() const { return sortedCountryCodes_; }

  void languageSetup() override;

 private:
  std::vector<std::string> sortedCountryCodes_;
  CompleteBlock completeBlock_;
};

}  // namespace kelvray::ui
