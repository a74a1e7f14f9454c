#pragma once

#include <QMargins>
#include <QSize>

class QHBoxLayout;
class QWidget;

namespace kelvray::ui {

class TQButton;

// The band across the top of a screen and the Back button at its left, as
// the screens with one draw them; the screen adds its title and buttons to
// `row` after Back.
struct ScreenHeader {
  // "viewHeader", filled with the header colour.
  QWidget* band = nullptr;
  QHBoxLayout* row = nullptr;
  // "btnBack": the white left chevron in the game's button look; its caption
  // is the screen's, set with its language.
  TQButton* btnBack = nullptr;

  // `iconSide` 0 keeps the button's own chevron size.
  static ScreenHeader build(QWidget* screen, int height, QSize backSize, QMargins margins, int spacing,
                            int iconSide = 0);
};

}  // namespace kelvray::ui
