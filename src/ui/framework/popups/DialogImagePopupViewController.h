#pragma once

#include "ui/framework/popups/DialogPopupViewController.h"

namespace kelvray::ui {

// A dialog with an image of the bundle: above the message, or beside it in
// the horizontal layout.
class DialogImagePopupViewController : public DialogPopupViewController {
  Q_OBJECT
 public:
  explicit DialogImagePopupViewController(bool horizontal = false, QWidget* parent = nullptr);

  void setImage(const std::string& image) { image_ = image; }
  const std::string& image() const { return image_; }
  bool isHorizontal() const { return horizontal_; }

  void languageSetup() override;

 protected:
  int okEffect() const override { return 2; }
  void layoutContent(QBoxLayout* panelLayout) override;
  int besideMessageWidth() const override;

 private:
  bool horizontal_;
  std::string image_;
  QLabel* imgIcon_ = nullptr;
};

}  // namespace kelvray::ui
