#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <string>

class QWidget;

namespace kelvray::ui {

// The game's pictures for screens. A name is what ImageLookup resolves (a
// bundle image with or without ".png", or the absolute path of an imported
// logo, SVG or PNG). Each picture is drawn afresh from its file at the size
// it is shown, in device pixels, so it stays sharp on any display; it is
// fitted whole into the requested box and centred, keeping its aspect, and
// the pixmap has the box's logical size. Main thread only.
class Images {
 public:
  // Null when the name resolves to nothing (ImageLookup logs that), the file
  // cannot be read, or the box is empty.
  static QPixmap pixmap(const std::string& name, QSize logicalSize, qreal devicePixelRatio);
  // At the widget's own device pixel ratio.
  static QPixmap pixmap(const std::string& name, QSize logicalSize, const QWidget& forWidget);

  // The picture as a template: its shape, every pixel in `tint`, keeping
  // each pixel's coverage (for particles and icons drawn in a screen's
  // colour).
  static QPixmap tinted(const std::string& name, QSize logicalSize, qreal devicePixelRatio, const QColor& tint);

  // Drops every drawn picture; after an imported logo replaces the file at
  // the same path, say.
  static void clearCache();
};

}  // namespace kelvray::ui
