#pragma once

#include <QFont>
#include <array>

#include "ui/framework/TQAppearance.h"

namespace kelvray::ui::match_fonts {

// The live screen's faces in one place: the screen and its rows take them
// from here, and so does the warm-up that loads them before the first match.
inline QFont header() { return TQAppearance::getFontAvenirRegular(13, 11); }
inline QFont teamName() { return TQAppearance::getFontAvenirBold(16, 14); }
inline QFont score() { return TQAppearance::getFontImpact(24, 20); }
inline QFont eventText() { return TQAppearance::getFontAvenirDemiBold(15, 13); }
inline QFont speedButton() { return TQAppearance::getFontImpact(17, 14); }
inline QFont startButton() { return TQAppearance::getFontAvenirDemiBold(17, 14); }
// A row's position, goal and assist counts.
inline QFont rowDetail() { return TQAppearance::getFontAvenirDemiBold(11, 10); }
inline QFont rowName() { return TQAppearance::getFontAvenirMedium(13, 12); }
inline QFont rating() { return TQAppearance::getFontAvenirDemiBold(13, 12); }

inline std::array<QFont, 9> all() {
  return {header(), teamName(), score(), eventText(), speedButton(), startButton(), rowDetail(), rowName(), rating()};
}

}  // namespace kelvray::ui::match_fonts
