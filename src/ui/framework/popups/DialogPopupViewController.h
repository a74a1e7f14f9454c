#pragma once

#include <QString>
#include <string>

#include "ui/framework/GenericPopupViewController.h"

class QAbstractButton;
class QBoxLayout;
class QLabel;

namespace kelvray::ui {

// A message with no button, an OK button, or Yes and No. The block of the
// button pressed runs once the popup has gone.
class DialogPopupViewController : public GenericPopupViewController {
  Q_OBJECT
 public:
  enum ButtonType : unsigned { kNoButton = 0, kOk = 1, kYesNo = 2 };

  explicit DialogPopupViewController(QWidget* parent = nullptr);

  void setBtnType(unsigned type) { btnType_ = type; }
  void setMessage(const std::string& message) { message_ = message; }
  void setOkBlock(Block block) { okBlock_ = std::move(block); }
  void setYesBlock(Block block) { yesBlock_ = std::move(block); }
  void setNoBlock(Block block) { noBlock_ = std::move(block); }
  unsigned btnType() const { return btnType_; }

  void viewDidLoad() override;
  void languageSetup() override;
  // Escape closes a message as OK would, and answers no question: a No can
  // do something too (the contact question's No writes a mail).
  bool canCancel() const override { return btnType_ == kOk || btnType_ == kYesNo; }
  void cancel() override;

  void btnOkPressed();
  void btnAcceptPrressed();
  void btnRejectPressed();

 protected:
  // The sound of the OK button: 1 here, 2 for the image dialog.
  virtual int okEffect() const { return 1; }
  // Lays the message (and, in subclasses, the image) into the panel.
  virtual void layoutContent(QBoxLayout* panelLayout);
  // What stands beside the message in a row, such as an image.
  virtual int besideMessageWidth() const { return 0; }
  QLabel* messageLabel() const { return lblMessage_; }

 private:
  void press(int effect, const Block& block);

  unsigned btnType_ = kOk;
  std::string message_;
  Block okBlock_, yesBlock_, noBlock_;
  QLabel* lblMessage_ = nullptr;
  QAbstractButton* btnOk_ = nullptr;
  QAbstractButton* btnYes_ = nullptr;
  QAbstractButton* btnNo_ = nullptr;
};

}  // namespace kelvray::ui
