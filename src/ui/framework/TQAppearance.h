#pragma once

#include <QFont>

#include "rules/common/FontChoice.h"

namespace kelvray::ui {

// The game's five text styles as fonts, for the language now selected. Each
// takes the size to use with the game's own faces and the size to use when
// the language needs its system face (see FontChoice). Sizes are logical
// pixels.
class TQAppearance {
 public:
  static QFont getFontAvenirMedium(int size, int systemSize);
  static QFont getFontAvenirRegular(int size, int systemSize);
  static QFont getFontAvenirBold(int size, int systemSize);
  static QFont getFontAvenirDemiBold(int size, int systemSize);
  static QFont getFontImpact(int size, int systemSize);

  // True for Russian, Japanese and Korean.
  static bool useSystemFont();

  // The font for a choice, whatever the language.
  static QFont toFont(const FontChoice::Font& choice);

 private:
  static QFont make(FontChoice::Face face, int size, int systemSize);
};

}  // namespace kelvray::ui
