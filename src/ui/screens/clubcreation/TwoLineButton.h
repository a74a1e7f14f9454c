#pragma once

#include <QString>

#include "ui/framework/controls/TQButton.h"

namespace kelvray::ui {

// A button whose caption, when one line is too narrow for it even at the
// smallest size a button steps down to, takes two lines at that size, as
// the captions of the badge and club grids do. Only past that is it cut
// with an ellipsis. The caption fits the width the button is given; it
// never asks for more.
class TwoLineButton final : public TQButton {
  Q_OBJECT
 public:
  explicit TwoLineButton(QWidget* parent = nullptr);

  void setCaption(const QString& caption);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fitCaption();
};

}  // namespace kelvray::ui
