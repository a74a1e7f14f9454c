#include "ui/framework/TQAppearance.h"

#include <QStringList>
#include <algorithm>

#include "foundation/GameOptions.h"

namespace kelvray::ui {

bool TQAppearance::useSystemFont() {
  return GameOptions::isRussian() || GameOptions::isJapanese() || GameOptions::isKorean();
}

QFont TQAppearance::toFont(const FontChoice::Font& choice) {
  QFont font;
  // Noto Sans after the chosen face: a user's club name may hold letters the
  // condensed or display face lacks, and a known fallback beats whatever
  // fontconfig would pick.
  font.setFamilies({QString::fromStdString(choice.family), QString::fromUtf8(FontChoice::kCyrillicSystemFamily)});
  font.setWeight(static_cast<QFont::Weight>(choice.weight));
  font.setPixelSize(std::max(1, choice.pixelSize));
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

QFont TQAppearance::make(FontChoice::Face face, int size, int systemSize) {
  return toFont(FontChoice::choose(face, size, systemSize, GameOptions::getLanguage()));
}

QFont TQAppearance::getFontAvenirMedium(int size, int systemSize) {
  return make(FontChoice::Face::AvenirMedium, size, systemSize);
}
QFont TQAppearance::getFontAvenirRegular(int size, int systemSize) {
  return make(FontChoice::Face::AvenirRegular, size, systemSize);
}
QFont TQAppearance::getFontAvenirBold(int size, int systemSize) {
  return make(FontChoice::Face::AvenirBold, size, systemSize);
}
QFont TQAppearance::getFontAvenirDemiBold(int size, int systemSize) {
  return make(FontChoice::Face::AvenirDemiBold, size, systemSize);
}
QFont TQAppearance::getFontImpact(int size, int systemSize) {
  return make(FontChoice::Face::Impact, size, systemSize);
}

}  // namespace kelvray::ui
