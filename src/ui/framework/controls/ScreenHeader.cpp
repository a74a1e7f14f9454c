/*
 * Builds the band as a child of the screen, gives it a horizontal row and puts the Back button
 * first in it. Qt's parent ownership deletes these objects along with the screen, so the returned
 * struct holds plain pointers that own nothing.
 */
#include "ui/framework/controls/ScreenHeader.h"

#include <QHBoxLayout>
#include <QWidget>

#include "ui/framework/Colours.h"
#include "rules/common/Palette.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/effects/GfxHelper.h"

namespace kelvray::ui {

ScreenHeader ScreenHeader::build(QWidget* screen, int height, QSize backSize, QMargins margins, int spacing,
                                 int iconSide) {
  ScreenHeader header;
  // The band joins no layout here: its position and width are left to the caller.
  header.band = new QWidget(screen);
  header.band->setObjectName(QStringLiteral("viewHeader"));
  header.band->setFixedHeight(height);
  GfxHelper::setBackground(header.band, colourFromRGBA(palette::kHeaderBar));
  header.row = new QHBoxLayout(header.band);
  header.row->setContentsMargins(margins);
  header.row->setSpacing(spacing);
  header.btnBack = new TQButton(header.band);
  header.btnBack->setObjectName(QStringLiteral("btnBack"));
  header.btnBack->setDefaultProperties();
  header.btnBack->setIconName("IconLeftChevronWhite");
  if (iconSide > 0) header.btnBack->setIconSide(iconSide);
  header.btnBack->setFixedSize(backSize);
  header.row->addWidget(header.btnBack);
  return header;
}

}  // namespace kelvray::ui
