/*
 * Declares a popup that holds its text and a block until they are needed: the text is read in
 * languageSetup, the block when the popup is dismissed.
 */
#pragma once

#include <string>

#include "ui/framework/GenericPopupViewController.h"

class QAbstractButton;
class QLabel;

namespace kelvray::ui {

// A help text with a button that puts it away.
class HelpPopupViewController : public GenericPopupViewController {
  Q_OBJECT
 public:
  explicit HelpPopupViewController(QWidget* parent = nullptr);

  void setMessage(const std::string& message) { message_ = message; }
  void setCompleteBlock(Block block) { completeBlock_ = std::move(block); }
  const std::string& message() const { return message_; }

  void viewDidLoad() override;
  void languageSetup() override;
  bool canCancel() const override { return true; }
  // Takes the button's own path, so cancelling also plays the sound and passes on the complete
  // block.
  void cancel() override { btnDismissPressed(); }

  void btnDismissPressed();

 private:
  std::string message_;
  Block completeBlock_;
  QLabel* lblText_ = nullptr;
  QAbstractButton* btnDismiss_ = nullptr;
};

}  // namespace kelvray::ui
