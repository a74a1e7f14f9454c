/*
 * Paints a filled rounded rectangle with a thin rim as the background of a popup's contents.
 */
#include "ui/framework/popups/PanelFrame.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/framework/Colours.h"
#include "rules/common/Palette.h"

namespace kelvray::ui {

PanelFrame::PanelFrame(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("parentPanel")); }

void PanelFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A pen 1 wide straddles its path, so the half-pixel inset keeps the rim inside the widget: at
  // width 100 the path runs from 0.5 to 99.5.
  const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath outline;
  outline.addRoundedRect(area, 8, 8);
  painter.fillPath(outline, colourFromRGBA(palette::kPanel));
  painter.setPen(QPen(colourFromRGBA(palette::kPanelRim), 1));
  painter.drawPath(outline);
}

}  // namespace kelvray::ui
