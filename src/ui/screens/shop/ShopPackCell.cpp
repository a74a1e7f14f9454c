/*
 * Draws one store product as a button with icon, title, description and price tag. The constructor
 * fills in the texts once from the product and keeps only its identifier. The parts are not in a
 * layout: each resize runs layoutParts, which places them by hand and looks up the icon from that
 * identifier.
 */
#include "ui/screens/shop/ShopPackCell.h"

#include <QLabel>
#include <algorithm>

#include "platform/StoreBackend.h"

#include "ui/framework/Colours.h"
#include "ui/framework/Images.h"
#include "rules/common/Palette.h"
#include "ui/framework/RichText.h"
#include "ui/framework/TQAppearance.h"
#include "rules/shop/CoinPacks.h"

namespace kelvray::ui {
namespace {

// Used both as the margin at the edges and as the gap between parts.
constexpr int kPad = 6;
constexpr int kIconSide = 40;
constexpr int kPriceHeight = 22;
constexpr std::uint32_t kPriceTag = 0xFF9500FF;
constexpr std::uint32_t kPriceText = 0x000000FF;

// Store texts are outside text: shown as written, never as markup.
QLabel* part(QWidget* parent, const char* name, const QFont& font, std::uint32_t colour) {
  return RichText::labelOnButton(parent, name, font, colour);
}

}  // namespace

ShopPackCell::ShopPackCell(const platform::StoreProduct& product, QWidget* parent)
    : TQButton(parent), productIdentifier_(product.productIdentifier) {
  setObjectName(QString::fromStdString("ShopiApCell_" + product.productIdentifier));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  lblTitle_ = part(this, "lblTitle", TQAppearance::getFontAvenirDemiBold(14, 13), palette::kText);
  lblTitle_->setWordWrap(true);
  lblTitle_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lblTitle_->setText(QString::fromStdString(product.localizedTitle()));
  lblDescription_ = part(this, "lblDescription", TQAppearance::getFontAvenirRegular(11, 10), palette::kTextDim);
  lblDescription_->setWordWrap(true);
  lblDescription_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblDescription_->setText(QString::fromStdString(product.description));
  // A label used as a picture holder; the font and colour are there only because part asks for
  // them.
  imgIcon_ = part(this, "imgIcon", font(), palette::kText);
  imgIcon_->setAlignment(Qt::AlignCenter);
  lblPrice_ = part(this, "lblPrice", TQAppearance::getFontAvenirBold(13, 12), kPriceText);
  lblPrice_->setAlignment(Qt::AlignCenter);
  // Black on the orange tag, whatever the button's own look does.
  const QColor tag = colourFromRGBA(kPriceTag), ink = colourFromRGBA(kPriceText);
  // HexRgb writes the colour without its alpha byte, so the tag is opaque.
  lblPrice_->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; border-radius: 4px; }")
                               .arg(tag.name(QColor::HexRgb), ink.name(QColor::HexRgb)));
  lblPrice_->setText(QString::fromStdString(CoinPacks::costAsString(product)));
}

void ShopPackCell::resizeEvent(QResizeEvent* event) {
  TQButton::resizeEvent(event);
  layoutParts();
}

void ShopPackCell::layoutParts() {
  const int w = width(), h = height();
  imgIcon_->setGeometry(kPad, kPad, kIconSide, kIconSide);
  // A product without an icon leaves the square empty, and the title keeps its place beside it.
  if (const auto icon = CoinPacks::getProductIcon(productIdentifier_)) {
    imgIcon_->setPixmap(Images::pixmap(*icon, QSize(kIconSide, kIconSide), *this));
  } else {
    imgIcon_->clear();
  }
  const int textLeft = kPad * 2 + kIconSide;
  lblTitle_->setGeometry(textLeft, kPad, w - textLeft - kPad, kIconSide);
  // The price sits at the bottom and the description fills what is left. In a cell 120 high,
  // priceTop is 120 - 6 - 22 = 92; the description starts at 52 and is 92 - 40 - 18 = 34 high,
  // ending 6 above the price.
  const int priceTop = h - kPad - kPriceHeight;
  lblDescription_->setGeometry(kPad, kPad * 2 + kIconSide, w - 2 * kPad, priceTop - kIconSide - 3 * kPad);
  // The tag is as wide as its text plus 8 on each side, but never wider than the cell within its
  // margins.
  const int priceWidth = std::min(w - 2 * kPad, lblPrice_->sizeHint().width() + 16);
  lblPrice_->setGeometry(w - kPad - priceWidth, priceTop, priceWidth, kPriceHeight);
}

}  // namespace kelvray::ui
