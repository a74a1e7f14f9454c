/*
 * Makes the buttons, message labels and images that popups share. The widgets belong to the parent
 * passed in, and their object names let them be found by name.
 */
#include "ui/framework/popups/PopupParts.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

#include "foundation/ImageLookup.h"
#include "ui/framework/Colours.h"
#include "rules/common/Palette.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/TQButton.h"

namespace kelvray::ui {

QAbstractButton* makePopupButton(QWidget* parent, const char* objectName, const QString& text) {
  auto* button = new TQButton(text, parent);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setMinimumSize(104, 34);
  return button;
}

QLabel* makeMessageLabel(QWidget* parent, const char* objectName, int pixelSize) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(objectName));
  // Plain text keeps a message containing angle brackets from being read as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  label->setFont(TQAppearance::getFontAvenirMedium(pixelSize, pixelSize - 1));
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, colourFromRGBA(palette::kText));
  label->setPalette(colours);
  return label;
}

QPixmap popupImage(const std::string& name, int side) {
  const auto path = ImageLookup::pathForImage(name);
  if (!path) return {};
  QSvgRenderer renderer(QString::fromStdString(path->string()));
  if (!renderer.isValid()) return {};
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  // At ratio 2 a side of 64 gives 128 device pixels, while the painter below still works in 64 by
  // 64 units.
  QPixmap pixmap(QSize(side, side) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  // A new pixmap's contents are undefined, so it is cleared before the drawing, which may leave
  // bands uncovered.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  QSizeF fitted = renderer.defaultSize();
  // An image of 200 by 100 becomes 64 by 32 and is drawn 16 down, centred in the square.
  fitted.scale(side, side, Qt::KeepAspectRatio);
  renderer.render(&painter, QRectF(QPointF((side - fitted.width()) / 2, (side - fitted.height()) / 2), fitted));
  return pixmap;
}

}  // namespace kelvray::ui
