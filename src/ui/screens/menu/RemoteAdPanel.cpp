/*
 * Shows a picture ad as a child widget covering a screen. present decodes on a worker thread and
 * returns to the main thread before it touches a widget; the panel then paints itself and deletes
 * itself on a tap. Painting and hit testing both ask RemoteAdPanelModel for the layout at the
 * current size, so the tap areas follow what is drawn.
 */
#include "ui/screens/menu/RemoteAdPanel.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "platform/Platform.h"
#include "services/RemoteAdEntry.h"
#include "services/RemoteAdPanelModel.h"

namespace kelvray::ui {
namespace {

QRect toRect(const RemoteAdPanelModel::Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

}  // namespace

void RemoteAdPanel::present(QWidget* screen, std::shared_ptr<RemoteAdEntry> entry, std::function<bool()> stillWanted) {
  if (!entry || !entry->img()) return;
  QPointer<QWidget> over(screen);
  // Taken before entry is moved into the closure; the shared pointer keeps the bytes alive while
  // the worker reads them.
  std::shared_ptr<const platform::Bytes> bytes = entry->img();
  platform::Platform::dispatcher().runInBackground(
      [over, entry = std::move(entry), stillWanted = std::move(stillWanted), bytes = std::move(bytes)] {
        auto picture = std::make_shared<const QImage>(decodePicture(*bytes));
        platform::Platform::dispatcher().postMain([over, entry, stillWanted, picture] {
          // Asked on the main thread just before the panel is made, because the screen may have
          // been destroyed or left during decoding. An empty stillWanted counts as consent.
          if (picture->isNull() || !over || (stillWanted && !stillWanted())) return;
          auto* panel = new RemoteAdPanel(over, entry, *picture);
          panel->setGeometry(over->rect());
          panel->show();
          panel->raise();
        });
      });
}

QImage RemoteAdPanel::decodePicture(const platform::Bytes& bytes) {
  QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
    return {};
  // The largest picture allowed, in megabytes, at up to 64 bits a pixel.
  reader.setAllocationLimit(kMaxPictureSide * kMaxPictureSide * 8 / (1024 * 1024) + 1);
  return reader.read();
}

RemoteAdPanel::RemoteAdPanel(QWidget* parent, std::shared_ptr<RemoteAdEntry> entry, QImage picture)
    : QWidget(parent), entry_(std::move(entry)), picture_(std::move(picture)) {
  setObjectName(QStringLiteral("remoteAdPanel"));
}

void RemoteAdPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, RemoteAdPanelModel::kBackgroundAlpha));
  const auto layout = RemoteAdPanelModel::layout(width(), height());
  if (picture_.isNull()) return;
  const QRect target = toRect(layout.picture);
  const qreal scale = devicePixelRatioF();
  const QSize pixels = target.size() * scale;
  // Sizes are compared in device pixels: a 300 point target at a ratio of 2 needs a pixmap of 600,
  // which the ratio set below draws at 300 points again.
  if (shown_.size() != pixels) {
    shown_ = QPixmap::fromImage(picture_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    shown_.setDevicePixelRatio(scale);
  }
  QPainterPath clip;
  clip.addRoundedRect(target, layout.cornerRadius, layout.cornerRadius);
  painter.setClipPath(clip);
  painter.drawPixmap(target.topLeft(), shown_);
}

void RemoteAdPanel::mouseReleaseEvent(QMouseEvent* event) {
  const auto layout = RemoteAdPanelModel::layout(width(), height());
  const QPoint at = event->position().toPoint();
  // The close area is tested first, so it wins where it overlaps the picture. A tap on the veil
  // outside both does nothing.
  if (toRect(layout.close).contains(at)) {
    deleteLater();
  } else if (toRect(layout.picture).contains(at)) {
    if (const auto url = RemoteAdPanelModel::storeUrlToOpen(*entry_)) platform::Platform::urlOpener().open(*url);
    // Deletion waits for the event loop, as this handler is still running on the panel.
    deleteLater();
  }
}

}  // namespace kelvray::ui
