#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/framework/TQViewController.h"

class QGridLayout;
class QLabel;

namespace kelvray::platform {
struct StoreProduct;
}

namespace kelvray::ui {

class CountingLabel;
class ShopPackCell;
class TQButton;

// The shop: the six coin packs of the store, cheapest first, and the club's
// balance. A bought pack is credited and saved by the game's purchase
// handler whether or not the shop is still open; the shop only refreshes.
// Each time it appears it also reads the per-device gift list and applies a
// gift meant for this install, once.
class ShopViewController : public TQViewController {
  Q_OBJECT
 public:
  static constexpr double kMoneyCountSeconds = 0.5;

  explicit ShopViewController(QWidget* parent = nullptr);
  ~ShopViewController() override;

  void languageSetup() override;
  void didAppear() override;

  void refreshMoney(bool animated);
  void getAndRefreshInAppPurchases();
  void handleIapPress(const platform::StoreProduct& product);
  // The store has said the pack went through (it is already credited).
  void handlePurchase(const std::optional<platform::StoreProduct>& product);
  void checkForRedeemCodes();
  // Applies one gift list's grants for this install and shows what they
  // came to.
  void handleRedeemEntries(const std::vector<std::string>& grants);
  void btnBackPressed();

  const std::vector<platform::StoreProduct>& iapItems() const { return iapItems_; }

 private:
  void reloadGrid();

  std::vector<platform::StoreProduct> iapItems_;
  std::vector<ShopPackCell*> cells_;

  QWidget* viewHeader_ = nullptr;
  TQButton* btnBack_ = nullptr;
  QLabel* lblTitle_ = nullptr;
  CountingLabel* lblMoney_ = nullptr;
  QLabel* lblAppStore_ = nullptr;
  QWidget* collShopItems_ = nullptr;
  QGridLayout* grid_ = nullptr;
};

}  // namespace kelvray::ui
