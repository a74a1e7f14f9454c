#include "rules/common/FontChoice.h"

namespace kelvray {

bool FontChoice::useSystemFont(GameLanguage language) {
  return language == GameLanguage::Russian || language == GameLanguage::Japanese ||
         language == GameLanguage::Korean;
}

FontChoice::Font FontChoice::choose(Face face, int size, int systemSize, GameLanguage language) {
  // The system face comes in its regular weight whatever the style asked,
  // as the platform's system font of a size always did.
  if (useSystemFont(language)) {
    const char* family = language == GameLanguage::Japanese ? kJapaneseSystemFamily
                         : language == GameLanguage::Korean ? kKoreanSystemFamily
                                                            : kCyrillicSystemFamily;
    return {family, 400, systemSize};
  }
  // Roboto Condensed has no demi-bold; of its neighbours, bold keeps the
  // headings that use it as strong as they were drawn.
  switch (face) {
    case Face::AvenirMedium:
      return {kCondensedFamily, 500, size};
    case Face::AvenirRegular:
      return {kCondensedFamily, 400, size};
    case Face::AvenirBold:
    case Face::AvenirDemiBold:
      return {kCondensedFamily, 700, size};
    case Face::Impact:
      // The family's bold is the heavy cut the display face was chosen for.
      return {kDisplayFamily, 700, size};
  }
  return {kCondensedFamily, 400, size};
}

}  // namespace kelvray
