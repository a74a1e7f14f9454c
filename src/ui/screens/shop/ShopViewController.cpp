/*
 * Builds the shop screen, fills its grid with the store's packs and passes purchases and gifts on
 * to the game. The constructor only makes and places the widgets; languageSetup then sets texts
 * and fonts, shows the balance and asks for the products, so nothing readable appears before it
 * has run. Products land in iapItems_, reloadGrid turns them into cells, and a pressed cell leads
 * through handleIapPress to handlePurchase. Gifts take a separate path that starts in didAppear.
 * Store and download callbacks hold a QPointer, which turns null once the screen is destroyed.
 */
#include "ui/screens/shop/ShopViewController.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "foundation/GameKeyFactory.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "platform/StoreBackend.h"
#include "services/InAppPurchaseManager.h"
#include "services/NetworkHelper.h"
#include "services/SoundFactory.h"
#include "ui/framework/LayoutCheck.h"
#include "ui/framework/Colours.h"
#include "rules/common/Palette.h"
#include "ui/framework/ScreenShortcuts.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/CountingLabel.h"
#include "ui/framework/controls/ScreenHeader.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/effects/GfxHelper.h"
#include "rules/shop/CoinPacks.h"
#include "rules/shop/GiftRules.h"
#include "ui/screens/shop/ShopPackCell.h"

namespace kelvray::ui {
namespace {

using platform::Platform;

constexpr int kHeaderHeight = 44;
constexpr int kColumns = 3;


// The plain text format keeps a translation with a < or & in it from being read as markup.
QLabel* label(QWidget* parent, const char* name, Qt::Alignment alignment) {
  auto* made = new QLabel(parent);
  made->setObjectName(QString::fromLatin1(name));
  made->setTextFormat(Qt::PlainText);
  made->setAlignment(alignment);
  QPalette colours = made->palette();
  colours.setColor(QPalette::WindowText, colourFromRGBA(palette::kText));
  made->setPalette(colours);
  return made;
}

}  // namespace

ShopViewController::ShopViewController(QWidget* parent) : TQViewController(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  const ScreenHeader made = ScreenHeader::build(this, kHeaderHeight, {96, 32}, {6, 4, 10, 4}, 6);
  viewHeader_ = made.band;
  btnBack_ = made.btnBack;
  QHBoxLayout* header = made.row;
  lblTitle_ = label(viewHeader_, "lblTitle", Qt::AlignCenter);
  header->addWidget(lblTitle_, 1);
  lblMoney_ = new CountingLabel(viewHeader_);
  lblMoney_->setObjectName(QStringLiteral("lblMoney"));
  lblMoney_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblMoney_->setMinimumWidth(120);
  QPalette money = lblMoney_->palette();
  money.setColor(QPalette::WindowText, colourFromRGBA(palette::kMoneyPositive));
  lblMoney_->setPalette(money);
  // The formatter is given a double and the cast drops its fraction, so a step of 1250.7 is
  // written as 1250.
  lblMoney_->setFormatter(
      [](double value) { return QString::fromStdString(Helper::commasToMoney(static_cast<std::int64_t>(value))); });
  header->addWidget(lblMoney_);
  column->addWidget(viewHeader_);

  auto* body = new QWidget(this);
  auto* stack = new QGridLayout(body);
  stack->setContentsMargins(6, 6, 6, 6);
  collShopItems_ = new QWidget(body);
  collShopItems_->setObjectName(QStringLiteral("collShopItems"));
  grid_ = new QGridLayout(collShopItems_);
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setSpacing(6);
  // The packs and the store's message share cell 0,0, so either can fill the body and hiding the
  // message moves nothing.
  stack->addWidget(collShopItems_, 0, 0);
  lblAppStore_ = label(body, "lblAppStore", Qt::AlignCenter);
  lblAppStore_->setWordWrap(true);
  lblAppStore_->setProperty(LayoutCheck::kLiesOver, "the store's word stands where the packs will be");
  stack->addWidget(lblAppStore_, 0, 0);
  column->addWidget(body, 1);

  connect(btnBack_, &QAbstractButton::clicked, this, &ShopViewController::btnBackPressed);
}

// Defined here because the header only forward-declares StoreProduct, and destroying a vector of
// them needs the full type.
ShopViewController::~ShopViewController() = default;

// ---- Appearance ----

void ShopViewController::languageSetup() {
  btnBack_->setText(qtext("Misc_Back"));
  btnBack_->setFont(TQAppearance::getFontAvenirRegular(16, 14));
  lblTitle_->setText(qtext("GameMenu_Shop"));
  lblTitle_->setFont(TQAppearance::getFontAvenirBold(20, 17));
  lblMoney_->setFont(TQAppearance::getFontAvenirDemiBold(15, 14));
  lblAppStore_->setText(qtext("Shop_CellRetrieveAppStore"));
  lblAppStore_->setFont(TQAppearance::getFontAvenirMedium(17, 15));
  refreshMoney(false);
  getAndRefreshInAppPurchases();
}

void ShopViewController::didAppear() { checkForRedeemCodes(); }

void ShopViewController::refreshMoney(bool animated) {
  const auto balance = static_cast<double>(GameFactory::sharedInstance().userFinance().getBalance());
  lblMoney_->countTo(balance, animated ? kMoneyCountSeconds : 0);
}

// ---- The packs ----

void ShopViewController::getAndRefreshInAppPurchases() {
  InAppPurchaseManager& manager = InAppPurchaseManager::sharedInstance();
  const auto& available = manager.getAvailableProducts();
  // No list and an empty list are treated alike: both go on to ask the store.
  if (available && !available->empty()) {
    lblAppStore_->hide();
    iapItems_ = CoinPacks::getSortedItems(available);
    reloadGrid();
    return;
  }
  lblAppStore_->show();
  // The store's answer may come after the shop has gone.
  QPointer<ShopViewController> self(this);
  // The answer carries only a success flag, so the list itself is read from the manager again. The
  // message is hidden before the outcome is looked at, so that a failure does not leave it
  // standing behind the dialog.
  manager.loadProductsFromApple(false, [self](bool success) {
    if (!self) return;
    self->lblAppStore_->hide();
    if (!success) {
      self->displayDialog(LanguageHelper::get("Shop_AppStoreProb"));
      return;
    }
    self->iapItems_ = CoinPacks::getSortedItems(InAppPurchaseManager::sharedInstance().getAvailableProducts());
    self->reloadGrid();
  });
}

void ShopViewController::reloadGrid() {
  // Deleting a widget also takes it out of the layout and drops its click connection, so the grid
  // starts empty again.
  for (ShopPackCell* cell : cells_) delete cell;
  cells_.clear();
  for (std::size_t i = 0; i < iapItems_.size(); ++i) {
    auto* cell = new ShopPackCell(iapItems_[i], collShopItems_);
    // Cells fill row by row: index 4 lands in row 4 / 3 = 1 and column 4 % 3 = 1.
    const int at = static_cast<int>(i);
    grid_->addWidget(cell, at / kColumns, at % kColumns);
    // The lambda keeps its own copy of the product, so a later change to iapItems_ cannot alter
    // what this cell buys.
    connect(cell, &QAbstractButton::clicked, this, [this, product = iapItems_[i]] { handleIapPress(product); });
    cells_.push_back(cell);
  }
}

void ShopViewController::handleIapPress(const platform::StoreProduct& product) {
  platform::Console::line("Purchase " + product.localizedTitle());
  click();
  QPointer<ShopViewController> self(this);
  InAppPurchaseManager::sharedInstance().purchase(
      product, [self](bool success, std::optional<platform::StoreProduct> bought) {
        if (!self) return;
        if (!success) {
          self->displayDialog(LanguageHelper::get("Shop_PurchaseProb"));
          return;
        }
        self->handlePurchase(bought);
      });
}

// The product is optional and only feeds the log line; balance and grid are refreshed without it.
void ShopViewController::handlePurchase(const std::optional<platform::StoreProduct>& product) {
  if (product) platform::Console::line("Purchase complete: " + product->productIdentifier);
  refreshMoney(true);
  reloadGrid();
}

// ---- Gifts ----

void ShopViewController::checkForRedeemCodes() {
  const auto url = GiftRules::giftListUrl(Platform::settings());
  if (!url) return;
  const std::string installId = GameKeyFactory::getGameUUID();
  QPointer<ShopViewController> self(this);
  // The callback works on its own copies and leaves the widgets alone; what touches them goes
  // through postMain. An empty download, unreadable text or a list without grants ends the check
  // with no dialog.
  NetworkHelper::getFileAtURL(*url, [self, installId](const platform::Bytes& data) {
    if (data.empty()) return;
    const auto text = NetworkHelper::textFromData(data);
    if (!text) return;
    std::vector<std::string> grants = GiftRules::grantsFor(*text, installId);
    if (grants.empty()) return;
    // A list that arrives after the shop has gone is left for the next
    // visit: nothing is recorded, so nothing is lost.
    Platform::dispatcher().postMain([self, grants = std::move(grants)] {
      if (self) self->handleRedeemEntries(grants);
    });
  });
}

void ShopViewController::handleRedeemEntries(const std::vector<std::string>& grants) {
  // One list is one step: its money is booked and saved once, and the
  // player closes one dialog for all of it.
  for (const GiftRules::Outcome& outcome : GiftRules::handleRedeemEntries(grants, GameFactory::sharedInstance())) {
    // A message outcome only shows its text; any other kind starts the balance counting before the
    // success dialog opens.
    if (outcome.kind == GiftRules::Outcome::Kind::Message) {
      displayDialog(outcome.message);
    } else {
      refreshMoney(true);
      displayDialog(LanguageHelper::get("Shop_RedeemSuccessDesc"));
    }
  }
}

void ShopViewController::btnBackPressed() {
  click();
  vcBack();
}

}  // namespace kelvray::ui
