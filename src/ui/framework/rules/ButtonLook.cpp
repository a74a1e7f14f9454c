/*
 * Maps a button state to a fixed set of look values. Disabled differs from the ordinary look only
 * in its first number, 0.25 against 0.9, and an unknown state gets the ordinary look.
 */
#include "ui/framework/rules/ButtonLook.h"

#include "ui/framework/Palette.h"

namespace kelvray::ui {

ButtonLook ButtonLook::forState(int state) {
  switch (state) {
    case Selected:
      return {1.0f, palette::kButtonBackgroundSelected, palette::kButtonBorder};
    case Highlighted:
      return {1.0f, palette::kButtonBackgroundHighlighted, palette::kButtonBorderHighlighted};
    case Disabled:
      return {0.25f, palette::kButtonBackground, palette::kButtonBorder};
    case Deselected:
    default:
      return {0.9f, palette::kButtonBackground, palette::kButtonBorder};
  }
}

}  // namespace kelvray::ui
