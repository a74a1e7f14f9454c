// The tour of the career's screens from the hub: each through the hub's own
// buttons and the screens' own, with what a player does there once a visit.

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "acceptance/PaintedText.h"
#include "acceptance/PlayThrough.h"
#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "logos/PackageZip.h"
#include "model/career/GameFactory.h"
#include "model/career/UserUpgrades.h"
#include "model/world/CountryFactory.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "model/world/SuperLeague.h"
#include "model/world/Team.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "services/InAppPurchaseManager.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/GenericPopupViewController.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/popups/DialogPopupViewController.h"
#include "ui/screens/bonus/RewardViewController.h"
#include "ui/screens/hub/GameMenuViewController.h"
#include "ui/screens/hub/MessageViewController.h"
#include "ui/screens/leagues/FixturesViewController.h"
#include "ui/screens/leagues/GoalScorersViewController.h"
#include "ui/screens/leagues/SuperLeagueViewController.h"
#include "ui/screens/logos/DownloadPopupViewController.h"
#include "ui/screens/logos/LogoImportViewController.h"
#include "rules/logos/LogoPackageList.h"
#include "ui/screens/logos/LogoPackageTable.h"
#include "rules/market/MarketRules.h"
#include "ui/screens/market/MarketTable.h"
#include "ui/screens/market/PlayerSearchViewController.h"
#include "ui/screens/market/PositionSelectPopupViewController.h"
#include "ui/screens/office/AchievementRow.h"
#include "ui/screens/office/AchievementViewController.h"
#include "ui/screens/office/FinanceViewController.h"
#include "ui/screens/office/StatsViewController.h"
#include "ui/screens/shop/ShopViewController.h"
#include "ui/screens/squad/PeoplePopups.h"
#include "ui/screens/squad/SquadList.h"
#include "ui/screens/squad/SquadViewController.h"
#include "ui/screens/upgrades/TQUpgradeViewController.h"
#include "ui/screens/upgrades/UpgradeCells.h"
#include "ui/screens/upgrades/UpgradeListViewController.h"
#include "ui/screens/upgrades/UpgradeTransferViewController.h"

namespace kelvray::testing {

namespace {

using namespace ui;

constexpr double kAfterFade = ScreenStack::kFadeSeconds + 0.05;
constexpr double kAfterSlide = GenericPopupViewController::kSlideOutSeconds + 0.05;

GameFactory& career() { return GameFactory::sharedInstance(); }

// What the career's all-time ledger holds of one kind of money.
std::int64_t bookedAs(FinanceType type) {
  const auto& ledger = career().userFinance().moneyAllTime();
  const auto at = ledger.find(type);
  return at == ledger.end() ? 0 : at->second.amount();
}

// The whole amount a caption or line names ("20,000,000 coins", "£1,234");
// -1 when it names none.
std::int64_t amountIn(const QString& text) {
  long long value = 0;
  return PaintedRows::number(text, value) ? value : -1;
}

std::string textOf(const QWidget* root, const char* name) {
  const auto* label = root ? root->findChild<const QLabel*>(QString::fromLatin1(name)) : nullptr;
  return label ? label->text().toStdString() : std::string();
}

// Every text a popup shows, a line each, as the player reads it.
QString popupText(const QWidget* popup) {
  QString shown;
  if (popup)
    for (const QLabel* label : popup->findChildren<QLabel*>())
      if (label->isVisibleTo(popup)) shown += label->text() + QLatin1Char('\n');
  return shown;
}

// The tabs of the upgrade screens, by their buttons on every tab.
// The screen opens on the first tab, so the walk leaves it and comes back.
constexpr const char* kUpgradeTabs[] = {"btnUpgradeTransferOut", "btnUpgradeTransferIn", "btnUpgradeStadium",
                                        "btnUpgradeFinance",     "btnUpgradeFootball",   "btnUpgradePerformance"};

}  // namespace

void PlayThrough::tourScreens() {
  ASSERT_LT(nextLanguage, languages.size());
  useLanguage(languages[nextLanguage++]);
  ++tours;
  const std::string code = LanguageHelper::languageToString(GameOptions::getLanguage());
  SCOPED_TRACE("tour in " + code);
  // The messages first: going there and back shows the hub in the language.
  ASSERT_NO_FATAL_FAILURE(visitMessages());
  shoot(window.get(), "playthrough_" + runName + "_hub_" + code);
  ASSERT_NO_FATAL_FAILURE(visitShop());
  ASSERT_NO_FATAL_FAILURE(visitSquad());
  ASSERT_NO_FATAL_FAILURE(visitMarket());
  ASSERT_NO_FATAL_FAILURE(visitUpgrades());
  ASSERT_NO_FATAL_FAILURE(visitLeagues());
  ASSERT_NO_FATAL_FAILURE(visitAchievements());
  ASSERT_NO_FATAL_FAILURE(visitFinance());
  ASSERT_NO_FATAL_FAILURE(visitLogoPackages());
}

void PlayThrough::visitMessages() {
  press(hub(), "btnMessages");
  ASSERT_NE(opened<MessageViewController>("messages"), nullptr);
  backToHub("messages");
}

void PlayThrough::visitShop() {
  press(hub(), "btnShop");
  auto* shop = opened<ShopViewController>("shop");
  ASSERT_NE(shop, nullptr);
  // The store answers with its list a moment later; the cheapest pack is
  // bought, the store stand-in approving it.
  runFor(InAppPurchaseManager::kAnswerDelaySeconds);
  closePopups();
  checkShown("shop, listed");
  if (!shop->iapItems().empty()) {
    // The pack's cell names its coins and its price; the store asks before
    // it takes the money, naming them again.
    const std::string pack = "ShopiApCell_" + shop->iapItems().front().productIdentifier;
    const QWidget* cell = find<QWidget>(shop, pack.c_str());
    const std::string description = textOf(cell, "lblDescription");
    const std::string tag = textOf(cell, "lblPrice");
    const std::int64_t coins = amountIn(QString::fromStdString(description));
    // "$0.99" as the question writes it: "0.99".
    std::string price = tag;
    std::erase_if(price, [](char c) { return !(std::isdigit(static_cast<unsigned char>(c)) || c == '.'); });
    const std::int64_t before = career().userFinance().getBalance();
    const std::int64_t packsBefore = bookedAs(finance_type::kCoinPacks);
    pressAndStay(shop, pack.c_str());
    runUntil([this] { return popup() != nullptr; }, 0.1, InAppPurchaseManager::kAnswerDelaySeconds + 1);
    auto* question = qobject_cast<DialogPopupViewController*>(popup());
    if (!question || !find<QWidget>(question, "btnYes")) {
      fault("no question before a pack is paid for", "shop");
    } else {
      checkShown("the store's question");
      const std::string asked = popupText(question).toStdString();
      if (description.empty() || asked.find(description) == std::string::npos || price.empty() ||
          asked.find(price) == std::string::npos)
        fault("the store asks \"" + asked + "\" for the pack of \"" + description + "\" at " + tag, "shop");
      answer("btnYes");
    }
    runFor(InAppPurchaseManager::kAnswerDelaySeconds + ShopViewController::kMoneyCountSeconds);
    closePopups();
    const std::int64_t gained = career().userFinance().getBalance() - before;
    EXPECT_GT(coins, 0) << "the pack names no coins: \"" << description << "\"";
    EXPECT_EQ(gained, coins) << "the pack of \"" << description << "\" changed the balance by " << gained;
    EXPECT_EQ(bookedAs(finance_type::kCoinPacks) - packsBefore, coins) << "the ledger's coin packs";
    if (coins > 0 && gained == coins) ++packsBought;
    checkShown("shop, pack bought");
  } else {
    fault("the shop listed no packs", "shop");
  }
  backToHub("shop");
}

void PlayThrough::visitSquad() {
  press(hub(), "btnSquad");
  auto* squad = opened<SquadViewController>("squad");
  ASSERT_NE(squad, nullptr);
  expectSquadShown(*squad, "squad");
  const auto clickRow = [&](int row) {
    SquadTableView* table = squad->table();
    const QModelIndex index = table->model()->index(row, 0);
    table->scrollTo(index);
    settle();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
    runFor(0.05);
  };
  const auto rowOf = [&](const FootyPerson& person) {
    const auto& rows = squad->rows();
    const auto at = std::find_if(rows.begin(), rows.end(),
                                 [&](const SquadRules::Row& row) { return row.person == SquadPerson::of(person); });
    return at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
  };
  Team& club = *career().userPlayer().getTeam();

  // A bid taken when one is there, else a player put on the list.
  bool sold = false, anyListed = false;
  std::vector<int> listed;
  for (const auto& transfer : career().userPlayer().playerTransfers()) listed.push_back(transfer->playerUuid());
  for (const int uuid : listed) {
    const PlayerTransfer* transfer = career().userPlayer().getTransferForPlayerUUID(uuid);
    FootyPlayer* player = transfer ? transfer->getPlayer() : nullptr;
    if (!player || rowOf(*player) < 0) continue;
    anyListed = true;
    if (!transfer->isBid()) continue;
    clickRow(rowOf(*player));
    auto* shown = qobject_cast<PlayerPopupViewController*>(popup());
    if (!shown) {
      fault("no player popup for a row of the squad", "squad");
      break;
    }
    checkShown("player popup with a bid");
    auto* sell = find<TQButton>(shown, "btnSell");
    if (!sell || !sell->isEnabled()) {
      fault("a bid for " + player->getName() + " but Sell is disabled", "squad");
      answer("btnBack");
      continue;
    }
    // The button names the bid; the bidder is who the player joins.
    const QString bidShown = sell->text();
    const std::int64_t bid = amountIn(bidShown);
    const int bidder = transfer->teamUuid();
    const std::int64_t balance = career().userFinance().getBalance();
    const std::int64_t soldBefore = bookedAs(finance_type::kPlayersSold);
    answer("btnSell");
    closePopups();
    EXPECT_NE(player->team(), &club) << "sold, yet still in the squad";
    EXPECT_EQ(player->team() ? player->team()->uuid() : -1, bidder) << player->getName() << " did not join the bidder";
    EXPECT_GT(bid, 0) << "Sell names no bid: " << bidShown.toStdString();
    EXPECT_EQ(career().userFinance().getBalance() - balance, bid)
        << player->getName() << " sold for a bid of " << bidShown.toStdString();
    EXPECT_EQ(bookedAs(finance_type::kPlayersSold) - soldBefore, bid) << "the ledger's players sold";
    ++sales;
    sold = true;
    break;
  }
  if (!sold && !anyListed) {
    // The squad's last attacker goes on the list.
    FootyPlayer* player = club.getAttackers().empty() ? nullptr : club.getAttackers().back();
    if (!player || rowOf(*player) < 0) {
      fault("no row of the squad for its last attacker", "squad");
    } else {
      clickRow(rowOf(*player));
      if (qobject_cast<PlayerPopupViewController*>(popup())) {
        checkShown("player popup");
        answer("btnList");
        closePopups();
        EXPECT_TRUE(career().userPlayer().isPlayerXferListed(*player));
        ++listings;
      } else {
        fault("no player popup for a row of the squad", "squad");
      }
    }
  }
  // The manager's popup, and back without an answer.
  if (FootyManager* manager = club.getManager(); manager && rowOf(*manager) < 0) {
    fault("no row of the squad for its manager", "squad");
  } else if (manager) {
    clickRow(rowOf(*manager));
    if (qobject_cast<ManagerPopupViewController*>(popup())) {
      checkShown("manager popup");
      answer("btnBack");
    } else {
      fault("no manager popup for the manager's row", "squad");
    }
  }
  expectNoPopupLeft("squad");
  press(squad, "btnSort");
  checkShown("squad, sorted");
  expectSquadShown(*squad, "squad, sorted");

  // The club's fixtures, scorers and league from its squad.
  press(squad, "btnFixtures");
  if (auto* fixtures = opened<FixturesViewController>("the club's fixtures")) {
    if (const auto* league = dynamic_cast<const SuperLeague*>(club.league()))
      expectFixturesShown(*fixtures, *league, &club, "the club's fixtures");
    backTo(squad, "the club's fixtures");
  }
  press(squad, "btnTopScorers");
  if (auto* scorers = opened<GoalScorersViewController>("the club's scorers")) {
    expectScorersShown(*scorers, "the club's scorers");
    backTo(squad, "the club's scorers");
  }
  press(squad, "btnLeague");
  if (auto* league = opened<SuperLeagueViewController>("the club's league")) {
    expectLeagueTableShown(*league, "the club's league");
    backTo(squad, "the club's league");
  }
  backToHub("squad");
}

void PlayThrough::visitMarket() {
  press(hub(), "btnSearch");
  auto* market = opened<PlayerSearchViewController>("transfer market");
  ASSERT_NE(market, nullptr);
  // Every role, through the role picker.
  pressAndStay(market, "btnPositionFilter");
  if (qobject_cast<PositionSelectPopupViewController*>(popup())) {
    checkShown("role picker");
    answer("btnNone");
  } else {
    fault("no role picker from the role filter", "market");
  }
  if (!career().userSettings().playerSearchInterestedOnly()) press(market, "btnInterestedOnly");
  EXPECT_TRUE(career().userSettings().playerSearchInterestedOnly());
  checkShown("market, interested only");
  expectMarketShown(*market, "market, interested only");

  // The first man listed the club can have and pay for.
  const std::vector<PersonRef> people = market->table()->people();
  for (std::size_t row = 0; row < people.size(); ++row) {
    if (people[row].manager) continue;
    FootyPerson* person = people[row].resolve(career().gameData());
    if (!person) continue;
    // Someone the club may buy; the price is read from what the game asks.
    if (MarketRules::decide(MarketRules::inputsFor(*person, career())).verdict != MarketRules::Verdict::Ok) continue;
    const std::int64_t balance = career().userFinance().getBalance();
    QTest::mouseClick(market->table()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      market->table()->tapPoint(static_cast<int>(row)));
    settle();
    if (!popup()) {
      fault("a tap on a player of the market asked nothing", "market");
      break;
    }
    checkShown("the buy question");
    QString asked;
    if (popup())
      for (const QLabel* label : popup()->findChildren<QLabel*>()) asked += label->text() + QLatin1Char('\n');
    answer("btnYes");
    closePopups();
    EXPECT_EQ(person->team(), career().userPlayer().getTeam()) << person->getName() << " did not join";
    // What was paid is what the question named, as the player read it.
    const std::int64_t paid = balance - career().userFinance().getBalance();
    EXPECT_GT(paid, 0);
    EXPECT_TRUE(asked.contains(QString::fromStdString(Helper::moneyToShorthand(paid))))
        << "paid " << paid << ", asked: " << asked.toStdString();
    ++purchases;
    runFor(PlayerSearchViewController::kMoneyCountSeconds);
    checkShown("market, bought");
    break;
  }
  backToHub("market");
}

void PlayThrough::visitUpgrades() {
  press(hub(), "btnUpgrades");
  ASSERT_NE(opened<TQUpgradeViewController>("upgrades"), nullptr);
  for (const char* tab : kUpgradeTabs) {
    press(top(), tab);
    ASSERT_NE(opened<TQUpgradeViewController>(tab), nullptr);
  }
  ASSERT_NO_FATAL_FAILURE(buyOneUpgradeLevel());
  backToHub("upgrades");
}

// One level on the performance tab: a press on the first row that is
// neither at its top nor blocked and that the club can pay for.
void PlayThrough::buyOneUpgradeLevel() {
  auto* tab = qobject_cast<UpgradePerformanceViewController*>(top());
  ASSERT_NE(tab, nullptr) << "on top: " << topName();
  for (int i = 0; i < 3 && find<TQButton>(tab, "btnUpgradeCount")->text() != QStringLiteral("1x"); ++i)
    press(tab, "btnUpgradeCount");
  const auto levels = [] {
    std::map<UpgradeType, int> now;
    for (const auto& [type, track] : career().userUpgrades().gameUpgrades()) now[type] = track.getCurrentLevel();
    return now;
  };
  // What one level more of each track costs now.
  const auto prices = [] {
    std::map<UpgradeType, std::int64_t> now;
    for (const auto& [type, track] : career().userUpgrades().gameUpgrades()) now[type] = track.getCostForCount(1);
    return now;
  };
  for (int row = 0; UpgradeCell* cell = tab->cell(row); ++row) {
    // What the row offers: its track, the value a level reaches, the price.
    const std::string name = textOf(cell, "lblName"), next = textOf(cell, "lblNext");
    const std::string price = cell->button()->text().toStdString();
    const std::map<UpgradeType, int> levelsBefore = levels();
    const std::map<UpgradeType, std::int64_t> pricesBefore = prices();
    const std::int64_t before = career().userFinance().getBalance();
    const std::int64_t bookedBefore = bookedAs(finance_type::kPerformanceUpgrades);
    click(cell->button());
    settle();
    closePopups();
    const std::int64_t paid = before - career().userFinance().getBalance();
    const std::map<UpgradeType, int> levelsAfter = levels();
    if (paid == 0 && levelsAfter == levelsBefore) continue;
    const std::string where = "the row \"" + name + "\" at " + price;
    std::vector<UpgradeType> moved;
    for (const auto& [type, level] : levelsAfter)
      if (levelsBefore.at(type) != level) moved.push_back(type);
    if (moved.size() != 1) {
      ADD_FAILURE() << where << " moved " << moved.size() << " tracks";
      return;
    }
    const GameUpgrade& track = *career().userUpgrades().getUpgrade(moved.front());
    EXPECT_EQ(UserUpgrades::getDisplayName(moved.front()), name) << where << " raised another track";
    EXPECT_EQ(track.getCurrentLevel(), levelsBefore.at(moved.front()) + 1) << where << " at 1x";
    // The price a level costs, exactly, and as the row wrote it.
    EXPECT_EQ(paid, pricesBefore.at(moved.front())) << where;
    EXPECT_EQ(Helper::moneyToShorthand(paid), price) << where << " took " << paid;
    EXPECT_EQ(bookedAs(finance_type::kPerformanceUpgrades) - bookedBefore, -paid) << where << ": the ledger";
    EXPECT_EQ(textOf(cell, "lblCurrent"), next) << where << " offered " << next;
    ++upgradesBought;
    runFor(TQUpgradeViewController::kMoneyCountSeconds);
    checkShown("a level bought");
    return;
  }
}

void PlayThrough::visitLeagues() {
  press(hub(), "btnLeague");
  auto* league = opened<SuperLeagueViewController>("league table");
  ASSERT_NE(league, nullptr);
  const SuperLeague* own = dynamic_cast<const SuperLeague*>(career().userPlayer().getTeam()->league());
  expectLeagueTableShown(*league, "league table");
  for (const char* name : {"btnFinances", "btnFinances"}) {
    press(league, name);
    checkShown(std::string("league table after ") + name);
  }
  EXPECT_FALSE(league->showFinances()) << "Finances pressed twice leaves the money shown";
  // A walk a tier up and back home, then down and back, where the pyramid
  // has a tier to walk to.
  for (const auto& [name, next] : {std::pair{"btnLeagueUp", own ? own->getPromoteLeague() : nullptr},
                                   std::pair{"btnLeagueDown", own ? own->getReleagteLeague() : nullptr}}) {
    if (!next) continue;
    if (!press(league, name)) {
      fault(std::string(name) + " cannot be pressed, though " + next->name() + " is there", "league table");
      continue;
    }
    checkShown(std::string("league table after ") + name);
    EXPECT_NE(league->displayedLeague(), own) << name << " stayed in the club's league";
    expectLeagueTableShown(*league, std::string("league table after ") + name);
    press(league, "btnHome");
    EXPECT_EQ(league->displayedLeague(), own) << "Home did not go back to the club's league";
  }
  ASSERT_NE(own, nullptr) << "the club plays in no league";
  press(league, "btnFixtures");
  if (auto* fixtures = opened<FixturesViewController>("league fixtures")) {
    expectFixturesShown(*fixtures, *own, nullptr, "league fixtures");
    // From the next fixtures to the last, the first, the last and back to
    // the next: each jump moves the list.
    for (const char* name : {"btnDown", "btnUp", "btnDown", "btnHome"}) press(fixtures, name);
    checkShown("league fixtures, moved");
    backTo(league, "league fixtures");
  }
  press(league, "btnTopScorers");
  if (auto* scorers = opened<GoalScorersViewController>("league scorers")) {
    expectScorersShown(*scorers, "league scorers");
    press(scorers, "btnAssists");
    checkShown("league assists");
    EXPECT_EQ(scorers->displayMode(), ScorerRules::kAssists);
    expectScorersShown(*scorers, "league assists");
    press(scorers, "btnGoals");
    EXPECT_EQ(scorers->displayMode(), ScorerRules::kGoals);
    backTo(league, "league scorers");
  }
  backToHub("league table");
}

void PlayThrough::visitAchievements() {
  press(hub(), "btnAchievements");
  auto* achievements = opened<AchievementViewController>("achievements");
  ASSERT_NE(achievements, nullptr);
  // Every reward waiting is claimed; a claim can take its row off the list.
  for (int guard = 0; guard < 40; ++guard) {
    AchievementRow* ready = nullptr;
    for (int i = 0; i < achievements->rowCount() && !ready; ++i)
      if (achievements->rowAt(i)->claimButton()->isEnabled()) ready = achievements->rowAt(i);
    if (!ready) break;
    const std::string reward = ready->claimButton()->text().toStdString();
    const std::int64_t before = career().userFinance().getBalance();
    click(ready->claimButton());
    runFor(AchievementViewController::kMoneyCountSeconds + 0.05);
    closePopups();
    const std::int64_t gained = career().userFinance().getBalance() - before;
    if (gained <= 0 || Helper::moneyToShorthand(gained) != reward) {
      fault("a claim of " + reward + " booked " + std::to_string(gained), "achievements");
      break;
    }
    ++claims;
    checkShown("achievements, claimed");
  }
  press(achievements, "btnStats");
  if (opened<StatsViewController>("statistics")) backTo(achievements, "statistics");
  backToHub("achievements");
}

void PlayThrough::visitFinance() {
  // The hub's money button collects the vault first and offers the cash
  // bonus before it opens the accounts.
  if (career().userPlayer().isCashBonusAvailable()) {
    ASSERT_NO_FATAL_FAILURE(playCashBonus());
  }
  for (int i = 0; i < 2 && top() == hub(); ++i) press(hub(), "btnFinance");
  auto* finance = opened<FinanceViewController>("finance");
  ASSERT_NE(finance, nullptr);
  expectFinanceShown(*finance, career().userSettings().financeSeasonOnly(), "finance");
  for (const auto& [name, seasonOnly] : {std::pair{"btnDataAllTime", false}, std::pair{"btnDataSeason", true}}) {
    press(finance, name);
    checkShown(std::string("finance after ") + name);
    expectFinanceShown(*finance, seasonOnly, std::string("finance after ") + name);
  }
  backToHub("finance");
}

void PlayThrough::playCashBonus() {
  GameMenuViewController* hubScreen = hub();
  ASSERT_NE(hubScreen, nullptr);
  bonusOffered = true;
  const std::int64_t bookedBefore = bookedAs(finance_type::kCashBonusGame);
  // A vault with money in it is collected by the first press.
  for (int i = 0; i < 2 && top() == hubScreen; ++i) press(hubScreen, "btnFinance");
  QPointer<RewardViewController> game = opened<RewardViewController>("cash bonus");
  ASSERT_FALSE(game.isNull());
  // The briefing was closed with the press; the game plays on frames, and
  // goes back by itself once its clock has run out.
  int taps = 0;
  // The total as the board last showed it; none while the board has shown
  // no total at all.
  std::optional<QString> total;
  const bool back = runUntil(
      [&] {
        if (game.isNull() || top() != game) return true;
        if (const auto* shown = game->findChild<const QLabel*>(QStringLiteral("lblMoneyTotal"))) total = shown->text();
        platform.frameTicker->tick(CashBonusGame::kMaxFrameStep);
        for (int tile = 0; tile < CashBonusGame::kTiles && taps < 8; ++tile)
          if (game->game() && game->game()->isTappable(tile) && tile % 5 == taps % 5) {
            click(game->tiles()[static_cast<std::size_t>(tile)]);
            ++taps;
          }
        return false;
      },
      CashBonusGame::kMaxFrameStep, 300);
  ASSERT_TRUE(back) << "the cash bonus never went back";
  // A total the board never showed, or showed without a number, must not
  // pass for one of nothing: a game that booked nothing would agree with it.
  long long shownTotal = 0;
  if (!total) {
    fault("the cash bonus showed no total (no lblMoneyTotal)", "cash bonus");
  } else if (!PaintedRows::number(*total, shownTotal)) {
    fault("the cash bonus showed a total without an amount: \"" + total->toStdString() + "\"", "cash bonus");
  } else {
    // A game that ends below nothing books nothing.
    EXPECT_EQ(bookedAs(finance_type::kCashBonusGame) - bookedBefore, std::max<long long>(shownTotal, 0))
        << "the cash bonus showed a total of " << total->toStdString();
  }
  ++bonusGames;
  runFor(kAfterFade);
  closePopups();
  EXPECT_EQ(top(), hubScreen) << "on top: " << topName();
  checkShown("the hub after the cash bonus");
  expectNoPopupLeft("cash bonus");
}

void PlayThrough::visitLogoPackages() {
  GameMenuViewController* hubScreen = hub();
  ASSERT_NE(hubScreen, nullptr);
  // Offered by the switch file the boot read from the loopback server. The
  // package is a badge for the user's club, under the region the club plays
  // in, as the maker's packages are laid out.
  const Team& club = *career().userPlayer().getTeam();
  const std::string region = CountryFactory::sharedInstance().getCountry(club.countryCode())->name();
  const std::string password = platform.settings->logoPackagePassword();
  // Each tour's badge is of another colour, so what an install writes is
  // told from what an earlier one left.
  const std::string badge = pngOf(QColor::fromHsv((tours * 36) % 360, 255, 255));
  LoopbackServer::Reply zip(200, makePackage(platform.temp.path() / "package.zip",
                                             {{region + "/" + Team::downloadedLogoFileName(club.name()), badge}},
                                             password));
  zip.contentType = "application/zip";
  server.on(std::string("/packs/") + kPackageName, zip);

  press(hubScreen, "btnDataEditor");
  auto* logos = opened<LogoImportViewController>("logo packages");
  ASSERT_NE(logos, nullptr);
  settle();
  checkShown("logo packages, listed");
  LogoPackageTable* packages = logos->table();
  if (packages->rows().isLoading() || packages->rows().rowCount() == 0) {
    fault("the logo packages were not listed", "logo packages");
    backToHub("logo packages");
    return;
  }
  QTest::mouseClick(packages->viewport(), Qt::LeftButton, Qt::NoModifier, packages->tapPoint(0));
  settle();
  if (!qobject_cast<DownloadPopupViewController*>(popup())) {
    fault("no download popup for a package", "logo packages");
  } else {
    checkShown("logo package download");
    // The download's popup slides out, the install's bar runs its time.
    runFor(kAfterSlide);
    runFor(LogoImportViewController::kInstallBarSeconds + 0.05);
    runFor(kAfterSlide);
    checkShown("logo package installed");
    const std::string told = textOf(popup(), "lblMessage");
    if (told != LanguageHelper::get("HttpRename_Complete"))
      fault("the logo install ends with \"" + told + "\"", "logo packages");
    // The club's badge is now drawn from the package's file.
    const std::filesystem::path drawn = club.getLogoPath();
    std::ifstream file(drawn, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(drawn.parent_path().filename().string(), std::string("Logos"))
        << "the club's badge is drawn from " << drawn;
    EXPECT_TRUE(written == badge) << "the club's badge at " << drawn << " is not the package's (" << written.size()
                                  << " bytes of " << badge.size() << ")";
    if (written == badge) ++logoInstalls;
    answer("btnOk");
  }
  closePopups();
  if (top() != hubScreen) backToHub("logo packages");
  checkShown("the hub after the logo packages");
  expectNoPopupLeft("logo packages");
}

}  // namespace kelvray::testing
