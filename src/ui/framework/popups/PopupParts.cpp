#include "ui/framework/popups/PopupParts.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>

#include "foundation/ImageLookup.h"

namespace kelvray::ui {

QAbstractButton* makePopupButton(QWidget* parent, const char* objectName, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setFocusPolicy(Qt::NoFocus);
  button->setMinimumSize(96, 32);
  return button;
}

QLabel* makeMessageLabel(QWidget* parent, const char* objectName, int pixelSize) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(objectName));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(255, 255, 255, 0xE6));
  label->setPalette(palette);
  return label;
}

QPixmap popupImage(const std::string& name, int side) {
  const auto path = ImageLookup::pathForImage(name);
  if (!path) return {};
  QSvgRenderer renderer(QString::fromStdString(path->string()));
  if (!renderer.isValid()) return {};
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  QPixmap pixmap(QSize(side, side) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  QSizeF fitted = renderer.defaultSize();
  fitted.scale(side, side, Qt::KeepAspectRatio);
  renderer.render(&painter, QRectF(QPointF((side - fitted.width()) / 2, (side - fitted.height()) / 2), fitted));
  return pixmap;
}

}  // namespace kelvray::ui
