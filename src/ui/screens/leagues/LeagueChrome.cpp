/*
 * Builds the common frame of a screen and hands back pointers to its parts, for the screen to
 * fill. build() stacks header, body and optional footer in one column; the screen then adds small
 * buttons to headerButtons and its content to body. The button helpers fix sizes and object names
 * but place nothing, so the caller adds the result to a layout. Captions come later, through
 * languageSetup() and setCaption().
 */
#include "ui/screens/leagues/LeagueChrome.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QTransform>
#include <QVBoxLayout>

#include "foundation/LanguageHelper.h"
#include "ui/framework/Colours.h"
#include "ui/framework/Images.h"
#include "rules/common/Palette.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/ScreenHeader.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/effects/GfxHelper.h"
#include "ui/framework/controls/SummaryWidgets.h"

namespace kelvray::ui {
namespace {

constexpr qreal kIconRatio = 2.0;
constexpr int kIconSide = 16;

}  // namespace

LeagueChrome LeagueChrome::build(QWidget* screen, const char* titleName, bool withFooter) {
  LeagueChrome chrome;
  // This becomes the screen's own layout, so the screen must not have one yet and build() runs
  // once per screen.
  auto* column = new QVBoxLayout(screen);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  const ScreenHeader made = ScreenHeader::build(screen, kHeaderHeight, {78, kButtonHeight}, {4, 4, 4, 4}, 4, 14);
  chrome.header = made.band;
  chrome.btnBack = made.btnBack;
  QHBoxLayout* bar = made.row;
  chrome.lblTitle = new ElidedLabel(chrome.header);
  chrome.lblTitle->setObjectName(QString::fromLatin1(titleName));
  chrome.lblTitle->setAlignment(Qt::AlignCenter);
  chrome.lblTitle->setFont(TQAppearance::getFontAvenirBold(16, 14));
  summary_look::setTextColour(chrome.lblTitle, palette::kText);
  bar->addWidget(chrome.lblTitle, 1);
  chrome.headerButtons = new QHBoxLayout;
  chrome.headerButtons->setSpacing(3);
  bar->addLayout(chrome.headerButtons);
  column->addWidget(chrome.header);

  chrome.body = new QVBoxLayout;
  chrome.body->setContentsMargins(0, 0, 0, 0);
  chrome.body->setSpacing(0);
  // The body alone has a stretch, so it takes the height that the fixed header and footer leave.
  column->addLayout(chrome.body, 1);

  // Without a footer, chrome.footer stays null, and a caller must not add buttons to it.
  if (withFooter) {
    auto* footer = new QWidget(screen);
    footer->setObjectName(QStringLiteral("viewFooter"));
    footer->setFixedHeight(kFooterHeight);
    chrome.footer = new QHBoxLayout(footer);
    chrome.footer->setContentsMargins(4, 5, 4, 5);
    chrome.footer->setSpacing(4);
    column->addWidget(footer);
  }
  return chrome;
}

// Sets the font of the title but not its text, which the screen supplies, as it does the captions
// of its own buttons.
void LeagueChrome::languageSetup() const {
  setCaption(btnBack, QString::fromStdString(LanguageHelper::get("Misc_Back")));
  lblTitle->setFont(TQAppearance::getFontAvenirBold(16, 14));
}

void LeagueChrome::setCaption(TQButton* button, const QString& caption) {
  button->setFont(TQAppearance::getFontAvenirRegular(14, 13));
  button->setText(caption);
}

TQButton* LeagueChrome::chevronButton(QWidget* parent, const char* name, int degrees, bool twice) {
  auto* button = new TQButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setDefaultProperties();
  button->setFixedSize(kSmallButtonWidth, kButtonHeight);
  // Drawn at twice the size for sharp edges, then turned.
  const int side = static_cast<int>(kIconSide * kIconRatio);
  // Quarter turns keep the square's size; another angle would enlarge the pixmap and shift the
  // drawing below.
  const QPixmap chevron =
      Images::pixmap("IconLeftChevronWhite", QSize(side, side), 1.0).transformed(QTransform().rotate(degrees));
  QPixmap icon(side, side);
  icon.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixmap is changed and copied into the icon.
    QPainter painter(&icon);
    if (twice) {
      // Two chevrons overlapping along the way they point.
      const QSize half(side * 3 / 4, side * 3 / 4);
      const QPixmap small = chevron.scaled(half, Qt::KeepAspectRatio, Qt::SmoothTransformation);
      // The offset is turned with the picture. With a side of 32 it is 6.4 pixels: (-6.4, 0) at 0
      // degrees, (0, -6.4) at 90, so the pair spreads sideways or up and down.
      const QPointF along = QTransform().rotate(degrees).map(QPointF(-side / 5.0, 0));
      const QPointF centre((side - small.width()) / 2.0, (side - small.height()) / 2.0);
      painter.drawPixmap(centre - along, small);
      painter.drawPixmap(centre + along, small);
    } else {
      painter.drawPixmap(0, 0, chevron);
    }
  }
  // Set after the painting, which counts in raw pixels: from here the 32 pixels measure 16 and
  // match the icon side.
  icon.setDevicePixelRatio(kIconRatio);
  button->setIcon(QIcon(icon));
  button->setIconSide(kIconSide);
  return button;
}

TQButton* LeagueChrome::iconButton(QWidget* parent, const char* name, const char* image) {
  auto* button = new TQButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setDefaultProperties();
  button->setFixedSize(kSmallButtonWidth, kButtonHeight);
  button->setIconName(image);
  button->setIconSide(kIconSide);
  return button;
}

TQButton* LeagueChrome::textButton(QWidget* parent, const char* name) {
  auto* button = new TQButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setDefaultProperties();
  button->setFixedHeight(kButtonHeight);
  return button;
}

}  // namespace kelvray::ui
