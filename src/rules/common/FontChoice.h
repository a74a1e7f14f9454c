#pragma once

#include <string>

#include "foundation/GameLanguage.h"

namespace kelvray {

// Which installed face draws each of the game's five text styles. The game
// was drawn with a condensed sans in four weights and one heavy display
// face; Roboto Condensed and PT Sans Narrow Bold take those roles (the
// display face writes lower case and Cyrillic, so "1x" and "25x" read as
// written and Russian headings keep the narrow bold look). Russian, Japanese
// and Korean texts use the system face of the language instead (Noto), at
// the smaller size the screens give for it, as the condensed faces either
// lack the script or set it too tight; each style keeps its weight there,
// and Russian keeps the display face itself.
class FontChoice {
 public:
  enum class Face { AvenirMedium, AvenirRegular, AvenirBold, AvenirDemiBold, Impact };

  struct Font {
    std::string family;
    // CSS-style weight: 400 regular, 500 medium, 700 bold.
    int weight = 400;
    int pixelSize = 0;
    bool operator==(const Font&) const = default;
  };

  static constexpr const char* kCondensedFamily = "Roboto Condensed";
  static constexpr const char* kDisplayFamily = "PT Sans Narrow";
  static constexpr const char* kCyrillicSystemFamily = "Noto Sans";
  static constexpr const char* kJapaneseSystemFamily = "Noto Sans CJK JP";
  static constexpr const char* kKoreanSystemFamily = "Noto Sans CJK KR";

  static bool useSystemFont(GameLanguage language);
  // The face at `size`, or the language's system face at `systemSize` when
  // useSystemFont is true. Sizes are logical pixels.
  static Font choose(Face face, int size, int systemSize, GameLanguage language);
};

}  // namespace kelvray
