/*
 * Maps a button's state number to the alpha and colours it is painted with, taken from the shared
 * palette.
 */
#include "rules/common/ButtonLook.h"

#include "rules/common/Palette.h"

namespace kelvray {

ButtonLook ButtonLook::forState(int state) {
  switch (state) {
    case Selected:
      return {1.0f, palette::kButtonBackgroundSelected, palette::kButtonBorder};
    case Highlighted:
      return {1.0f, palette::kButtonBackgroundHighlighted, palette::kButtonBorderHighlighted};
    // Shares its colours with the deselected look; only the content alpha, 0.25 against 0.9,
    // differs.
    case Disabled:
      return {0.25f, palette::kButtonBackground, palette::kButtonBorder};
    case Deselected:
    default:
      return {0.9f, palette::kButtonBackground, palette::kButtonBorder};
  }
}

}  // namespace kelvray
