/*
 * Runs the shop without a remote store: products come from bundle text files, and payments are
 * answered by a script or a confirmer. A payment for a known product is announced as Purchasing,
 * then goes through settle, which writes a purchased or failed transaction to the defaults before
 * posting it to the observer. It stays in that list until finishTransaction takes it out, and
 * setting an observer sends the list again. Product answers and transactions go out through the
 * dispatcher's main queue, after the script's delay if there is one.
 */
#include "platform/StoreBackend.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "platform/Text.h"

namespace kelvray::platform {
namespace {

// The carriage return is listed because getline cuts only at the newline, so a file with CRLF line
// ends would otherwise keep one in its last field.
constexpr std::string_view kBlanks = " \t\r";

// A line with n bars gives n + 1 parts, empty ones included, so callers can check the field count:
// "a | b||c" gives "a", "b", "" and "c".
std::vector<std::string> splitBars(std::string_view line) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto bar = line.find('|', start);
    parts.emplace_back(trimmed(line.substr(start, bar == std::string_view::npos ? bar : bar - start), kBlanks));
    if (bar == std::string_view::npos) return parts;
    start = bar + 1;
  }
}

// The lines of a text file that say something: no blanks, no comments.
std::vector<std::string> contentLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const auto content = trimmed(line, kBlanks);
    // The view points into line, which the next getline overwrites, so the list takes its own
    // copy. A "#" further along a line is ordinary text.
    if (!content.empty() && content[0] != '#') lines.emplace_back(content);
  }
  return lines;
}

std::optional<StoreScript::Purchase> purchaseNamed(const std::string& name) {
  static const std::map<std::string, StoreScript::Purchase> names = {
      {"success", StoreScript::Purchase::Success}, {"cancel", StoreScript::Purchase::Cancel},
      {"fail", StoreScript::Purchase::Fail},       {"deferred", StoreScript::Purchase::Deferred},
      {"hang", StoreScript::Purchase::Hang}};
  const auto found = names.find(name);
  if (found == names.end()) return std::nullopt;
  return found->second;
}

// The state is stored as a number, which makes the order of StoreTransaction::State part of the
// stored format: reordering it would change the meaning of entries kept by an earlier run.
Value encode(const StoreTransaction& t) {
  return Dictionary{{"id", t.transactionIdentifier},
                    {"product", t.productIdentifier},
                    {"state", static_cast<std::int64_t>(t.state)},
                    {"code", static_cast<std::int64_t>(t.errorCode)},
                    {"error", t.errorDescription}};
}

// Missing fields don't reject an entry: text becomes empty and a number 0, so an entry without a
// state reads as Purchasing, the first value of the enum.
StoreTransaction decode(const Dictionary& d) {
  auto text = [&d](const char* key) {
    const auto found = d.find(key);
    return found != d.end() && found->second.string() ? *found->second.string() : std::string();
  };
  auto number = [&d](const char* key) {
    const auto found = d.find(key);
    return found != d.end() ? found->second.asInt64() : 0;
  };
  return {text("id"), text("product"), static_cast<StoreTransaction::State>(number("state")),
          static_cast<int>(number("code")), text("error")};
}

}  // namespace

// "4.9" is split into "4" and "9", the cents are padded to "90", and the result is 490. "5" and
// "5." both give 500, while ".99", "-1" and "4.999" give nothing.
std::optional<StorePrice> StorePrice::parse(const std::string& text) {
  const auto point = text.find('.');
  const std::string whole = text.substr(0, point);
  std::string cents = point == std::string::npos ? "" : text.substr(point + 1);
  auto digits = [](const std::string& s) { return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }); };
  // Twelve whole digits keep the multiplication by 100 well inside 64 bits, and the digit check
  // means stoll has no sign or stray character to deal with.
  if (whole.empty() || whole.size() > 12 || cents.size() > 2 || !digits(whole) || !digits(cents)) return std::nullopt;
  while (cents.size() < 2) cents += '0';
  return StorePrice{std::stoll(whole) * 100 + std::stoll(cents)};
}

// The two-digit padding matters for small remainders: 405 splits into 4 and 5 and must print as
// "4.05", not "4.5".
std::string StorePrice::toString() const { return format("%lld.%02lld", static_cast<long long>(hundredths / 100), static_cast<long long>(hundredths % 100)); }

void ConsolePurchaseConfirmer::confirm(const StoreProduct& product, Answered answered) {
  Console::linef("Store: nobody to confirm \"%s\"; not bought", product.title.c_str());
  // Posted rather than called here, so that confirm returns before the answer reaches the store.
  Platform::dispatcher().postMain([answered = std::move(answered)] { answered(Answer::Cancel); });
}

StoreScript::Purchase StoreScript::purchaseOf(const std::string& productIdentifier) const {
  const auto found = purchases.find(productIdentifier);
  return found == purchases.end() ? purchase : found->second;
}

// One unreadable line rejects the whole script, so a test never runs on half of its instructions.
// When a setting is repeated the later line wins, except for pending, where each line adds one
// more purchase.
std::optional<StoreScript> StoreScript::parse(const std::string& text) {
  StoreScript script;
  for (const auto& line : contentLines(text)) {
    const auto colon = line.find(':');
    const std::string key(trimmed(std::string_view(line).substr(0, colon), kBlanks));
    const std::string value(colon == std::string::npos ? "" : trimmed(std::string_view(line).substr(colon + 1), kBlanks));
    bool ok = colon != std::string::npos;
    if (ok && key == "list") {
      static const std::map<std::string, List> lists = {
          {"ok", List::Ok}, {"fail", List::Fail}, {"hang", List::Hang}, {"shuffled", List::Shuffled}};
      const auto found = lists.find(value);
      ok = found != lists.end();
      if (ok) script.list = found->second;
    } else if (ok && key.rfind("purchase", 0) == 0) {
      // The 8 is the length of "purchase": "purchase kit: fail" leaves the product "kit". A "*"
      // changes the default that purchaseOf falls back on, so it may stand before or after the
      // lines for named products.
      const std::string product(trimmed(std::string_view(key).substr(8), kBlanks));
      const auto purchase = purchaseNamed(value);
      ok = purchase && !product.empty();
      if (ok && product == "*") script.purchase = *purchase;
      else if (ok) script.purchases[product] = *purchase;
    } else if (ok && key == "delay") {
      char* end = nullptr;
      script.delaySeconds = std::strtod(value.c_str(), &end);
      // For empty text strtod stops at once on the terminator, which would pass as a complete
      // number, hence the separate check for empty. Text left over after the number, as in "2s",
      // is refused too.
      ok = !value.empty() && *end == '\0' && script.delaySeconds >= 0;
    } else if (ok && key == "pending") {
      ok = !value.empty();
      script.pendingAtStart.push_back(value);
    } else {
      ok = false;
    }
    if (!ok) {
      Console::linef("Store script: cannot read \"%s\"", line.c_str());
      return std::nullopt;
    }
  }
  return script;
}

std::optional<StoreScript> StoreScript::fromEnvironment() {
  const char* file = std::getenv("KELVRAY_STORE_SCRIPT");
  if (!file || !*file) return std::nullopt;
  std::string error;
  const auto bytes = readWholeFile(file, &error);
  if (!bytes) {
    Console::linef("Store script: %s", error.c_str());
    return std::nullopt;
  }
  return parse(std::string(bytes->begin(), bytes->end()));
}

LocalStore::LocalStore(std::vector<StoreProduct> catalogue, std::optional<StoreScript> script,
                       std::shared_ptr<PurchaseConfirmer> confirmer)
    : catalogue_(std::move(catalogue)), script_(std::move(script)), confirmer_(std::move(confirmer)) {}

// The fields are id, price, currency, title and description, in that order; only the description
// may be empty. A wrong field count leaves price unset, and the test for it comes first, so the
// parts are not indexed when some are absent.
std::optional<std::vector<StoreProduct>> LocalStore::parseCatalogue(const std::string& text) {
  std::vector<StoreProduct> products;
  for (const auto& line : contentLines(text)) {
    const auto parts = splitBars(line);
    const auto price = parts.size() == 5 ? StorePrice::parse(parts[1]) : std::nullopt;
    if (!price || parts[0].empty() || parts[2].empty() || parts[3].empty()) {
      Console::linef("Store catalogue: cannot read \"%s\"", line.c_str());
      return std::nullopt;
    }
    products.push_back({parts[0], parts[3], parts[4], *price, parts[2]});
  }
  return products;
}

// Lines for an id that is not in the catalogue change nothing. A bad line can be skipped here
// because the product still has the name it came with.
void LocalStore::localize(std::vector<StoreProduct>& catalogue, const std::string& text) {
  for (const auto& line : contentLines(text)) {
    const auto parts = splitBars(line);
    if (parts.size() != 3 || parts[1].empty()) {
      Console::linef("Store catalogue: cannot read \"%s\"", line.c_str());
      continue;
    }
    for (auto& product : catalogue) {
      if (product.productIdentifier != parts[0]) continue;
      product.title = parts[1];
      product.description = parts[2];
    }
  }
}

// The store has to be owned by a shared_ptr, as here: deliver and addPayment reach it through
// weak_from_this, which is empty otherwise, and their callbacks would then do nothing.
std::shared_ptr<LocalStore> LocalStore::fromBundle(const std::filesystem::path& bundleRoot) {
  const auto folder = bundleRoot / "store";
  const auto file = folder / "Catalogue.txt";
  std::string error;
  const auto bytes = readWholeFile(file, &error);
  if (!bytes) fatal("Store catalogue: " + error);
  auto catalogue = parseCatalogue(std::string(bytes->begin(), bytes->end()));
  if (!catalogue) fatal("Store catalogue: " + file.string() + " is damaged");
  // A storefront names its products in the device's first language it has.
  for (const std::string& tag : Platform::locale().preferredLanguages()) {
    // "pt-BR" becomes "pt"; a tag without "-" is used whole, since find then returns npos.
    const std::string language = tag.substr(0, tag.find('-'));
    const auto names = readWholeFile(folder / (language + ".lproj") / "Catalogue.txt", nullptr);
    if (!names) continue;
    localize(*catalogue, std::string(names->begin(), names->end()));
    break;
  }
  return std::make_shared<LocalStore>(std::move(*catalogue), StoreScript::fromEnvironment());
}

// The pointer goes into catalogue_, which no method changes after construction, so it stays good
// as long as the store lives.
const StoreProduct* LocalStore::find(const std::string& productIdentifier) const {
  for (const auto& product : catalogue_)
    if (product.productIdentifier == productIdentifier) return &product;
  return nullptr;
}

// Identifiers the store doesn't know are left out of an answer that is still ok. A scripted hang
// drops the callback unused. The posted task holds its own copy of the products and doesn't need
// the store to be alive.
void LocalStore::requestProducts(const std::set<std::string>& identifiers, ProductsCallback callback) {
  const auto list = script_ ? script_->list : StoreScript::List::Ok;
  if (list == StoreScript::List::Hang) return;
  std::vector<StoreProduct> products;
  for (const auto& product : catalogue_)
    if (identifiers.count(product.productIdentifier)) products.push_back(product);
  // A real store keeps no promise about order; the shop must sort.
  if (list == StoreScript::List::Shuffled && products.size() > 1) {
    std::reverse(products.begin(), products.end());
    std::rotate(products.begin(), products.begin() + 1, products.end());
  }
  const bool ok = list != StoreScript::List::Fail;
  if (!ok) products.clear();
  Platform::dispatcher().postMainAfter(delay(), [callback = std::move(callback), ok, products = std::move(products)] {
    callback(ok, products);
  });
}

// The counter lives in the defaults, so ids continue across restarts and don't clash with
// transactions still pending from an earlier run. A stored 7 gives "local-8" and leaves 8 behind.
StoreTransaction LocalStore::newTransaction(const std::string& productIdentifier) {
  auto& defaults = Platform::defaults();
  const std::int64_t next = defaults.integerForKey(kNextIdKey) + 1;
  defaults.set(kNextIdKey, next);
  return {format("local-%lld", static_cast<long long>(next)), productIdentifier, StoreTransaction::State::Purchasing,
          StoreTransaction::kErrorUnknown, {}};
}

// The same transaction id is used from the Purchasing notice to the final result, so the observer
// can match them. An unknown product skips that notice and fails directly.
void LocalStore::addPayment(const std::string& productIdentifier) {
  StoreTransaction transaction = newTransaction(productIdentifier);
  const StoreProduct* product = find(productIdentifier);
  if (!product) {
    settle(std::move(transaction), StoreScript::Purchase::Fail);
    return;
  }
  deliver({transaction}, 0);
  if (script_) {
    settle(std::move(transaction), script_->purchaseOf(productIdentifier));
    return;
  }
  std::weak_ptr<LocalStore> weak = weak_from_this();
  // The weak pointer lets the store go away while the question is open; an answer that comes later
  // is then ignored.
  confirmer_->confirm(*product, [weak, transaction](PurchaseConfirmer::Answer answer) {
    if (auto self = weak.lock()) self->settleAfterConfirm(transaction, answer);
  });
}

void LocalStore::settleAfterConfirm(StoreTransaction transaction, PurchaseConfirmer::Answer answer) {
  settle(std::move(transaction), answer == PurchaseConfirmer::Answer::Buy      ? StoreScript::Purchase::Success
                                 : answer == PurchaseConfirmer::Answer::Cancel ? StoreScript::Purchase::Cancel
                                                                               : StoreScript::Purchase::Fail);
}

void LocalStore::settle(StoreTransaction transaction, StoreScript::Purchase outcome) {
  using Purchase = StoreScript::Purchase;
  switch (outcome) {
    case Purchase::Hang:
      return;
    case Purchase::Deferred: {
      // Waiting for someone's approval; it comes one answer-delay later.
      StoreTransaction deferred = transaction;
      deferred.state = StoreTransaction::State::Deferred;
      // With a delay of 2 seconds, Deferred arrives after 2, settle runs again at that time, and
      // Purchased arrives after 4. The deferred state isn't written to the pending list; only the
      // final one is.
      deliver({deferred}, delay());
      std::weak_ptr<LocalStore> weak = weak_from_this();
      Platform::dispatcher().postMainAfter(delay(), [weak, transaction] {
        if (auto self = weak.lock()) self->settle(transaction, Purchase::Success);
      });
      return;
    }
    case Purchase::Success:
      transaction.state = StoreTransaction::State::Purchased;
      break;
    case Purchase::Cancel:
      transaction.state = StoreTransaction::State::Failed;
      transaction.errorCode = StoreTransaction::kErrorPaymentCancelled;
      transaction.errorDescription = "Payment cancelled.";
      break;
    case Purchase::Fail:
      transaction.state = StoreTransaction::State::Failed;
      transaction.errorCode = StoreTransaction::kErrorUnknown;
      transaction.errorDescription =
          find(transaction.productIdentifier) ? "Payment declined." : "Unknown product.";
      break;
  }
  // Paid for means kept: the answer is only sent once it would survive a crash.
  if (!keepPending(transaction)) Console::linef("Store: could not keep %s", transaction.transactionIdentifier.c_str());
  deliver({transaction}, delay());
}

std::vector<StoreTransaction> LocalStore::pendingTransactions() const {
  std::vector<StoreTransaction> pending;
  const auto stored = Platform::defaults().object(kPendingKey);
  if (const Array* items = stored ? stored->array() : nullptr)
    for (const auto& item : *items)
      if (const Dictionary* d = item.dictionary()) pending.push_back(decode(*d));
  return pending;
}

// Rewrites the whole list with the new entry last, which keeps it oldest first. False means the
// commit failed.
bool LocalStore::keepPending(const StoreTransaction& transaction) {
  Array items;
  for (const auto& t : pendingTransactions()) items.push_back(encode(t));
  items.push_back(encode(transaction));
  return Platform::defaults().commit({{kPendingKey, Value(std::move(items))}});
}

void LocalStore::setTransactionObserver(TransactionObserver observer) {
  observer_ = std::move(observer);
  // The flag keeps a second observer from adding the scripted purchases again. It stays unset
  // while there is no script, so one installed later still adds its own when an observer is next
  // set.
  if (script_ && !pendingAtStartAdded_) {
    pendingAtStartAdded_ = true;
    for (const auto& product : script_->pendingAtStart) {
      StoreTransaction t = newTransaction(product);
      t.state = StoreTransaction::State::Purchased;
      keepPending(t);
    }
  }
  auto pending = pendingTransactions();
  if (!pending.empty()) deliver(std::move(pending), 0);
}

// Finishing an unknown or already finished id writes nothing. Otherwise the shortened pending list
// and the finished id go into one commit, not two, so no separate write lies between them.
void LocalStore::finishTransaction(const std::string& transactionIdentifier) {
  Array kept;
  bool found = false;
  for (const auto& t : pendingTransactions()) {
    if (t.transactionIdentifier == transactionIdentifier) found = true;
    else kept.push_back(encode(t));
  }
  if (!found) return;
  auto finishedValue = Platform::defaults().object(kFinishedKey);
  Array finished = finishedValue && finishedValue->array() ? *finishedValue->array() : Array{};
  finished.emplace_back(transactionIdentifier);
  Platform::defaults().commit({{kPendingKey, Value(std::move(kept))}, {kFinishedKey, Value(std::move(finished))}});
}

void LocalStore::deliver(std::vector<StoreTransaction> transactions, double delay) {
  std::weak_ptr<LocalStore> weak = weak_from_this();
  Platform::dispatcher().postMainAfter(delay, [weak, transactions = std::move(transactions)] {
    auto self = weak.lock();
    // The observer is looked up when the task runs, so a delivery queued earlier goes to whichever
    // observer is set by then, or nowhere if there is none.
    if (self && self->observer_) self->observer_(transactions);
  });
}

}  // namespace kelvray::platform
