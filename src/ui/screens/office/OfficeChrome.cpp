/*
 * Builds the header, footer, buttons and labels that the office screens have in common. A screen
 * calls build first, adds its own content to the returned column, and may then add a footer, which
 * lands below whatever the column already holds. Widgets are parented to the screen or its bands,
 * so the struct holds plain pointers and can be copied. Captions are left to languageSetup, which
 * needs the pointers set by build.
 */
#include "ui/screens/office/OfficeChrome.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/LanguageHelper.h"
#include "services/SoundFactory.h"
#include "ui/framework/Colours.h"
#include "rules/common/Palette.h"
#include "ui/framework/ScreenShortcuts.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/ScreenHeader.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/effects/GfxHelper.h"

namespace kelvray::ui {

namespace {
constexpr int kBackWidth = 86;
}  // namespace

OfficeChrome OfficeChrome::build(QWidget* screen) {
  OfficeChrome chrome;
  chrome.column = new QVBoxLayout(screen);
  chrome.column->setContentsMargins(0, 0, 0, 0);
  chrome.column->setSpacing(0);

  const ScreenHeader made =
      ScreenHeader::build(screen, kHeaderHeight, {kBackWidth, kButtonHeight}, {kMargin + 2, 0, kMargin + 4, 0}, 8, 14);
  chrome.header = made.band;
  chrome.btnBack = made.btnBack;
  QHBoxLayout* row = made.row;
  chrome.lblTitle = label(chrome.header, "lblTitle", TQAppearance::getFontAvenirBold(17, 15), palette::kText);
  // Lets a long title shrink instead of widening the whole screen.
  chrome.lblTitle->setMinimumWidth(10);
  row->addWidget(chrome.lblTitle, 1);
  chrome.headerTrailing = new QHBoxLayout;
  chrome.headerTrailing->setSpacing(6);
  row->addLayout(chrome.headerTrailing);
  chrome.column->addWidget(chrome.header);
  return chrome;
}

QHBoxLayout* OfficeChrome::addFooter(QWidget* screen, QVBoxLayout* column) {
  auto* footer = new QWidget(screen);
  footer->setObjectName(QStringLiteral("viewFooter"));
  footer->setFixedHeight(kFooterHeight);
  auto* row = new QHBoxLayout(footer);
  // The margins leave 38 - 4 - 4 = 30 pixels of height, exactly kButtonHeight.
  row->setContentsMargins(kMargin + 2, kMargin, kMargin + 2, kMargin);
  row->setSpacing(6);
  column->addWidget(footer);
  return row;
}

void OfficeChrome::languageSetup() const {
  btnBack->setText(qtext("Misc_Back"));
  btnBack->setFont(TQAppearance::getFontAvenirRegular(15, 13));
  lblTitle->setFont(TQAppearance::getFontAvenirBold(17, 15));
}

TQButton* OfficeChrome::button(QWidget* parent, const char* name, const char* icon) {
  auto* made = new TQButton(parent);
  made->setObjectName(QString::fromLatin1(name));
  made->setDefaultProperties();
  if (icon) made->setIconName(icon);
  return made;
}

QLabel* OfficeChrome::label(QWidget* parent, const char* name, const QFont& font, std::uint32_t colour) {
  auto* made = new QLabel(parent);
  made->setObjectName(QString::fromLatin1(name));
  // Plain text keeps names and other outside strings from being read as markup.
  made->setTextFormat(Qt::PlainText);
  // Clicks pass through to the widget beneath, so a label on a button does not block it.
  made->setAttribute(Qt::WA_TransparentForMouseEvents);
  made->setFont(font);
  setTextColour(made, colour);
  return made;
}

void OfficeChrome::setTextColour(QLabel* label, std::uint32_t rgba) {
  // Inside a button a label would take the button's text colour.
  label->setForegroundRole(QPalette::WindowText);
  // The palette is copied, changed and set back, so its other colours are kept.
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, colourFromRGBA(rgba));
  label->setPalette(colours);
}

}  // namespace kelvray::ui
