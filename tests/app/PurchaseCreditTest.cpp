/*
 * Drives the installed credit handler through a call without a career, one with a career and one
 * for an unknown product, and checks what the balance, the saved game and the defaults store then
 * hold.
 */
#include "app/PurchaseCredit.h"

#include <gtest/gtest.h>

#include "model/career/FinanceType.h"
#include "model/career/GameFactory.h"
#include "services/IAPHelper.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

TEST(PurchaseCreditTest, APackIsBookedAndSavedWithItsRecordOnlyIntoACareer) {
  testing::ScopedPlatform platform;
  platform.useSeededRandom(2);
  PurchaseCredit::install();
  platform::DefaultsStore::Batch record = {{"PERSIST_StoreCreditedTransactions", platform::Value("t1")}};

  // No club yet: nothing booked, nothing saved, the pack waits.
  GameFactory::closeFactory();
  EXPECT_FALSE(IAPHelper::creditHandlerForTesting()("kelvray2.small", record));
  EXPECT_FALSE(GameFactory::isLoadAvailable());

  GameFactory& hub = GameFactory::sharedInstance();
  hub.newGame();
  hub.userPlayer().setTeamUUID(0);
  // Later checks compare with this balance, so the amount a new game starts with does not matter.
  const std::int64_t before = hub.userFinance().getBalance();
  EXPECT_TRUE(IAPHelper::creditHandlerForTesting()("kelvray2.small", record));
  EXPECT_EQ(hub.userFinance().getBalance() - before, 20'000'000);
  EXPECT_TRUE(GameFactory::isLoadAvailable());
  EXPECT_EQ(platform.defaults->stringForKey("PERSIST_StoreCreditedTransactions"), "t1");
  // The record went in the career's own commit.
  EXPECT_EQ(platform.defaults->commitCount, 1);

  // An unknown product still counts as handled, yet the balance stays where the first pack left
  // it.
  EXPECT_TRUE(IAPHelper::creditHandlerForTesting()("kelvray2.unknown", record));
  EXPECT_EQ(hub.userFinance().getBalance() - before, 20'000'000);

  EXPECT_EQ(PurchaseCredit::coinsForProduct("kelvray2.mega"), 1'000'000'000);
  // Handler and factory outlive this test, so both are reset.
  IAPHelper::setCreditHandler(nullptr);
  GameFactory::closeFactory();
}

}  // namespace
}  // namespace kelvray
