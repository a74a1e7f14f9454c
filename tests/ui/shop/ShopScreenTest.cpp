/*
 * Drives the shop screen in the game's window, from the store's answer to the booked coins. A test
 * scripts the store, opens the shop, moves time on with runFor, clicks cells and popup buttons by
 * object name, and then reads the labels and the career's finances. A purchase goes from the store
 * to the installed credit handler, which books it on the career; the screen hears of it later. The
 * gift tests add a loopback server whose list is read when the shop opens. Product lists stay with
 * the store helpers between visits, so a test that wants a new answer calls restartStore first.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <memory>
#include <string>

#include "app/PurchaseCredit.h"
#include "foundation/GameKeyFactory.h"
#include "foundation/GameLanguage.h"
#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "hub/HubCareer.h"
#include "model/career/FinanceType.h"
#include "platform/CurlHttpClient.h"
#include "platform/StoreBackend.h"
#include "services/IAPHelper.h"
#include "services/InAppPurchaseManager.h"
#include "services/SoundFactory.h"
#include "support/LoopbackServer.h"
#include "support/UiTest.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/GenericPopupViewController.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/controls/CountingLabel.h"
#include "ui/framework/popups/StorePopups.h"
#include "rules/menu/AboutRules.h"
#include "rules/shop/GiftRules.h"
#include "ui/screens/shop/ShopPackCell.h"
#include "ui/screens/shop/ShopViewController.h"

namespace kelvray::ui {
namespace {

using platform::StoreScript;
using testing::HubCareer;

std::string qs(const QString& text) { return text.toStdString(); }

// The shop in the game's window over a stand-in for the hub, on a career
// from the bundle, with the store helpers made afresh and the game's own
// purchase handler installed, as the program does at start.
class ShopScreenTest : public testing::UiTest {
 protected:
  void SetUp() override {
    // The career comes before the store helpers, so that a purchase delivered as they start has
    // finances to be booked on.
    ASSERT_NO_FATAL_FAILURE(hub.build(platform));
    restartStore();
    window.resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    window.screenStack()->pushController(base, false);
    window.show();
  }
  // The helpers and the credit handler are static and would outlive the test; left in place, they
  // would carry its products or its handler into the next one.
  void TearDown() override {
    InAppPurchaseManager::closeFactory();
    InAppGameIAPHelper::resetForTesting();
    IAPHelper::setCreditHandler({});
  }

  // The order matters: the old helpers go first, then the credit handler is installed, and only
  // then does sharedInstance bring up a new helper, which finds the handler in place for anything
  // still to be delivered.
  static void restartStore() {
    InAppPurchaseManager::closeFactory();
    InAppGameIAPHelper::resetForTesting();
    PurchaseCredit::install();
    InAppGameIAPHelper::sharedInstance();
  }
  // Replaces the whole script, so a later call without a purchase or delay goes back to success at
  // once. The delay is the store's own and comes on top of the wait in InAppPurchaseManager.
  void script(StoreScript::List list, StoreScript::Purchase purchase = StoreScript::Purchase::Success,
              double delay = 0) {
    StoreScript s;
    s.list = list;
    s.purchase = purchase;
    s.delaySeconds = delay;
    store->setScript(s);
  }

  // Gives the shop before its product list has arrived, and null if another screen is on top.
  ShopViewController* openShop() {
    base->vcShow(GameViewFactory::shopView(), false);
    settle();
    return qobject_cast<ShopViewController*>(top());
  }
  // Back to the stand-in, then the shop again.
  ShopViewController* reopen(ShopViewController* shop) {
    // The shop passed in has been left after this click, so callers go on with the returned one.
    click(shop, "btnBack");
    settle();
    return openShop();
  }
  // The list arrives a second after the store's answer.
  ShopViewController* openLoadedShop() {
    ShopViewController* shop = openShop();
    runFor(InAppPurchaseManager::kAnswerDelaySeconds);
    return shop;
  }

  TQViewController* top() const { return window.screenStack()->top(); }
  GenericPopupViewController* popup() const { return window.popupHost()->current(); }
  // Gives empty text when there is no popup or no label, so a comparison fails with a message
  // instead of following a null pointer.
  std::string popupText() const {
    auto* label = popup() ? popup()->findChild<QLabel*>(QStringLiteral("lblMessage")) : nullptr;
    return label ? qs(label->text()) : std::string();
  }
  // Popups slide in on Qt's own clock: only the picture waits for it.
  void picture(const std::string& name) {
    QTest::qWait(300);
    shoot(&window, name);
  }
  // Runs slightly past the slide-out, so that afterwards popup() is the next waiting dialog, or
  // null if there is none.
  void answer(const char* button) {
    click(popup(), button);
    runFor(GenericPopupViewController::kSlideOutSeconds + 0.05);
  }
  static std::vector<std::string> cellIds(const ShopViewController* shop) {
    std::vector<std::string> ids;
    for (const auto& product : shop->iapItems()) ids.push_back(product.productIdentifier);
    return ids;
  }
  static std::int64_t balance() { return HubCareer::career().userFinance().getBalance(); }
  // Just the coin pack entry, where both purchases and gifts are booked, while balance() takes in
  // the rest of the finances. A missing entry counts as 0.
  static std::int64_t coins() {
    const MoneyEntry* entry = HubCareer::career().userFinance().getEntry(finance_type::kCoinPacks, false);
    return entry ? entry->amount() : 0;
  }
  // The saved option and the loaded texts are separate, so both are switched.
  static void useLanguage(GameLanguage language) {
    GameOptions::setLangauge(language);
    LanguageHelper::setLanguage(language);
  }

  GameWindow window;
  TQViewController* base = new TQViewController;
  HubCareer hub;
  // script() writes to this pointer. A test that installs another store must assign it here too,
  // or its scripts would go to the old one.
  std::shared_ptr<platform::LocalStore> store = platform.store;
};

TEST_F(ShopScreenTest, PacksShowCheapestFirstOnceTheStoreAnswersAndAgainAtOnceOnTheNextVisit) {
  script(StoreScript::List::Shuffled);
  ShopViewController* shop = openShop();
  ASSERT_NE(shop, nullptr);
  auto* status = find<QLabel>(shop, "lblAppStore");
  EXPECT_TRUE(status->isVisibleTo(shop));
  EXPECT_EQ(qs(status->text()), "Loading the shop...");
  // The store has no delay here, yet nothing is listed until the manager's own wait has passed;
  // the balance is shown from the start.
  EXPECT_TRUE(shop->iapItems().empty());
  EXPECT_EQ(qs(find<QLabel>(shop, "lblMoney")->text()), Helper::commasToMoney(balance()));

  runFor(InAppPurchaseManager::kAnswerDelaySeconds);
  EXPECT_FALSE(status->isVisibleTo(shop));
  const std::vector<std::string> cheapestFirst = {"kelvray2.small", "kelvray2.medium", "kelvray2.large",
                                                  "kelvray2.xlarge", "kelvray2.huge", "kelvray2.mega"};
  EXPECT_EQ(cellIds(shop), cheapestFirst);
  auto* mega = find<ShopPackCell>(shop, "ShopiApCell_kelvray2.mega");
  ASSERT_NE(mega, nullptr);
  // The cheapest come first, so the mega pack is the last item. The reference points into this
  // shop's list and is used before the shop is left.
  const platform::StoreProduct& megaPack = shop->iapItems().back();
  EXPECT_EQ(qs(find<QLabel>(mega, "lblTitle")->text()), megaPack.title);
  EXPECT_EQ(qs(find<QLabel>(mega, "lblPrice")->text()), "$" + megaPack.priceValue.toString());
  EXPECT_FALSE(find<QLabel>(mega, "imgIcon")->pixmap().isNull());

  // The list belongs to the store helper: the next visit shows it at once.
  shop = reopen(shop);
  EXPECT_FALSE(find<QLabel>(shop, "lblAppStore")->isVisibleTo(shop));
  EXPECT_EQ(cellIds(shop), cheapestFirst);
}

TEST_F(ShopScreenTest, AFailedListSaysSoAndAListThatNeverComesLeavesTheStatusUp) {
  script(StoreScript::List::Fail);
  ShopViewController* shop = openLoadedShop();
  EXPECT_EQ(popupText(), LanguageHelper::get("Shop_AppStoreProb"));
  EXPECT_FALSE(find<QLabel>(shop, "lblAppStore")->isVisibleTo(shop));
  EXPECT_TRUE(shop->iapItems().empty());
  answer("btnOk");
  click(shop, "btnBack");
  settle();

  // The failed answer stays with the old helpers; new ones make the second visit ask again and
  // meet the script that hangs.
  restartStore();
  script(StoreScript::List::Hang);
  shop = openShop();
  // A minute passes without an answer, which must neither raise a popup nor take the loading text
  // down.
  runFor(60);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_TRUE(find<QLabel>(shop, "lblAppStore")->isVisibleTo(shop));
  EXPECT_TRUE(shop->iapItems().empty());
}

// The game's handler books the pack and saves before the store is told the
// purchase is done; the shop counts the balance up once it hears of it.
TEST_F(ShopScreenTest, ABoughtPackIsCreditedOnceAndTheShopOnlyRefreshes) {
  script(StoreScript::List::Ok);
  ShopViewController* shop = openLoadedShop();
  const std::int64_t before = balance();
  // Sounds from opening the shop are cleared, so the list below holds just what the click plays.
  platform.sound->effects.clear();
  click(shop, "ShopiApCell_kelvray2.mega");
  EXPECT_EQ(platform.sound->effectNames(),
            std::vector<std::string>{*SoundFactory::getEffectFilename(SoundEffect::Counter)});
  // Settling is enough for the credit but not for the screen: the coins are booked and the
  // transaction finished while the label still shows the old balance.
  settle();
  EXPECT_EQ(coins(), 1'000'000'000) << "credited as soon as the store delivers";
  EXPECT_TRUE(platform.store->pendingTransactions().empty()) << "finished once credited and saved";
  EXPECT_EQ(qs(find<QLabel>(shop, "lblMoney")->text()), Helper::commasToMoney(before));

  runFor(InAppPurchaseManager::kAnswerDelaySeconds);
  EXPECT_EQ(popup(), nullptr);
  auto* money = find<CountingLabel>(shop, "lblMoney");
  // The label counts up over kMoneyCountSeconds, so its final text can be read only after that
  // time.
  EXPECT_TRUE(money->isCounting());
  runFor(ShopViewController::kMoneyCountSeconds);
  EXPECT_EQ(qs(money->text()), Helper::commasToMoney(before + 1'000'000'000));

  // The saved career holds the coins; a restarted store delivers nothing again.
  GameFactory::closeFactory();
  GameFactory::sharedInstance().loadAll();
  EXPECT_EQ(coins(), 1'000'000'000);
  // The transaction was finished, so new helpers have nothing to deliver and the coins stay at
  // 1,000,000,000 instead of doubling.
  restartStore();
  runFor(5);
  EXPECT_EQ(coins(), 1'000'000'000);
}

TEST_F(ShopScreenTest, APurchaseThatDoesNotGoThroughBooksNothing) {
  // A cancelled and a failed purchase look the same to the player: the same popup, and no coins.
  for (const auto outcome : {StoreScript::Purchase::Cancel, StoreScript::Purchase::Fail}) {
    script(StoreScript::List::Ok, outcome);
    ShopViewController* shop = openLoadedShop();
    click(shop, "ShopiApCell_kelvray2.small");
    runFor(InAppPurchaseManager::kAnswerDelaySeconds);
    EXPECT_EQ(popupText(), LanguageHelper::get("Shop_PurchaseProb"));
    EXPECT_EQ(coins(), 0);
    answer("btnOk");
    click(shop, "btnBack");
    settle();
  }
}

TEST_F(ShopScreenTest, ADeferredPurchaseIsCreditedWhenItIsApproved) {
  // With a delay of 2 the list takes 2 seconds plus the manager's wait. At 2 seconds after the
  // click the purchase still waits for approval and 0 is booked; after 2 more and the manager's
  // wait, the 50,000,000 are there.
  script(StoreScript::List::Ok, StoreScript::Purchase::Deferred, 2);
  ShopViewController* shop = openShop();
  runFor(2 + InAppPurchaseManager::kAnswerDelaySeconds);
  click(shop, "ShopiApCell_kelvray2.medium");
  runFor(2);
  EXPECT_EQ(coins(), 0) << "waiting for approval";
  runFor(2 + InAppPurchaseManager::kAnswerDelaySeconds);
  EXPECT_EQ(coins(), 50'000'000);
  EXPECT_EQ(popup(), nullptr);
}

// The gift list over a loopback server.
class ShopGiftTest : public ShopScreenTest {
 protected:
  void SetUp() override {
    // The base fixture has to run first, because the settings and the HTTP client below are
    // changed on the platform it has set up. Plain http is allowed as the loopback server speaks
    // it.
    ShopScreenTest::SetUp();
    platform::Platform::setHttp(std::make_shared<platform::CurlHttpClient>());
    platform.settings->set(platform::Settings::kServerUrl, server.baseUrl());
    platform.settings->set(GiftRules::kAllowPlainHttpSetting, "YES");
    script(StoreScript::List::Ok);
  }
  // A later call takes the place of the list served before, which lets a test change it between
  // visits.
  void serve(const std::string& list) { server.on(GiftRules::kGiftListPath, testing::LoopbackServer::Reply(200, list)); }
  int asked() const { return server.requestCount(GiftRules::kGiftListPath); }

  testing::LoopbackServer server;
};

TEST_F(ShopGiftTest, AGiftIsAppliedOnceAndNotAgainAfterTheAboutReset) {
  const std::string id = GameKeyFactory::getGameUUID();
  // The first line is for another install and must add nothing. The other two bring two dialogs,
  // the money first and the message once that is answered.
  serve("SOMEONE-ELSE;999999\n" + id + ";250000\n" + id + ";REDEEM_PLAYER_MSG<b>Thanks</b> for playing!\n");
  ShopViewController* shop = openShop();
  EXPECT_EQ(asked(), 1);
  EXPECT_EQ(coins(), 250'000);
  EXPECT_EQ(popupText(), LanguageHelper::get("Shop_RedeemSuccessDesc"));
  answer("btnOk");
  // Outside text is shown as written, never read as markup.
  auto* message = popup()->findChild<QLabel*>(QStringLiteral("lblMessage"));
  EXPECT_EQ(qs(message->text()), "<b>Thanks</b> for playing!");
  EXPECT_EQ(message->textFormat(), Qt::PlainText);
  answer("btnOk");

  shop = reopen(shop);
  EXPECT_EQ(asked(), 2) << "read at every visit";
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(coins(), 250'000);

  click(shop, "btnBack");
  settle();
  AboutRules::resetGame();
  ASSERT_NO_FATAL_FAILURE(hub.build(platform));
  openShop();
  EXPECT_EQ(asked(), 3);
  EXPECT_EQ(popup(), nullptr);
  // The reset gave a new career without coins, and the list still offers 250000; the record kept
  // outside the career is what holds this at 0.
  EXPECT_EQ(coins(), 0);
}

// Thousands of grants for this install: one save and one dialog, not one
// of each per line.
TEST_F(ShopGiftTest, AListOfThousandsOfGrantsIsBookedAtOnceUnderOneDialog) {
  const std::string id = GameKeyFactory::getGameUUID();
  std::string list;
  // The amounts 1 to 5000 differ, so none is dropped as a repeat and the total is 5000 * 5001 / 2
  // = 12502500.
  for (int amount = 1; amount <= 5000; ++amount) list += id + ";" + std::to_string(amount) + "\n";
  serve(list);
  // Read before the shop opens, so that the difference covers the whole visit.
  const int commits = platform.defaults->commitCount;
  ShopViewController* shop = openShop();
  EXPECT_EQ(coins(), 5000 * 5001 / 2);
  EXPECT_EQ(platform.defaults->commitCount - commits, 1);
  EXPECT_EQ(popupText(), LanguageHelper::get("Shop_RedeemSuccessDesc"));
  answer("btnOk");
  EXPECT_EQ(popup(), nullptr) << "one dialog for the whole list";

  reopen(shop);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(coins(), 5000 * 5001 / 2);
}

// However the list writes a grant, and whatever its line ends, it pays once.
TEST_F(ShopGiftTest, AGrantPaysOnceHoweverTheListSpellsIt) {
  const std::string id = GameKeyFactory::getGameUUID();
  // Ends its line with CR and LF, while the second list has the same grant with LF alone; it must
  // not pay again there.
  serve(id + ";250000\r\n");
  ShopViewController* shop = openShop();
  EXPECT_EQ(coins(), 250'000);
  answer("btnOk");

  std::string list = id + ";250000\n";
  // Ten spellings of one amount. The last is one above the 32-bit limit and is cut down to it, so
  // it counts as the same grant.
  for (const char* spelling : {"2147483647", " 2147483647", "+2147483647", "02147483647", "2147483647x",
                               "2147483647\r", "+02147483647", "2147483647 ", "\t2147483647", "2147483648"})
    list += id + ";" + spelling + "\n";
  serve(list);
  shop = reopen(shop);
  // The new list adds 2147483647 once. The sum of 2147733647 is past a 32-bit int, hence the LL.
  EXPECT_EQ(coins(), 250'000 + 2'147'483'647LL);
  answer("btnOk");
  EXPECT_EQ(popup(), nullptr);
  reopen(shop);
  EXPECT_EQ(coins(), 250'000 + 2'147'483'647LL);
  EXPECT_EQ(popup(), nullptr);
}

TEST_F(ShopGiftTest, AListThatArrivesAfterTheShopHasGoneWaitsForTheNextVisit) {
  serve(GameKeyFactory::getGameUUID() + ";5000\n");
  // Opened without openShop, which would settle and let the answer in; the shop has to be left
  // while the request is still under way.
  auto* shop = qobject_cast<ShopViewController*>(base->vcShow(GameViewFactory::shopView(), false));
  ASSERT_NE(shop, nullptr);
  shop->vcBack(false);
  settle();
  EXPECT_EQ(asked(), 1);
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(popup(), nullptr);
  // Had the grant been recorded without being booked, the next visit would skip it and the gift
  // would be lost.
  EXPECT_FALSE(GiftRules::wasApplied("5000"));

  openShop();
  EXPECT_EQ(coins(), 5000);
}

TEST_F(ShopGiftTest, NoListIsAskedForOverPlainHttpOutsideTests) {
  serve(GameKeyFactory::getGameUUID() + ";5000\n");
  platform.settings->set(GiftRules::kAllowPlainHttpSetting, "NO");
  openShop();
  // The refusal comes before the request: the server is not even asked, though it has a grant that
  // would pay.
  EXPECT_EQ(asked(), 0);
  EXPECT_EQ(coins(), 0);
}

// With the shipped settings the list comes over https only, and a redirect
// cannot hand it over in the clear instead.
TEST_F(ShopGiftTest, AListRedirectedFromHttpsToPlainHttpIsNotRead) {
  testing::LoopbackServer secure(testing::LoopbackServer::Scheme::Https);
  // The client is given the server's certificate, so the https request itself succeeds and the
  // redirect is what stops the list.
  platform::Platform::setHttp(std::make_shared<platform::CurlHttpClient>(platform::HttpLimits{}, secure.certificateFile()));
  platform.settings->set(platform::Settings::kServerUrl, secure.baseUrl());
  platform.settings->set(GiftRules::kAllowPlainHttpSetting, "NO");
  serve(GameKeyFactory::getGameUUID() + ";424242\n");
  // The target does hold a list with a grant for this install, so following the redirect would
  // show up as coins.
  secure.redirect(GiftRules::kGiftListPath, server.url(GiftRules::kGiftListPath));
  openShop();
  EXPECT_EQ(secure.requestCount(GiftRules::kGiftListPath), 1);
  // The https server was asked once and the plain one not at all, so the redirect was refused
  // before anything was sent in the clear.
  EXPECT_EQ(asked(), 0);
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(popup(), nullptr);
}

TEST_F(ShopGiftTest, Screenshots) {
  for (const auto& [language, name] : {std::pair{GameLanguage::English, "en"}, std::pair{GameLanguage::Korean, "ko"}}) {
    // The packs the game sells, as the player sees them: named by the store
    // in the device's language.
    platform.locale->languages = {std::string(name)};
    // Built after the language is set, because the pack names depend on it. The new store is put
    // in the member for script(), in the platform, and through restartStore in the helpers;
    // leaving one out would mix two stores.
    store = platform::LocalStore::fromBundle(platform::Platform::paths().bundleRoot);
    platform::Platform::setStore(store);
    script(StoreScript::List::Ok);
    useLanguage(language);
    restartStore();
    // An empty list keeps gift dialogs off the first pictures.
    serve("");
    ShopViewController* shop = openShop();
    picture(std::string("shop-loading-") + name);
    runFor(InAppPurchaseManager::kAnswerDelaySeconds);
    picture(std::string("shop-") + name);

    // The player's confirmation, in the game's own dialog.
    store->setScript(std::nullopt);
    // With the script taken away, the confirmer is asked about the purchase, and its dialog is
    // what the next picture shows. Answering no leads to the purchase problem popup.
    store->setConfirmer(std::make_shared<PopupPurchaseConfirmer>());
    click(shop, "ShopiApCell_kelvray2.mega");
    runFor(0.3);
    picture(std::string("shop-confirm-") + name);
    answer("btnNo");
    runFor(InAppPurchaseManager::kAnswerDelaySeconds);
    picture(std::string("shop-purchase-problem-") + name);
    answer("btnOk");
    script(StoreScript::List::Ok);

    // A gift of money, then one with a message.
    const bool korean = language == GameLanguage::Korean;
    const std::string id = GameKeyFactory::getGameUUID();
    // The two languages use different amounts and messages because the record lasts through the
    // loop: a grant repeated from the first pass would be ignored in the second and leave no
    // dialog to picture.
    serve(id + (korean ? ";2000000\n" : ";1000000\n") + id + ";REDEEM_PLAYER_MSG" +
          (korean ? "감사합니다! 즐거운 시즌 되세요." : "Thanks for playing! Have a great season.") + "\n");
    shop = reopen(shop);
    runFor(0.3);
    picture(std::string("shop-gift-") + name);
    answer("btnOk");
    picture(std::string("shop-gift-message-") + name);
    answer("btnOk");

    // The product list would otherwise still be shown from the old helpers. The gifts are still
    // served but already recorded, so the store's failure is the one popup on this visit.
    restartStore();
    script(StoreScript::List::Fail);
    shop = reopen(shop);
    runFor(InAppPurchaseManager::kAnswerDelaySeconds + 0.3);
    picture(std::string("shop-store-problem-") + name);
    answer("btnOk");
    script(StoreScript::List::Ok);
    click(shop, "btnBack");
    settle();
  }
  // The language is static state, so it is put back for the tests that follow.
  useLanguage(GameLanguage::English);
}

}  // namespace
}  // namespace kelvray::ui
