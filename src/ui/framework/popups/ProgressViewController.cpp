#include "ui/framework/popups/ProgressViewController.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <utility>

#include "platform/Console.h"
#include "platform/Platform.h"
#include "ui/framework/Colours.h"
#include "ui/framework/controls/TQProgressBar.h"
#include "ui/framework/popups/PanelFrame.h"
#include "ui/framework/popups/PopupParts.h"

namespace kelvray::ui {
namespace {

void logTime(const char* what) {
  platform::Console::linef("%s%f", what, platform::Platform::clock().now().secondsSince1970);
}

}  // namespace

ProgressViewController::ProgressViewController(QWidget* parent) : GenericPopupViewController(parent) {}

void ProgressViewController::setTitleString(const std::string& title) {
  QPointer<ProgressViewController> self(this);
  platform::Platform::dispatcher().postMain([self, title] {
    if (self && self->lblTitle_) self->lblTitle_->setText(QString::fromStdString(title));
  });
}

void ProgressViewController::viewDidLoad() {
  auto* panel = new PanelFrame(this);
  panel->setFixedWidth(300);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(20, 16, 20, 20);
  column->setSpacing(14);
  lblTitle_ = makeMessageLabel(panel, "lblTitle", 17);
  column->addWidget(lblTitle_);
  progress_ = new TQProgressBar(panel);
  progress_->setObjectName(QStringLiteral("progress"));
  progress_->setFixedHeight(14);
  progress_->setColourBar(QColor(255, 255, 255), QColor::fromRgbF(0.6f, 0.6f, 0.6f, 0.8f),
                          colourFromRGBA(0xFFFFFF11));
  column->addWidget(progress_);
  setParentPanel(panel);
}

void ProgressViewController::willAppear() {
  GenericPopupViewController::willAppear();
  progress_->setProgressBar(0);
  barFinished_ = false;
  processingFinished_ = false;
}

void ProgressViewController::didAppear() {
  progress_->setProgressBarWithAnim(1.0f, minBarTime_);
  // The minimum time is kept by its own timer, not by the bar's animation:
  // an animation cut short would otherwise leave this popup, which has no
  // button, up for good.
  QPointer<ProgressViewController> self(this);
  platform::Platform::dispatcher().postMainAfter(minBarTime_, [self] {
    if (self) self->finishedBar();
  });
  logTime("START:            ");
  auto work = [self, workload = workloadBlock_] {
    if (workload) workload();
    platform::Platform::dispatcher().postMain([self] {
      if (self) self->finishedProcessing();
    });
  };
  if (useMainThead_) {
    platform::Platform::dispatcher().postMain(std::move(work));
  } else {
    platform::Platform::dispatcher().runInBackground(std::move(work));
  }
}

void ProgressViewController::finishedBar() {
  barFinished_ = true;
  logTime("Bar END:          ");
  handleBothFinish();
}

void ProgressViewController::finishedProcessing() {
  processingFinished_ = true;
  logTime("Processing END:   ");
  handleBothFinish();
}

void ProgressViewController::closeWaiting() {
  closeWaiting_ = true;
  // A quit should not wait out a long install: work that can stop early
  // does, and ends as it ends when cut short.
  if (!processingFinished_ && stopBlock_) std::exchange(stopBlock_, {})();
  handleBothFinish();
}

void ProgressViewController::handleBothFinish() {
  // The bar's minimum time is for the eye only: a quit waiting for this
  // popup waits for the work alone.
  if (!processingFinished_ || !(barFinished_ || closeWaiting_) || isClosing()) return;
  logTime("Both END:         ");
  closePopup(completedBlock_);
}

}  // namespace kelvray::ui
