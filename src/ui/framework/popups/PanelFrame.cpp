#include "ui/framework/popups/PanelFrame.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/framework/Colours.h"

namespace kelvray::ui {
namespace {
constexpr std::uint32_t kPanel = 0x1B2540F2;
constexpr std::uint32_t kPanelRim = 0xFFFFFF30;
}  // namespace

PanelFrame::PanelFrame(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("parentPanel")); }

void PanelFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath outline;
  outline.addRoundedRect(area, 8, 8);
  painter.fillPath(outline, colourFromRGBA(kPanel));
  painter.setPen(QPen(colourFromRGBA(kPanelRim), 1));
  painter.drawPath(outline);
}

}  // namespace kelvray::ui
