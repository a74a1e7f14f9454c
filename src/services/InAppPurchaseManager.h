#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AlertPresenter.h"
#include "platform/NotificationCenter.h"
#include "platform/StoreBackend.h"

namespace kelvray {

// What the shop uses: the product list, cheapest first, and a purchase under
// a wait alert whose answer reaches the shop one second after the store's.
// Main thread only.
class InAppPurchaseManager : public std::enable_shared_from_this<InAppPurchaseManager> {
 public:
  static constexpr double kTimeoutSeconds = 120;
  static constexpr double kAnswerDelaySeconds = 1.0;

  using LoadBlock = std::function<void(bool success)>;
  using PurchaseBlock = std::function<void(bool success, std::optional<platform::StoreProduct> product)>;

  static InAppPurchaseManager& sharedInstance();
  // Dropped at every new and continued game, so the list is loaded afresh.
  static void closeFactory();

  // Loads the list unless one is loaded and `force` is false, or a request
  // is still out, or there is no network; `block` may be empty.
  void loadProductsFromApple(bool force, LoadBlock block);
  void connectAndGetProducts(LoadBlock block);
  // Nothing before a successful load.
  const std::optional<std::vector<platform::StoreProduct>>& getAvailableProducts() const { return iApProducts_; }
  std::optional<platform::StoreProduct> getProductFromId(const std::string& productIdentifier) const;
  // With no network, only the fixed alert; `complete` is never called.
  void purchase(const platform::StoreProduct& product, PurchaseBlock complete);

  void productPurchased(const platform::Notification& notification);
  void productCancelled(const platform::Notification& notification);
  void timeout();

  // Use sharedInstance; public only so the instance can live in a shared_ptr.
  InAppPurchaseManager();
  ~InAppPurchaseManager();

 private:
  void dismissWaitAlert();
  void answerLater(bool success, const std::string& productIdentifier);

  std::optional<std::vector<platform::StoreProduct>> iApProducts_;
  platform::AlertPresenter::AlertId dialogAlert_ = 0;
  PurchaseBlock completionBlock_;
  platform::NotificationCenter::Token purchasedToken_ = 0;
  platform::NotificationCenter::Token cancelledToken_ = 0;
};

}  // namespace kelvray
