/*
 * Sits between the shop and the store helper: it keeps the product list, shows the wait alert and
 * passes on the outcome of a purchase. Load answers come back through a callback, purchase results
 * through the notifications subscribed to in the constructor. One completion block and one alert
 * id are held, so a new purchase replaces both. Delayed work captures a weak reference or its own
 * copies, so it may fire after the instance is gone.
 */
#include "services/InAppPurchaseManager.h"

#include "foundation/SortHelper.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "services/IAPHelper.h"
#include "services/NetworkHelper.h"

namespace kelvray {

using platform::Console;
using platform::Platform;

namespace {

std::shared_ptr<InAppPurchaseManager>& instanceSlot() {
  static std::shared_ptr<InAppPurchaseManager> instance;
  return instance;
}

}  // namespace

InAppPurchaseManager::InAppPurchaseManager() {
  // The notifications are posted on the main thread while the manager lives;
  // the destructor takes the observers away again.
  auto& center = Platform::notificationCenter();
  purchasedToken_ = center.addObserver(IAPHelper::kPurchasedNotification,
                                       [this](const platform::Notification& n) { productPurchased(n); });
  cancelledToken_ = center.addObserver(IAPHelper::kCancelledNotification,
                                       [this](const platform::Notification& n) { productCancelled(n); });
}

InAppPurchaseManager::~InAppPurchaseManager() {
  auto& center = Platform::notificationCenter();
  center.removeObserver(purchasedToken_);
  center.removeObserver(cancelledToken_);
}

InAppPurchaseManager& InAppPurchaseManager::sharedInstance() {
  auto& instance = instanceSlot();
  // The instance must be owned by a shared_ptr: weak_from_this, which the load, timeout and
  // purchase callbacks rely on, gives an empty pointer otherwise.
  if (!instance) instance = std::make_shared<InAppPurchaseManager>();
  return *instance;
}

void InAppPurchaseManager::closeFactory() { instanceSlot().reset(); }

void InAppPurchaseManager::loadProductsFromApple(bool force, LoadBlock block) {
  if (iApProducts_ && !force) return;
  // Checked before the reset below, so a call turned away here leaves the list as it was; its
  // block is dropped without being called.
  if (InAppGameIAPHelper::sharedInstance().requestInProgress()) {
    Console::line("Tried to reload iAP but it was still in progress so waiting...");
    return;
  }
  iApProducts_.reset();
  connectAndGetProducts(std::move(block));
}

void InAppPurchaseManager::connectAndGetProducts(LoadBlock block) {
  Console::line("Loading in app purchases...");
  if (!NetworkHelper::isInternetConnectionAvailable()) return;
  std::weak_ptr<InAppPurchaseManager> weak = weak_from_this();
  InAppGameIAPHelper::sharedInstance().requestProductsWithCompletionHandler(
      [weak, block = std::move(block)](bool success, std::vector<platform::StoreProduct> products) {
        auto self = weak.lock();
        if (!self) return;
        if (success) {
          Console::line("initInAppPurchaseManager Load Success");
          self->iApProducts_ = SortHelper::sortSKProductsByPrice(std::move(products));
        }
        // Called for failure as well as success. The sorted list is stored before the delay
        // starts, so it is in place when the block runs.
        if (block) Platform::dispatcher().postMainAfter(kAnswerDelaySeconds, [block, success] { block(success); });
      });
  // Never cancelled: it closes whatever wait alert is up when it fires.
  Platform::dispatcher().postMainAfter(kTimeoutSeconds, [weak] {
    if (auto self = weak.lock()) self->timeout();
  });
}

std::optional<platform::StoreProduct> InAppPurchaseManager::getProductFromId(
    const std::string& productIdentifier) const {
  if (iApProducts_)
    for (const auto& product : *iApProducts_)
      if (product.productIdentifier == productIdentifier) return product;
  return std::nullopt;
}

void InAppPurchaseManager::purchase(const platform::StoreProduct& product, PurchaseBlock complete) {
  if (!NetworkHelper::isInternetConnectionAvailable()) {
    Platform::alerts().show("No network connection",
                            "Cannot connect to the internet. Please check connection and try again.", "Ok.", {});
    return;
  }
  // Cancel only closes the alert: the payment is the store's by now.
  std::weak_ptr<InAppPurchaseManager> weak = weak_from_this();
  // Zero means no alert is up. Clearing the id on Cancel keeps dismissWaitAlert from dismissing a
  // closed alert later; the completion block stays and still gets the store's answer.
  dialogAlert_ = Platform::alerts().show("Connecting to AppStore.", "Please wait...", "Cancel", [weak] {
    if (auto self = weak.lock()) self->dialogAlert_ = 0;
  });
  // Set before buyProduct, so that a result posted during that call already finds the block of
  // this purchase.
  completionBlock_ = std::move(complete);
  InAppGameIAPHelper::sharedInstance().buyProduct(product);
}

void InAppPurchaseManager::productPurchased(const platform::Notification& notification) {
  Console::linef("Purchased: %s", notification.object.c_str());
  dismissWaitAlert();
  answerLater(true, notification.object);
}

void InAppPurchaseManager::productCancelled(const platform::Notification& notification) {
  dismissWaitAlert();
  answerLater(false, notification.object);
  Console::linef("Purchased Cancelled: %s", notification.object.c_str());
}

void InAppPurchaseManager::timeout() {
  dismissWaitAlert();
  Console::line("initInAppPurchaseManager timeout");
}

void InAppPurchaseManager::dismissWaitAlert() {
  if (dialogAlert_ == 0) return;
  Platform::alerts().dismiss(dialogAlert_);
  dialogAlert_ = 0;
}

void InAppPurchaseManager::answerLater(bool success, const std::string& productIdentifier) {
  // The block stays held: the shop's next purchase replaces it.
  if (!completionBlock_) return;
  // Block and product are copied now, so a purchase started or a list reloaded during the delay
  // does not change this answer. The product is empty when the id is not in the loaded list, as
  // before the first load.
  Platform::dispatcher().postMainAfter(
      kAnswerDelaySeconds, [block = completionBlock_, success, product = getProductFromId(productIdentifier)] {
        block(success, product);
      });
}

}  // namespace kelvray
