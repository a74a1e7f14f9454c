/*
 * Lays out the frame that the summary screens fill: header, two content areas and footer, stacked
 * in one column. build returns pointers to the pieces the caller needs, and the Qt parents own the
 * widgets. The widths are chosen so that the money title, the money table and Next line up in one
 * right-hand column.
 */
#include "ui/screens/summaries/SummaryChrome.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QTransform>
#include <QVBoxLayout>

#include "ui/framework/Colours.h"
#include "ui/framework/Images.h"
#include "rules/common/Palette.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/effects/GfxHelper.h"
#include "ui/framework/controls/SummaryWidgets.h"

namespace kelvray::ui {

SummaryChrome SummaryChrome::build(QWidget* screen, const char* listTitleName) {
  SummaryChrome chrome;
  auto* column = new QVBoxLayout(screen);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  chrome.header = new QWidget(screen);
  chrome.header->setObjectName(QStringLiteral("viewHeader"));
  chrome.header->setFixedHeight(kHeaderHeight);
  chrome.header->setAutoFillBackground(true);
  GfxHelper::setBackground(chrome.header, colourFromRGBA(palette::kHeaderBar));
  auto* headerRow = new QHBoxLayout(chrome.header);
  headerRow->setContentsMargins(10, 0, 10, 0);
  headerRow->setSpacing(8);
  const QFont titleFont = TQAppearance::getFontAvenirBold(14, 13);
  chrome.listTitle = new ElidedLabel(chrome.header);
  chrome.listTitle->setObjectName(QString::fromLatin1(listTitleName));
  chrome.listTitle->setFont(titleFont);
  summary_look::setTextColour(chrome.listTitle, palette::kText);
  chrome.moneyTitle = summary_look::label(chrome.header, "lblMoneyTitle", titleFont, palette::kText);
  chrome.moneyTitle->setAlignment(Qt::AlignCenter);
  // With the header's right margin of 10 the title takes 206 of 216 points, which puts its centre
  // 113 from the right edge; the money table's centre is at 4 + 108 = 112.
  chrome.moneyTitle->setFixedWidth(kMoneyWidth - 10);
  headerRow->addWidget(chrome.listTitle, 1);
  headerRow->addWidget(chrome.moneyTitle);
  column->addWidget(chrome.header);

  auto* body = new QHBoxLayout;
  body->setContentsMargins(4, 4, 4, 0);
  body->setSpacing(6);
  chrome.listArea = new QWidget(screen);
  chrome.listArea->setObjectName(QStringLiteral("viewList"));
  chrome.moneyArea = new QWidget(screen);
  chrome.moneyArea->setObjectName(QStringLiteral("viewMoney"));
  chrome.moneyArea->setFixedWidth(kMoneyWidth);
  // Callers add their lists through area->layout(), which would be null without these inner
  // layouts.
  for (QWidget* area : {chrome.listArea, chrome.moneyArea}) {
    auto* inner = new QVBoxLayout(area);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
  }
  body->addWidget(chrome.listArea, 1);
  body->addWidget(chrome.moneyArea);
  column->addLayout(body, 1);

  auto* footer = new QHBoxLayout;
  footer->setContentsMargins(6, 5, 6, 6);
  footer->setSpacing(6);
  chrome.listButtons = new QHBoxLayout;
  chrome.listButtons->setSpacing(6);
  footer->addLayout(chrome.listButtons);
  // The stretch takes the spare width, keeping the list buttons left and Next right however many
  // buttons are added.
  footer->addStretch(1);
  chrome.btnNext = new TQButton(screen);
  chrome.btnNext->setObjectName(QStringLiteral("btnNext"));
  chrome.btnNext->setDefaultProperties();
  chrome.btnNext->setIconName("NextArrow");
  // This gives 176 by 31 points. The footer's margins of 5 and 6 bring the height back to
  // kFooterHeight, 42.
  chrome.btnNext->setFixedSize(kMoneyWidth - 40, kFooterHeight - 11);
  footer->addWidget(chrome.btnNext);
  footer->addSpacing(17);
  column->addLayout(footer);
  return chrome;
}

TQButton* SummaryChrome::iconButton(QWidget* parent, const char* name, const char* image, int degrees) {
  auto* button = new TQButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setDefaultProperties();
  button->setFixedSize(44, kFooterHeight - 11);
  if (degrees == 0) {
    button->setIconName(image);
  } else {
    // The picture is drawn at two pixels per point, and the turned copy is marked with the same
    // ratio so that it stays sharp without appearing twice as large.
    const QSize side(40, 40);
    QPixmap turned = Images::pixmap(image, side, 2.0).transformed(QTransform().rotate(degrees));
    turned.setDevicePixelRatio(2.0);
    button->setIcon(QIcon(turned));
  }
  button->setIconSide(18);
  return button;
}

}  // namespace kelvray::ui
