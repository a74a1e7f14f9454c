#pragma once

#include <QPainter>
#include <QWidget>

#include "ui/framework/Colours.h"
#include "rules/common/Palette.h"

namespace kelvray::testing {

// A stand-in for a screen: the game's navy gradient behind the controls
// under test, so pictures show them as the player will.
class Backdrop : public QWidget {
 public:
  explicit Backdrop(int width, int height) { resize(width, height); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, ui::colourFromRGBA(palette::kScreenBackgroundTop));
    gradient.setColorAt(1, ui::colourFromRGBA(palette::kScreenBackgroundBottom));
    painter.fillRect(rect(), gradient);
  }
};

}  // namespace kelvray::testing
