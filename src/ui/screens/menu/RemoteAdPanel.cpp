#include "ui/screens/menu/RemoteAdPanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "platform/Platform.h"
#include "services/RemoteAdEntry.h"
#include "services/RemoteAdPanelModel.h"

namespace kelvray::ui {
namespace {

QRect toRect(const RemoteAdPanelModel::Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

}  // namespace

RemoteAdPanel::RemoteAdPanel(QWidget* parent, std::shared_ptr<RemoteAdEntry> entry)
    : QWidget(parent), entry_(std::move(entry)) {
  setObjectName(QStringLiteral("remoteAdPanel"));
  if (entry_->img())
    picture_.loadFromData(reinterpret_cast<const uchar*>(entry_->img()->data()),
                          static_cast<int>(entry_->img()->size()));
}

void RemoteAdPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, RemoteAdPanelModel::kBackgroundAlpha));
  const auto layout = RemoteAdPanelModel::layout(width(), height());
  if (picture_.isNull()) return;
  QPainterPath clip;
  clip.addRoundedRect(toRect(layout.picture), layout.cornerRadius, layout.cornerRadius);
  painter.setClipPath(clip);
  painter.drawImage(toRect(layout.picture), picture_);
}

void RemoteAdPanel::mouseReleaseEvent(QMouseEvent* event) {
  const auto layout = RemoteAdPanelModel::layout(width(), height());
  const QPoint at = event->position().toPoint();
  if (toRect(layout.close).contains(at)) {
    deleteLater();
  } else if (toRect(layout.picture).contains(at)) {
    if (const auto url = RemoteAdPanelModel::storeUrlToOpen(*entry_)) platform::Platform::urlOpener().open(*url);
  }
}

}  // namespace kelvray::ui
