#pragma once

#include "ui/framework/TQViewController.h"

namespace kelvray::ui {

class TQButton;

// About: the game's information, its version and install identifier, and
// the reset of every saved thing.
class AboutViewController : public TQViewController {
  Q_OBJECT
 public:
  explicit AboutViewController(QWidget* parent = nullptr);

  void languageSetup() override;

  void btnBackPressed();
  void btnInfoPressed();
  void btnVersionPressed();
  void btnResetGamePressed();

 private:
  TQButton* btnBack_ = nullptr;
  TQButton* btnInfo_ = nullptr;
  TQButton* btnVersion_ = nullptr;
  TQButton* btnReset_ = nullptr;
};

}  // namespace kelvray::ui
