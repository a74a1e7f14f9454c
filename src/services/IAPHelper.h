#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/DefaultsStore.h"
#include "platform/StoreBackend.h"

namespace kelvray {

// The store's product request and payment queue, turned into two
// notifications (the object is the product identifier). Observes the payment
// queue for its whole life. Main thread only.
class IAPHelper {
 public:
  static constexpr const char* kPurchasedNotification = "IAPHelperProductPurchasedNotification";
  static constexpr const char* kCancelledNotification = "IAPHelperProductPurchasedCancelled";
  // The transactions already credited, so that one delivered again (after a
  // crash before it was finished) never pays out twice. Saved with the career.
  static constexpr const char* kCreditedKey = "PERSIST_StoreCreditedTransactions";

  using CompletionHandler = std::function<void(bool success, std::vector<platform::StoreProduct> products)>;
  // Books the pack of `productIdentifier` and saves the career, with
  // `record` (the credited ids) in the same commit. True once both are on
  // disk; false leaves the transaction unfinished, to be credited next start.
  using CreditHandler =
      std::function<bool(const std::string& productIdentifier, platform::DefaultsStore::Batch record)>;

  explicit IAPHelper(std::set<std::string> productIdentifiers);
  virtual ~IAPHelper() = default;
  IAPHelper(const IAPHelper&) = delete;
  IAPHelper& operator=(const IAPHelper&) = delete;

  // Installed once at start, before any transaction can arrive, so a paid
  // pack is booked whether or not the shop is on screen.
  static void setCreditHandler(CreditHandler handler);
  // The handler installed now (empty when none), for tests.
  static const CreditHandler& creditHandlerForTesting();

  void requestProductsWithCompletionHandler(CompletionHandler completionHandler);
  bool requestInProgress() const { return requestInProgress_; }
  void buyProduct(const platform::StoreProduct& product);
  void paymentQueue(const std::vector<platform::StoreTransaction>& transactions);

  static bool wasCredited(const std::string& transactionIdentifier);
  const std::set<std::string>& productIdentifiers() const { return productIdentifiers_; }

 private:
  void completeTransaction(const platform::StoreTransaction& transaction);
  void failedTransaction(const platform::StoreTransaction& transaction);
  void provideContentForProductIdentifier(const std::string& productIdentifier);

  std::set<std::string> productIdentifiers_;
  bool requestInProgress_ = false;
  std::uint64_t requestGeneration_ = 0;
  // Callbacks of the store check this before touching the helper.
  std::shared_ptr<IAPHelper*> self_ = std::make_shared<IAPHelper*>(this);
};

// The helper with the game's six coin packs, made once.
class InAppGameIAPHelper final : public IAPHelper {
 public:
  static InAppGameIAPHelper& sharedInstance();
  static std::set<std::string> coinPackIdentifiers();
  // For tests standing in for a restart of the game.
  static void resetForTesting();

  InAppGameIAPHelper() : IAPHelper(coinPackIdentifiers()) {}
};

}  // namespace kelvray
