/*
 * Turns the store's transactions into credited packs and notifications. The observer set in the
 * constructor hands each batch to paymentQueue, which takes purchased entries through the credit
 * handler and failed ones to the cancel notification. A purchase is credited, then announced, then
 * finished with the store, and that order must hold. The credit handler is kept outside the
 * helper, so it survives when the helper is dropped and made again.
 */
#include "services/IAPHelper.h"

#include "platform/Console.h"
#include "platform/Platform.h"

namespace kelvray {

using platform::Console;
using platform::Platform;
using platform::StoreTransaction;

namespace {

IAPHelper::CreditHandler& creditHandler() {
  static IAPHelper::CreditHandler handler;
  return handler;
}

// Returns a copy, which completeTransaction extends before handing it on. A missing key or a value
// that is not an array reads as an empty record.
platform::Array creditedIds() {
  const auto stored = Platform::defaults().object(IAPHelper::kCreditedKey);
  return stored && stored->array() ? *stored->array() : platform::Array{};
}

std::unique_ptr<InAppGameIAPHelper>& gameHelper() {
  static std::unique_ptr<InAppGameIAPHelper> helper;
  return helper;
}

}  // namespace

IAPHelper::IAPHelper(std::set<std::string> productIdentifiers) : productIdentifiers_(std::move(productIdentifiers)) {
  // self_ is already set here, because default member initializers run before the constructor
  // body. The observer holds it weakly, so a batch arriving after the helper is gone is ignored.
  std::weak_ptr<IAPHelper*> weak = self_;
  Platform::store().setTransactionObserver([weak](const std::vector<StoreTransaction>& transactions) {
    if (auto self = weak.lock()) (*self)->paymentQueue(transactions);
  });
}

void IAPHelper::setCreditHandler(CreditHandler handler) { creditHandler() = std::move(handler); }

const IAPHelper::CreditHandler& IAPHelper::creditHandlerForTesting() { return creditHandler(); }

bool IAPHelper::wasCredited(const std::string& transactionIdentifier) {
  for (const auto& id : creditedIds())
    if (id.string() && *id.string() == transactionIdentifier) return true;
  return false;
}

void IAPHelper::requestProductsWithCompletionHandler(CompletionHandler completionHandler) {
  requestInProgress_ = true;
  // An answer counts only while its number is the latest. With requests 1 and 2 out, answer 1
  // returns early: its handler is not called, and requestInProgress_ stays true until answer 2.
  const std::uint64_t generation = ++requestGeneration_;
  std::weak_ptr<IAPHelper*> weak = self_;
  Platform::store().requestProducts(
      productIdentifiers_, [weak, generation, completionHandler = std::move(completionHandler)](
                               bool ok, std::vector<platform::StoreProduct> products) {
        auto self = weak.lock();
        if (!self || (*self)->requestGeneration_ != generation) return;
        (*self)->requestInProgress_ = false;
        if (!ok) {
          Console::line("Failed to load list of products.");
          if (completionHandler) completionHandler(false, {});
          return;
        }
        Console::line("Loaded list of products...");
        for (const auto& product : products)
          Console::linef("Found product: %s %s %0.2f", product.productIdentifier.c_str(), product.title.c_str(),
                         static_cast<double>(product.price()));
        if (completionHandler) completionHandler(true, std::move(products));
      });
}

void IAPHelper::buyProduct(const platform::StoreProduct& product) {
  Console::linef("Buying %s...", product.productIdentifier.c_str());
  Platform::store().addPayment(product.productIdentifier);
}

void IAPHelper::paymentQueue(const std::vector<StoreTransaction>& transactions) {
  Console::line("paymentQueue...");
  for (const auto& transaction : transactions) {
    // Transactions in other states are passed over, neither announced nor finished.
    if (transaction.state == StoreTransaction::State::Purchased) completeTransaction(transaction);
    else if (transaction.state == StoreTransaction::State::Failed) failedTransaction(transaction);
  }
}

void IAPHelper::completeTransaction(const StoreTransaction& transaction) {
  Console::line("completeTransaction...");
  const std::string& id = transaction.transactionIdentifier;
  // An id already on record skips the credit but is still announced and finished, so a repeated
  // delivery leaves the queue.
  if (!wasCredited(id)) {
    // The batch carries the whole list under its one key, so the earlier ids must be in it: a, b
    // becomes a, b, c.
    auto record = creditedIds();
    record.emplace_back(id);
    const auto& credit = creditHandler();
    // Finishing first would lose a paid pack to a crash in between; unfinished,
    // the store hands it to us again at the next start.
    if (!credit || !credit(transaction.productIdentifier, {{kCreditedKey, platform::Value(std::move(record))}})) {
      Console::linef("Could not credit %s; it stays with the store", id.c_str());
      return;
    }
  }
  provideContentForProductIdentifier(transaction.productIdentifier);
  Platform::store().finishTransaction(id);
}

void IAPHelper::failedTransaction(const StoreTransaction& transaction) {
  Console::line("failedTransaction...");
  // A cancelled payment is not logged as an error, but the notification below goes out either way,
  // so the waiting shop gets its answer.
  if (transaction.errorCode != StoreTransaction::kErrorPaymentCancelled)
    Console::linef("Transaction error: %s", transaction.errorDescription.c_str());
  Platform::notificationCenter().post(kCancelledNotification, transaction.productIdentifier);
  Platform::store().finishTransaction(transaction.transactionIdentifier);
}

void IAPHelper::provideContentForProductIdentifier(const std::string& productIdentifier) {
  Console::linef("provideContentForProductIdentifier: %s", productIdentifier.c_str());
  Platform::notificationCenter().post(kPurchasedNotification, productIdentifier);
}

InAppGameIAPHelper& InAppGameIAPHelper::sharedInstance() {
  auto& helper = gameHelper();
  // Making the helper also sets the store's transaction observer, so the credit handler has to be
  // installed before the first call.
  if (!helper) helper = std::make_unique<InAppGameIAPHelper>();
  return *helper;
}

std::set<std::string> InAppGameIAPHelper::coinPackIdentifiers() {
  return {"kelvray2.small", "kelvray2.medium", "kelvray2.large", "kelvray2.xlarge", "kelvray2.huge", "kelvray2.mega"};
}

void InAppGameIAPHelper::resetForTesting() { gameHelper().reset(); }

}  // namespace kelvray
