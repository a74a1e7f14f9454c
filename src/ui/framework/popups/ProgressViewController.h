#pragma once

#include <string>

#include "ui/framework/GenericPopupViewController.h"

class QLabel;

namespace kelvray::ui {

class TQProgressBar;

// A title and a bar, up while a piece of work runs: it closes once the work
// has returned and the bar's minimum time has passed, whichever is later
// (the work alone while a close of the window waits for it), then runs the
// completed block. It has no button and the player cannot cancel it; work
// that can end early (a logo install) is told to by its stop block when a
// close of the window waits for it.
class ProgressViewController : public GenericPopupViewController {
  Q_OBJECT
 public:
  explicit ProgressViewController(QWidget* parent = nullptr);

  // The title is set on the main queue, once the popup is up.
  void setTitleString(const std::string& title);
  void setUseMainThead(bool useMainThread) { useMainThead_ = useMainThread; }
  void setMinBarTime(float seconds) { minBarTime_ = seconds; }
  void setWorkloadBlock(Block block) { workloadBlock_ = std::move(block); }
  void setCompletedBlock(Block block) { completedBlock_ = std::move(block); }
  // Asks the work to end early, as soon as it safely can; it still ends
  // through the completed block. Main thread, at most once.
  void setStopBlock(Block block) { stopBlock_ = std::move(block); }

  void viewDidLoad() override;
  void willAppear() override;
  void didAppear() override;
  // A quit waits for the work, never for the bar, and asks work that can
  // stop early to stop.
  bool keepsClose() const override { return true; }
  void closeWaiting() override;

  void finishedBar();
  void finishedProcessing();
  void handleBothFinish();

 private:
  bool barFinished_ = false;
  bool processingFinished_ = false;
  bool closeWaiting_ = false;
  bool useMainThead_ = true;
  float minBarTime_ = 0;
  Block workloadBlock_;
  Block completedBlock_;
  Block stopBlock_;
  QLabel* lblTitle_ = nullptr;
  TQProgressBar* progress_ = nullptr;
};

}  // namespace kelvray::ui
