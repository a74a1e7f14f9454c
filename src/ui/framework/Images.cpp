#include "ui/framework/Images.h"

#include <QCache>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <QWidget>
#include <cmath>
#include <filesystem>
#include <optional>

#include "foundation/ImageLookup.h"
#include "platform/Console.h"

namespace kelvray::ui {
namespace {

// Drawn pictures by file, box, ratio and tint. The cost is in kilobytes; a
// few screens' worth of badges, flags and logos fits well within it.
constexpr int kCacheKilobytes = 64 * 1024;

QCache<QString, QPixmap>& cache() {
  static QCache<QString, QPixmap> drawn(kCacheKilobytes);
  return drawn;
}

QString cacheKey(const std::filesystem::path& path, QSize size, qreal ratio, std::optional<QColor> tint) {
  QString key = QString::fromStdString(path.string()) + QLatin1Char('|') + QString::number(size.width()) +
                QLatin1Char('x') + QString::number(size.height()) + QLatin1Char('@') + QString::number(ratio, 'g', 6);
  if (tint) key += QLatin1Char('#') + QString::number(tint->rgba64(), 16);
  return key;
}

// The largest rectangle of the picture's shape that fits the box, centred.
QRectF fitted(QSizeF natural, QSize box) {
  if (natural.isEmpty()) return QRectF(QPointF(0, 0), QSizeF(box));
  const QSizeF size = natural.scaled(QSizeF(box), Qt::KeepAspectRatio);
  return QRectF(QPointF((box.width() - size.width()) / 2, (box.height() - size.height()) / 2), size);
}

QImage transparentImage(QSize deviceSize) {
  QImage image(deviceSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

std::optional<QImage> drawSvg(const QString& file, QSize deviceSize) {
  QSvgRenderer renderer(file);
  if (!renderer.isValid()) return std::nullopt;
  QImage image = transparentImage(deviceSize);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, fitted(renderer.viewBoxF().size(), deviceSize));
  }
  return image;
}

std::optional<QImage> drawBitmap(const QString& file, QSize deviceSize) {
  QImageReader reader(file);
  const QImage source = reader.read();
  if (source.isNull()) return std::nullopt;
  QImage image = transparentImage(deviceSize);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(fitted(QSizeF(source.size()), deviceSize), source);
  }
  return image;
}

QPixmap draw(const std::string& name, QSize logicalSize, qreal ratio, std::optional<QColor> tint) {
  if (logicalSize.isEmpty() || !(ratio > 0)) return {};
  const std::optional<std::filesystem::path> path = ImageLookup::pathForImage(name);
  if (!path) return {};

  const QString key = cacheKey(*path, logicalSize, ratio, tint);
  if (const QPixmap* hit = cache().object(key)) return *hit;

  const QSize deviceSize(static_cast<int>(std::lround(logicalSize.width() * ratio)),
                         static_cast<int>(std::lround(logicalSize.height() * ratio)));
  const QString file = QString::fromStdString(path->string());
  const bool svg = path->extension() == ".svg" || path->extension() == ".SVG";
  std::optional<QImage> image = svg ? drawSvg(file, deviceSize) : drawBitmap(file, deviceSize);
  if (!image) {
    platform::Console::linef("Image unreadable: %s", name.c_str());
    return {};
  }
  if (tint) {
    // Source-in keeps each pixel's coverage and takes the colour from the
    // tint, so edges stay smooth.
    QPainter painter(&*image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image->rect(), *tint);
  }

  QPixmap pixmap = QPixmap::fromImage(std::move(*image));
  pixmap.setDevicePixelRatio(ratio);
  const qsizetype kilobytes = std::max<qsizetype>(1, pixmap.width() * pixmap.height() * 4 / 1024);
  cache().insert(key, new QPixmap(pixmap), kilobytes);
  return pixmap;
}

}  // namespace

QPixmap Images::pixmap(const std::string& name, QSize logicalSize, qreal devicePixelRatio) {
  return draw(name, logicalSize, devicePixelRatio, std::nullopt);
}

QPixmap Images::pixmap(const std::string& name, QSize logicalSize, const QWidget& forWidget) {
  return draw(name, logicalSize, forWidget.devicePixelRatioF(), std::nullopt);
}

QPixmap Images::tinted(const std::string& name, QSize logicalSize, qreal devicePixelRatio, const QColor& tint) {
  return draw(name, logicalSize, devicePixelRatio, tint);
}

void Images::clearCache() { cache().clear(); }

}  // namespace kelvray::ui
