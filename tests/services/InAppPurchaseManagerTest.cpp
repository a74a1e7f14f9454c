/*
 * Follows a pack from the product list to its booking, with a scripted store and a clock that
 * moves only when the test advances it. The manager passes a payment to the store, the purchased
 * transaction goes to the credit handler, and it stays pending if that handler returns false; the
 * shop hears the result one second after the store. Manager and helper are shared instances, so
 * the fixture rebuilds both for a new start of the game while the platform, with its store and
 * defaults, lives on.
 */
#include <gtest/gtest.h>

#include <optional>

#include "services/IAPHelper.h"
#include "services/InAppPurchaseManager.h"
#include "support/ConsoleLog.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

using platform::StoreScript;

// A fresh game process over the test's platform: the store helpers are made
// again and the credit handler books into `booked` and commits the record,
// as the career's save does.
class InAppPurchaseManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { restart(); }
  // The credit handler captures this fixture and is held outside it, so it must be cleared before
  // the fixture goes.
  void TearDown() override {
    InAppPurchaseManager::closeFactory();
    InAppGameIAPHelper::resetForTesting();
    IAPHelper::setCreditHandler({});
  }

  void restart() {
    InAppPurchaseManager::closeFactory();
    InAppGameIAPHelper::resetForTesting();
    IAPHelper::setCreditHandler([this](const std::string& product, platform::DefaultsStore::Batch record) {
      booked.push_back(product);
      // Saves the booking but reports failure, which stands for the game dying after the save and
      // before the store was told: the pack is booked and its transaction is still pending.
      if (crashBeforeFinish) {
        p.defaults->commit(std::move(record));
        return false;
      }
      return p.defaults->commit(std::move(record));
    });
    // Made last, so that transactions left over from the previous start find the new handler in
    // place when the dispatcher runs.
    InAppGameIAPHelper::sharedInstance();
  }

  void script(StoreScript::List list, StoreScript::Purchase purchase = StoreScript::Purchase::Success) {
    StoreScript s;
    s.list = list;
    s.purchase = purchase;
    p.store->setScript(s);
  }

  // Forces the load, since an unforced one does nothing once a list is there, and moves the clock
  // by the second the answer takes. Call it before getProductFromId(), whose result the tests
  // dereference.
  InAppPurchaseManager& loaded() {
    auto& manager = InAppPurchaseManager::sharedInstance();
    manager.loadProductsFromApple(true, {});
    p.dispatcher->advance(1);
    return manager;
  }

  kelvray::testing::ScopedPlatform p;
  kelvray::testing::ConsoleLog log;
  std::vector<std::string> booked;
  bool crashBeforeFinish = false;
};

TEST_F(InAppPurchaseManagerTest, ShuffledListIsOfferedCheapestFirstAfterOneSecond) {
  script(StoreScript::List::Shuffled);
  auto& manager = InAppPurchaseManager::sharedInstance();
  // The optional keeps "no answer yet" apart from an answer of false.
  std::optional<bool> answer;
  manager.loadProductsFromApple(false, [&](bool ok) { answer = ok; });
  p.dispatcher->advance(0.5);
  EXPECT_FALSE(answer);
  p.dispatcher->advance(0.5);
  ASSERT_EQ(answer, true);
  std::vector<std::string> ids;
  for (const auto& product : *manager.getAvailableProducts()) ids.push_back(product.productIdentifier);
  EXPECT_EQ(ids, (std::vector<std::string>{"kelvray2.small", "kelvray2.medium", "kelvray2.large", "kelvray2.xlarge",
                                           "kelvray2.huge", "kelvray2.mega"}));

  // Loaded and not forced: nothing, not even the block.
  answer.reset();
  manager.loadProductsFromApple(false, [&](bool ok) { answer = ok; });
  p.dispatcher->advance(2);
  EXPECT_FALSE(answer);
  EXPECT_TRUE(manager.getAvailableProducts());
}

TEST_F(InAppPurchaseManagerTest, FailedHangingAndOfflineLoads) {
  auto& manager = InAppPurchaseManager::sharedInstance();
  std::vector<bool> answers;
  // Collects every answer, so the size also shows how often the block was called.
  auto block = [&](bool ok) { answers.push_back(ok); };

  script(StoreScript::List::Fail);
  manager.loadProductsFromApple(true, block);
  p.dispatcher->advance(1);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(manager.getAvailableProducts());

  p.reachability->reachable = false;
  manager.loadProductsFromApple(true, block);
  p.dispatcher->advance(200);
  // The one answer is still that of the failed load; going offline calls nothing, even after 200
  // seconds.
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_TRUE(log.contains("No internet connection!"));

  p.reachability->reachable = true;
  log.lines.clear();
  script(StoreScript::List::Hang);
  manager.loadProductsFromApple(true, block);
  // Even a forced load is turned away while another is running.
  manager.loadProductsFromApple(true, block);
  EXPECT_TRUE(log.contains("Tried to reload iAP but it was still in progress so waiting..."));
  // The timeout is 120 seconds, checked from both sides: nothing at 119, logged at 119 + 1.
  p.dispatcher->advance(119);
  EXPECT_FALSE(log.contains("initInAppPurchaseManager timeout"));
  p.dispatcher->advance(1);
  EXPECT_TRUE(log.contains("initInAppPurchaseManager timeout"));
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(InAppPurchaseManagerTest, PurchaseAnswersReachTheShopOneSecondAfterTheStore) {
  // Deferred counts as a success because its payment ends as purchased. Cancel and Fail both
  // answer false, but only Fail writes an error line.
  struct Case {
    StoreScript::Purchase outcome;
    std::optional<bool> answer;
    bool errorLogged;
    std::size_t booked;
  };
  const std::vector<Case> cases = {{StoreScript::Purchase::Success, true, false, 1},
                                   {StoreScript::Purchase::Deferred, true, false, 1},
                                   {StoreScript::Purchase::Cancel, false, false, 0},
                                   {StoreScript::Purchase::Fail, false, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    // Gives each row a new manager and helper; booked and the log belong to the fixture and have
    // to be cleared by hand.
    restart();
    booked.clear();
    log.lines.clear();
    script(StoreScript::List::Ok, c.outcome);
    auto& manager = loaded();
    std::optional<bool> answer;
    std::optional<platform::StoreProduct> product;
    manager.purchase(*manager.getProductFromId("kelvray2.huge"), [&](bool ok, auto pr) {
      answer = ok;
      product = pr;
    });
    // The alert is already open when purchase() returns, before the dispatcher has run.
    ASSERT_TRUE(p.alerts->current());
    EXPECT_EQ(p.alerts->current()->title, "Connecting to AppStore.");
    // The store's result closes the alert in this step, but the shop's callback waits one more
    // second, so answer is still empty until advance(1).
    p.dispatcher->runUntilIdle();
    EXPECT_EQ(p.alerts->openCount(), 0u);
    EXPECT_FALSE(answer);
    p.dispatcher->advance(1);
    EXPECT_EQ(answer, c.answer);
    ASSERT_TRUE(product);
    EXPECT_EQ(product->productIdentifier, "kelvray2.huge");
    EXPECT_EQ(booked.size(), c.booked);
    bool errorLine = false;
    // With a start position of 0, rfind matches only at the beginning of the line.
    for (const auto& line : log.lines) errorLine |= line.rfind("Transaction error:", 0) == 0;
    EXPECT_EQ(errorLine, c.errorLogged);
    // Cancelled and failed transactions have to be finished too, or they would stay pending in the
    // store.
    EXPECT_TRUE(p.store->pendingTransactions().empty());
  }
}

TEST_F(InAppPurchaseManagerTest, OfflinePurchaseShowsTheFixedAlertAndNeverAnswers) {
  auto& manager = loaded();
  // Goes offline only after the list has loaded, so there is a product to buy and the purchase
  // itself meets the missing network.
  p.reachability->reachable = false;
  bool called = false;
  manager.purchase(*manager.getProductFromId("kelvray2.small"), [&](bool, auto) { called = true; });
  p.dispatcher->advance(200);
  EXPECT_FALSE(called);
  // Exactly one alert means the connecting alert was never shown.
  ASSERT_EQ(p.alerts->alerts.size(), 1u);
  EXPECT_EQ(p.alerts->alerts[0].title, "No network connection");
  EXPECT_EQ(p.alerts->alerts[0].message, "Cannot connect to the internet. Please check connection and try again.");
  EXPECT_EQ(p.alerts->alerts[0].buttonText, "Ok.");
}

TEST_F(InAppPurchaseManagerTest, HangingPurchaseLosesItsAlertToTheListTimeout) {
  script(StoreScript::List::Ok, StoreScript::Purchase::Hang);
  auto& manager = loaded();
  bool called = false;
  manager.purchase(*manager.getProductFromId("kelvray2.small"), [&](bool, auto) { called = true; });
  // loaded() has used one second, so this brings the clock to 119 seconds after the list load
  // began. The next two pass the 120 second limit, and that timer closes the purchase alert
  // although the list arrived long before.
  p.dispatcher->advance(118);
  EXPECT_EQ(p.alerts->openCount(), 1u);
  p.dispatcher->advance(2);
  EXPECT_EQ(p.alerts->openCount(), 0u);
  EXPECT_FALSE(called);
}

// A paid pack must reach the club even when the game dies between saving the
// booking and telling the store, and must never be booked twice.
TEST_F(InAppPurchaseManagerTest, PackIsCreditedExactlyOnceAcrossACrashBeforeFinishing) {
  auto& manager = loaded();
  crashBeforeFinish = true;
  manager.purchase(*manager.getProductFromId("kelvray2.mega"), {});
  p.dispatcher->advance(2);
  EXPECT_EQ(booked, std::vector<std::string>{"kelvray2.mega"});
  ASSERT_EQ(p.store->pendingTransactions().size(), 1u);

  crashBeforeFinish = false;
  // The store object stays the same and still holds the transaction, which the new helper then
  // receives.
  restart();
  p.dispatcher->advance(2);
  // booked was not cleared, so a second booking would show as a second entry. The record saved
  // with the first one keeps the handler from being called again, and the transaction is just
  // finished.
  EXPECT_EQ(booked, std::vector<std::string>{"kelvray2.mega"});
  EXPECT_TRUE(p.store->pendingTransactions().empty());
}

TEST_F(InAppPurchaseManagerTest, PendingPurchaseAtStartIsCreditedWithNoShopOnScreen) {
  StoreScript s;
  s.pendingAtStart = {"kelvray2.medium"};
  auto store = std::make_shared<platform::LocalStore>(platform::testing::coinPackCatalogue(), s);
  // Must come before restart(), where the helper that watches the store is made.
  platform::Platform::setStore(store);
  restart();
  p.dispatcher->runUntilIdle();
  EXPECT_EQ(booked, std::vector<std::string>{"kelvray2.medium"});
  EXPECT_TRUE(store->pendingTransactions().empty());

  // With no handler at all nothing is finished: the pack waits for a start
  // that can book it.
  InAppGameIAPHelper::resetForTesting();
  IAPHelper::setCreditHandler({});
  InAppGameIAPHelper::sharedInstance();
  // Pays at the store directly, so no manager or shop callback is involved.
  store->addPayment("kelvray2.small");
  p.dispatcher->runUntilIdle();
  EXPECT_EQ(store->pendingTransactions().size(), 1u);
  restart();
  p.dispatcher->runUntilIdle();
  EXPECT_EQ(booked, (std::vector<std::string>{"kelvray2.medium", "kelvray2.small"}));
  EXPECT_TRUE(store->pendingTransactions().empty());
}

}  // namespace
}  // namespace kelvray
