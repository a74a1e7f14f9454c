/*
 * Checks the local store: the text parsers for catalogue, translations and script, then the
 * payments and product lists whose outcome a script decides. The behavioural tests share one
 * pattern: a ScopedPlatform supplies the store and a dispatcher, the test hooks in an observer or
 * callback, and the answers are read after the dispatcher has run. Unfinished transactions have to
 * survive in the defaults, so a second store object in the same test can stand for the next start
 * of the game.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/AtomicFile.h"
#include "platform/StoreBackend.h"
#include "support/ScopedPlatform.h"

namespace kelvray::platform {
namespace {

using State = StoreTransaction::State;

// Reads the bundled file itself, so a missing or unparsable catalogue stops at the ASSERTs before
// the loop dereferences it. The order of the packs is checked too, because the vectors are
// compared element by element.
TEST(StoreBackendTest, TheBundledCatalogueHoldsTheSixPacksWithPrices) {
  const auto bundle = Paths::fromEnvironment().bundleRoot;
  std::string error;
  const auto bytes = readWholeFile(bundle / "store" / "Catalogue.txt", &error);
  ASSERT_TRUE(bytes) << error;
  const auto catalogue = LocalStore::parseCatalogue(std::string(bytes->begin(), bytes->end()));
  ASSERT_TRUE(catalogue);
  std::vector<std::string> ids;
  for (const auto& p : *catalogue) {
    ids.push_back(p.productIdentifier);
    EXPECT_FALSE(p.title.empty());
    EXPECT_GT(p.price().hundredths, 0);
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"kelvray2.small", "kelvray2.medium", "kelvray2.large", "kelvray2.xlarge",
                                           "kelvray2.huge", "kelvray2.mega"}));
}

// A storefront names its packs in the device's first language it has; every
// bundled language names all six.
TEST(StoreBackendTest, PacksAreNamedInTheDevicesLanguage) {
  kelvray::testing::ScopedPlatform platform;
  const auto bundle = Paths::fromEnvironment().bundleRoot;
  const auto english = LocalStore::fromBundle(bundle)->catalogue();
  for (const char* language : {"de", "es", "fr", "it", "ja", "ko", "pt", "ru", "tr"}) {
    SCOPED_TRACE(language);
    // The titles must differ from the English ones, so the lookup has to pass over xx-YY, match an
    // entry such as de-ZZ to the bundled language, and not fall through to en.
    platform.locale->languages = {"xx-YY", std::string(language) + "-ZZ", "en"};
    const auto named = LocalStore::fromBundle(bundle)->catalogue();
    // This is an ASSERT because the loop below uses one index for both lists.
    ASSERT_EQ(named.size(), english.size());
    for (std::size_t i = 0; i < named.size(); ++i) {
      EXPECT_NE(named[i].title, english[i].title) << named[i].productIdentifier;
      EXPECT_NE(named[i].description, english[i].description) << named[i].productIdentifier;
      EXPECT_EQ(named[i].price().hundredths, english[i].price().hundredths);
    }
  }
  // A line that cannot be read leaves that pack's names alone.
  auto catalogue = english;
  // The first line has id, title and description and is applied. The second lacks a description,
  // so kelvray2.mega keeps its English title. The third names an id that is not in the catalogue.
  LocalStore::localize(catalogue, "kelvray2.small|Poche|Des pieces\nkelvray2.mega|only a title\nnobody|T|D\n");
  EXPECT_EQ(catalogue.front().title, "Poche");
  EXPECT_EQ(catalogue.front().description, "Des pieces");
  EXPECT_EQ(catalogue.back().title, english.back().title);
}

TEST(StoreBackendTest, DamagedCatalogueAndScriptLinesAreRefused) {
  // Each line breaks one rule: three decimals, a decimal comma, and four fields where five are
  // needed.
  EXPECT_FALSE(LocalStore::parseCatalogue("a|1.999|USD|T|D"));
  EXPECT_FALSE(LocalStore::parseCatalogue("a|1,99|USD|T|D"));
  EXPECT_FALSE(LocalStore::parseCatalogue("a|1.99|USD|T"));
  // An unknown word after a known key refuses the whole script instead of falling back to a
  // default.
  EXPECT_FALSE(StoreScript::parse("list: sometimes"));
  EXPECT_FALSE(StoreScript::parse("purchase kelvray2.small: maybe"));
  // A single decimal digit counts as tenths: 4.5 gives 4 * 100 + 50 = 450.
  EXPECT_EQ(StorePrice::parse("4.5")->hundredths, 450);

  // A line naming a product overrides the * line before it: kelvray2.small has no line of its own
  // and gets cancel, while kelvray2.mega gets deferred.
  const auto script = StoreScript::parse("# by hand\nlist: shuffled\npurchase *: cancel\n"
                                         "purchase kelvray2.mega: deferred\ndelay: 0.5\npending: kelvray2.small\n");
  ASSERT_TRUE(script);
  EXPECT_EQ(script->list, StoreScript::List::Shuffled);
  EXPECT_EQ(script->purchaseOf("kelvray2.small"), StoreScript::Purchase::Cancel);
  EXPECT_EQ(script->purchaseOf("kelvray2.mega"), StoreScript::Purchase::Deferred);
  // 0.5 has an exact binary form, so comparing with == is fine here.
  EXPECT_EQ(script->delaySeconds, 0.5);
  EXPECT_EQ(script->pendingAtStart, std::vector<std::string>{"kelvray2.small"});
}

// Each scripted outcome reaches the observer as the states a real payment
// queue would send, and only settled ones stay pending.
TEST(StoreBackendTest, ScriptedPurchasesDeliverTheirStates) {
  // Cancel and Fail pass through the same states, so errorCode, taken from the last transaction
  // seen, is what tells them apart: 2 against 0.
  struct Case {
    StoreScript::Purchase outcome;
    std::vector<State> states;
    int errorCode;
  };
  const std::vector<Case> cases = {
      {StoreScript::Purchase::Success, {State::Purchasing, State::Purchased}, 0},
      {StoreScript::Purchase::Cancel, {State::Purchasing, State::Failed}, 2},
      {StoreScript::Purchase::Fail, {State::Purchasing, State::Failed}, 0},
      {StoreScript::Purchase::Deferred, {State::Purchasing, State::Deferred, State::Purchased}, 0},
      {StoreScript::Purchase::Hang, {State::Purchasing}, 0},
  };
  for (const auto& c : cases) {
    kelvray::testing::ScopedPlatform p;
    StoreScript script;
    script.purchase = c.outcome;
    script.delaySeconds = 2;
    p.store->setScript(script);
    std::vector<StoreTransaction> seen;
    // Appends, so that states delivered over several calls are kept in the order they came.
    p.store->setTransactionObserver([&](const auto& ts) { seen.insert(seen.end(), ts.begin(), ts.end()); });
    p.store->addPayment("kelvray2.large");
    p.dispatcher->advance(10);
    std::vector<State> states;
    for (const auto& t : seen) states.push_back(t.state);
    EXPECT_EQ(states, c.states) << static_cast<int>(c.outcome);
    EXPECT_EQ(seen.back().errorCode, c.errorCode);
    // Nothing in this test finishes a transaction, so a purchased or failed one is still pending.
    // Hang never gets past Purchasing and leaves none.
    EXPECT_EQ(p.store->pendingTransactions().size(), c.outcome == StoreScript::Purchase::Hang ? 0u : 1u);
  }
}

TEST(StoreBackendTest, UnfinishedTransactionsComeBackAfterARestartUntilFinished) {
  kelvray::testing::ScopedPlatform p;
  p.store->addPayment("kelvray2.small");
  p.dispatcher->runUntilIdle();

  // A new store over the same defaults is the next start of the game.
  auto restarted = std::make_shared<LocalStore>(testing::coinPackCatalogue(), StoreScript{});
  std::vector<StoreTransaction> seen;
  // This store was never asked to buy anything, so whatever arrives here was replayed from the
  // defaults.
  restarted->setTransactionObserver([&](const auto& ts) { seen = ts; });
  p.dispatcher->runUntilIdle();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].state, State::Purchased);
  EXPECT_EQ(seen[0].productIdentifier, "kelvray2.small");

  // Finishing has to clear the stored record and not just this object's memory, because the third
  // store starts again from the defaults.
  restarted->finishTransaction(seen[0].transactionIdentifier);
  // Without this the entry from the second start would remain and the last check could not pass.
  seen.clear();
  auto again = std::make_shared<LocalStore>(testing::coinPackCatalogue(), StoreScript{});
  again->setTransactionObserver([&](const auto& ts) { seen = ts; });
  p.dispatcher->runUntilIdle();
  EXPECT_TRUE(seen.empty());
}

TEST(StoreBackendTest, ListAnswersFollowTheScript) {
  kelvray::testing::ScopedPlatform p;
  const std::set<std::string> all = {"kelvray2.small", "kelvray2.medium", "kelvray2.large",
                                     "kelvray2.xlarge", "kelvray2.huge", "kelvray2.mega"};
  int calls = 0;
  bool ok = false;
  std::vector<StoreProduct> products;
  // Runs one request under a fresh script and moves the clock one second. Only calls is reset; ok
  // and products keep the values of the previous request until the callback runs.
  auto request = [&](StoreScript::List list) {
    StoreScript script;
    script.list = list;
    p.store->setScript(script);
    calls = 0;
    p.store->requestProducts(all, [&](bool o, std::vector<StoreProduct> ps) {
      ++calls;
      ok = o;
      products = std::move(ps);
    });
    p.dispatcher->advance(1);
  };
  request(StoreScript::List::Ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(products, testing::coinPackCatalogue());
  request(StoreScript::List::Shuffled);
  EXPECT_EQ(products.size(), 6u);
  // The shuffle must never hand back the catalogue's own order, or this would fail now and then.
  EXPECT_NE(products, testing::coinPackCatalogue());
  request(StoreScript::List::Fail);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ok);
  request(StoreScript::List::Hang);
  // A hanging list shows as a callback that has not run, not as an answer of false.
  EXPECT_EQ(calls, 0);
}

TEST(StoreBackendTest, WithoutAScriptNothingIsBoughtUntilSomeoneConfirms) {
  kelvray::testing::ScopedPlatform p;
  p.store->setScript(std::nullopt);
  std::vector<StoreTransaction> seen;
  p.store->setTransactionObserver([&](const auto& ts) { seen.insert(seen.end(), ts.begin(), ts.end()); });
  p.store->addPayment("kelvray2.mega");
  p.dispatcher->runUntilIdle();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].state, State::Failed);
  EXPECT_EQ(seen[1].errorCode, StoreTransaction::kErrorPaymentCancelled);
}

}  // namespace
}  // namespace kelvray::platform
