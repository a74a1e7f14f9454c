#include "ui/framework/Images.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <QWidget>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

#include "foundation/ImageLookup.h"
#include "platform/Console.h"

namespace kelvray::ui {
namespace {

// Drawn pictures by file, box, ratio and tint, in two kinds.
//
// Small ones (icons, flags, row badges, at most 64 x 64 points) are drawn
// again on every paint of a row or a button, so the most recently used stay
// up to a budget in kilobytes that holds a screen's worth of them even where
// there are many (the club badges of club creation's grid, 2.6 MB at a
// ratio of 2.75).
//
// Large ones (a logo, the menu's shield) are set once on a label, which
// holds the pixels anyway; the cache keeps them only while some widget still
// shares them, so a screen's tween that asks for the same picture on every
// frame draws it once, and a picture no one shows any more is freed with its
// last holder instead of staying for good. A tween that changes the size on
// every frame leaves nothing behind either.
constexpr qsizetype kSmallCacheKilobytes = 4 * 1024;
constexpr int kLargestSmallSide = 64;

bool isSmall(QSize logicalSize) {
  return logicalSize.width() * logicalSize.height() <= kLargestSmallSide * kLargestSmallSide;
}

QCache<QString, QPixmap>& smallCache() {
  static QCache<QString, QPixmap> drawn(kSmallCacheKilobytes);
  return drawn;
}

QHash<QString, QPixmap>& sharedLarge() {
  static QHash<QString, QPixmap> drawn;
  return drawn;
}

// Forgets the large pictures only the cache still holds.
void dropUnsharedLarge() {
  sharedLarge().removeIf([](const QHash<QString, QPixmap>::iterator entry) { return entry.value().isDetached(); });
}

// Where each name was found: rows ask for their icons on every paint, and a
// lookup costs a few calls to the file system. Names that resolve to nothing
// are looked up (and logged) each time, as before.
std::unordered_map<std::string, std::filesystem::path>& foundFiles() {
  static std::unordered_map<std::string, std::filesystem::path> found;
  return found;
}

std::optional<std::filesystem::path> fileFor(const std::string& name) {
  auto& found = foundFiles();
  if (const auto known = found.find(name); known != found.end()) return known->second;
  std::optional<std::filesystem::path> path = ImageLookup::pathForImage(name);
  if (path) found.emplace(name, *path);
  return path;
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
  const std::optional<std::filesystem::path> path = fileFor(name);
  if (!path) return {};

  // Any request will do to let go of large pictures whose screen has gone:
  // the buttons of the screen now shown ask for their icons on every paint.
  dropUnsharedLarge();
  const QString key = cacheKey(*path, logicalSize, ratio, tint);
  const bool small = isSmall(logicalSize);
  if (small) {
    if (const QPixmap* hit = smallCache().object(key)) return *hit;
  } else {
    if (const auto hit = sharedLarge().constFind(key); hit != sharedLarge().cend()) return *hit;
  }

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
  if (small) {
    const qsizetype kilobytes = std::max<qsizetype>(1, pixmap.width() * pixmap.height() * 4 / 1024);
    smallCache().insert(key, new QPixmap(pixmap), kilobytes);
  } else {
    sharedLarge().insert(key, pixmap);
  }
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

void Images::clearCache() {
  foundFiles().clear();
  smallCache().clear();
  sharedLarge().clear();
}

}  // namespace kelvray::ui
