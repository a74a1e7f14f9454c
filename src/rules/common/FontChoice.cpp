#include "rules/common/FontChoice.h"

namespace kelvray {

bool FontChoice::useSystemFont(GameLanguage language) {
  return language == GameLanguage::Russian || language == GameLanguage::Japanese ||
         language == GameLanguage::Korean;
}

namespace {

int weightOf(FontChoice::Face face) {
  switch (face) {
    case FontChoice::Face::AvenirMedium:
      return 500;
    case FontChoice::Face::AvenirRegular:
      return 400;
    // Roboto Condensed has no demi-bold; of its neighbours, bold keeps the
    // headings that use it as strong as they were drawn.
    case FontChoice::Face::AvenirBold:
    case FontChoice::Face::AvenirDemiBold:
    case FontChoice::Face::Impact:
      return 700;
  }
  return 400;
}

}  // namespace

FontChoice::Font FontChoice::choose(Face face, int size, int systemSize, GameLanguage language) {
  const int weight = weightOf(face);
  if (useSystemFont(language)) {
    // The display face has Cyrillic: Russian headings keep its look. The
    // other styles take the language's face at their own weight, so a bold
    // heading stays bold beside its neighbours.
    if (language == GameLanguage::Russian && face == Face::Impact) return {kDisplayFamily, weight, systemSize};
    const char* family = language == GameLanguage::Japanese ? kJapaneseSystemFamily
                         : language == GameLanguage::Korean ? kKoreanSystemFamily
                                                            : kCyrillicSystemFamily;
    return {family, weight, systemSize};
  }
  return {face == Face::Impact ? kDisplayFamily : kCondensedFamily, weight, size};
}

}  // namespace kelvray
