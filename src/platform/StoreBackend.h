#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kelvray::platform {

// A price in hundredths of the currency unit, so that prices compare exactly.
struct StorePrice {
  std::int64_t hundredths = 0;

  auto operator<=>(const StorePrice&) const = default;
  explicit operator float() const { return static_cast<float>(hundredths) / 100.0f; }
  explicit operator double() const { return static_cast<double>(hundredths) / 100.0; }
  // "4.99"; false for anything else than digits with at most two decimals.
  static std::optional<StorePrice> parse(const std::string& text);
  std::string toString() const;
};

struct StoreProduct {
  std::string productIdentifier;
  std::string title;
  std::string description;
  StorePrice priceValue;
  std::string currencyCode;  // "USD"

  const std::string& localizedTitle() const { return title; }
  StorePrice price() const { return priceValue; }
  bool operator==(const StoreProduct&) const = default;
};

struct StoreTransaction {
  enum class State { Purchasing, Purchased, Failed, Deferred };
  // The error codes the game tells apart: 2 is the player cancelling.
  static constexpr int kErrorUnknown = 0;
  static constexpr int kErrorPaymentCancelled = 2;

  std::string transactionIdentifier;
  std::string productIdentifier;
  State state = State::Purchasing;
  int errorCode = kErrorUnknown;
  std::string errorDescription;
  bool operator==(const StoreTransaction&) const = default;
};

// The shop's store: a product request and a payment queue. Answers and
// transactions arrive on the main queue. A transaction that is purchased or
// failed stays pending, across restarts too, until it is finished; setting
// the observer delivers every pending one again, as a real payment queue does.
class StoreBackend {
 public:
  using ProductsCallback = std::function<void(bool ok, std::vector<StoreProduct> products)>;
  using TransactionObserver = std::function<void(const std::vector<StoreTransaction>& transactions)>;

  virtual ~StoreBackend() = default;

  // The products of `identifiers` the store knows; may never answer.
  virtual void requestProducts(const std::set<std::string>& identifiers, ProductsCallback callback) = 0;
  virtual void addPayment(const std::string& productIdentifier) = 0;
  virtual void setTransactionObserver(TransactionObserver observer) = 0;
  virtual void finishTransaction(const std::string& transactionIdentifier) = 0;
};

// Asks the player whether to pay. The window installs a dialog; until then
// nobody can say yes, so nothing is bought.
class PurchaseConfirmer {
 public:
  enum class Answer { Buy, Cancel, Decline };
  using Answered = std::function<void(Answer)>;
  virtual ~PurchaseConfirmer() = default;
  virtual void confirm(const StoreProduct& product, Answered answered) = 0;
};

class ConsolePurchaseConfirmer final : public PurchaseConfirmer {
 public:
  void confirm(const StoreProduct& product, Answered answered) override;
};

// How the local store behaves when a script drives it, for tests and for
// trying the shop's paths by hand (KELVRAY_STORE_SCRIPT names a file).
//   list: ok | fail | hang | shuffled
//   purchase <product id or *>: success | cancel | fail | deferred | hang
//   delay: <seconds before each answer>
//   pending: <product id>     (a paid purchase left unfinished by a last run)
struct StoreScript {
  enum class List { Ok, Fail, Hang, Shuffled };
  enum class Purchase { Success, Cancel, Fail, Deferred, Hang };

  List list = List::Ok;
  Purchase purchase = Purchase::Success;  // for products not named below
  std::map<std::string, Purchase> purchases;
  double delaySeconds = 0;
  std::vector<std::string> pendingAtStart;

  Purchase purchaseOf(const std::string& productIdentifier) const;
  // Nothing, after a console line, when a line cannot be read.
  static std::optional<StoreScript> parse(const std::string& text);
  static std::optional<StoreScript> fromEnvironment();
};

// The store of the desktop game: the catalogue comes from the bundle, the
// player confirms each payment (or a script answers), and pending
// transactions live in the defaults store so a crash before finishing brings
// them back at the next start.
class LocalStore final : public StoreBackend, public std::enable_shared_from_this<LocalStore> {
 public:
  static constexpr const char* kPendingKey = "store-pending";
  static constexpr const char* kFinishedKey = "store-finished";
  static constexpr const char* kNextIdKey = "store-next-transaction";

  LocalStore(std::vector<StoreProduct> catalogue, std::optional<StoreScript> script,
             std::shared_ptr<PurchaseConfirmer> confirmer = std::make_shared<ConsolePurchaseConfirmer>());

  // "store/Catalogue.txt" of the bundle; a damaged catalogue ends the game.
  // Titles and descriptions come from "store/<language>.lproj/Catalogue.txt"
  // for the device's first language that has one.
  static std::shared_ptr<LocalStore> fromBundle(const std::filesystem::path& bundleRoot);
  // "product id | title | description" lines over the catalogue's names; a
  // line that cannot be read is skipped after a console line.
  static void localize(std::vector<StoreProduct>& catalogue, const std::string& text);
  // Nothing, after a console line, when a line cannot be read.
  static std::optional<std::vector<StoreProduct>> parseCatalogue(const std::string& text);

  void requestProducts(const std::set<std::string>& identifiers, ProductsCallback callback) override;
  void addPayment(const std::string& productIdentifier) override;
  void setTransactionObserver(TransactionObserver observer) override;
  void finishTransaction(const std::string& transactionIdentifier) override;

  void setScript(std::optional<StoreScript> script) { script_ = std::move(script); }
  void setConfirmer(std::shared_ptr<PurchaseConfirmer> confirmer) { confirmer_ = std::move(confirmer); }
  const std::vector<StoreProduct>& catalogue() const { return catalogue_; }
  // Purchased or failed and not finished yet, oldest first.
  std::vector<StoreTransaction> pendingTransactions() const;

 private:
  const StoreProduct* find(const std::string& productIdentifier) const;
  StoreTransaction newTransaction(const std::string& productIdentifier);
  void settle(StoreTransaction transaction, StoreScript::Purchase outcome);
  void settleAfterConfirm(StoreTransaction transaction, PurchaseConfirmer::Answer answer);
  bool keepPending(const StoreTransaction& transaction);
  void deliver(std::vector<StoreTransaction> transactions, double delay);
  double delay() const { return script_ ? script_->delaySeconds : 0; }

  std::vector<StoreProduct> catalogue_;
  std::optional<StoreScript> script_;
  std::shared_ptr<PurchaseConfirmer> confirmer_;
  TransactionObserver observer_;
  bool pendingAtStartAdded_ = false;
};

}  // namespace kelvray::platform
