/*
 * Provides what the upgrade tabs have in common: the header with balance and purchase count, the
 * strip of tab buttons, the buying steps and the layout. The tab given to the constructor selects
 * a UpgradeTabLayout, which supplies the title, help text and the finance and stat types of a
 * purchase. languageSetup fills the header and calls reloadTable for the rows. A purchase goes
 * through promoteUpgrade, and afterPurchase then brings the table and balance up to date. The
 * count lives in the user settings, so it carries over from tab to tab.
 */
#include "ui/screens/upgrades/TQUpgradeViewController.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "model/career/GameUpgrade.h"
#include "model/career/UserUpgrades.h"
#include "services/SoundFactory.h"
#include "ui/framework/Colours.h"
#include "ui/framework/GameViewFactory.h"
#include "rules/common/Palette.h"
#include "ui/framework/ScreenShortcuts.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/CountingLabel.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/effects/GfxHelper.h"
#include "ui/framework/controls/SummaryWidgets.h"
#include "ui/screens/upgrades/UpgradeLook.h"
#include "rules/upgrades/UpgradeRows.h"
#include "rules/upgrades/UpgradeRules.h"

namespace kelvray::ui {
namespace {

// layoutViews places everything from these sizes by hand; no Qt layout manages this screen.
constexpr int kMargin = 6;
constexpr int kHeaderHeight = 40;
constexpr int kBackWidth = 88;
constexpr int kCountWidth = 44;
constexpr int kMoneyWidth = 112;
constexpr int kTabStripWidth = 48;

QFont titleFont() { return TQAppearance::getFontAvenirBold(20, 17); }

// There is no default case, so a compiler can warn when a new tab is not handled. The null return
// is reached only by a value outside the enum.
TQViewController* viewFor(UpgradeTab tab) {
  switch (tab) {
    case UpgradeTab::TransferIn:
      return GameViewFactory::upgradeTransferInView();
    case UpgradeTab::TransferOut:
      return GameViewFactory::upgradeTransferOutView();
    case UpgradeTab::Stadium:
      return GameViewFactory::upgradeStadiumView();
    case UpgradeTab::Finance:
      return GameViewFactory::upgradeFinanceView();
    case UpgradeTab::Football:
      return GameViewFactory::upgradeFootyView();
    case UpgradeTab::Performance:
      return GameViewFactory::upgradePerformanceView();
  }
  return nullptr;
}

}  // namespace

TQUpgradeViewController::TQUpgradeViewController(UpgradeTab tab, QWidget* parent)
    : TQViewController(parent), tabLayout_(UpgradeTabLayout::of(tab)) {
  viewHeader_ = new QWidget(this);
  viewHeader_->setObjectName(QStringLiteral("viewHeader"));
  GfxHelper::setBackground(viewHeader_, colourFromRGBA(palette::kHeaderBar));

  btnBack_ = new TQButton(viewHeader_);
  btnBack_->setObjectName(QStringLiteral("btnBack"));
  btnBack_->setDefaultProperties();
  btnBack_->setIconName("IconLeftChevronWhite");
  btnBack_->setIconSide(16);

  lblTitle_ = upgrade_look::label(viewHeader_, "lblTitle", titleFont(), palette::kText, Qt::AlignCenter);

  btnUpgradeCount_ = new TQButton(viewHeader_);
  btnUpgradeCount_->setObjectName(QStringLiteral("btnUpgradeCount"));
  btnUpgradeCount_->setDefaultProperties();

  lblMoneyTotal_ = new CountingLabel(viewHeader_);
  lblMoneyTotal_->setObjectName(QStringLiteral("lblMoneyTotal"));
  lblMoneyTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The label lets mouse events through to what lies beneath it, so the balance never takes a
  // press.
  lblMoneyTotal_->setAttribute(Qt::WA_TransparentForMouseEvents);
  upgrade_look::setColour(lblMoneyTotal_, palette::kText);
  lblMoneyTotal_->setFormatter([](double value) {
    // While the label counts, the value passes through fractions. trunc cuts them towards zero, so
    // 1234.9 shows as 1234 and the amount is never rounded up.
    return QString::fromStdString(Helper::commasToMoney(static_cast<std::int64_t>(std::trunc(value))));
  });

  for (const UpgradeTab each : UpgradeTabLayout::all()) {
    const UpgradeTabLayout& other = UpgradeTabLayout::of(each);
    auto* button = new TQButton(this);
    button->setObjectName(QString::fromLatin1(other.tabButton));
    button->setDefaultProperties();
    button->setIconName(other.tabImage);
    button->setIconSide(26);
    // Stored by the tab's enum value, so tabButton finds a button whatever order all() gives.
    tabButtons_[static_cast<std::size_t>(each)] = button;
  }

  tblEntries_ = new RowList(this);
  tblEntries_->setObjectName(QStringLiteral("tblEntries"));

  connect(btnBack_, &QAbstractButton::clicked, this, &TQUpgradeViewController::btnBackPressed);
  connect(btnUpgradeCount_, &QAbstractButton::clicked, this, &TQUpgradeViewController::btnUpgradeCountPressed);
  using Press = void (TQUpgradeViewController::*)();
  // Matched to tabButtons_ by index, so the order here must be that of the enum values. Swapping
  // two entries would make a button open the wrong tab.
  static constexpr std::array<Press, kUpgradeTabCount> kTabPresses = {
      &TQUpgradeViewController::btnUpgradeTransferInPressed, &TQUpgradeViewController::btnUpgradeTransferOutPressed,
      &TQUpgradeViewController::btnUpgradeStadiumPressed,    &TQUpgradeViewController::btnUpgradeFinancePressed,
      &TQUpgradeViewController::btnUpgradeFootballPressed,   &TQUpgradeViewController::btnUpgradePerformancePressed};
  for (std::size_t i = 0; i < tabButtons_.size(); ++i)
    connect(tabButtons_[i], &QAbstractButton::clicked, this, kTabPresses[i]);
}

// ---- Appearance ----

void TQUpgradeViewController::languageSetup() {
  // Remembered before anything else, so the hub reopens this tab even if
  // the player leaves at once.
  GameFactory::sharedInstance().userSettings().setUpgradeTabSelected(static_cast<int>(tabLayout_.tab));
  btnUpgradeCount_->setFont(TQAppearance::getFontImpact(17, 14));
  btnBack_->setText(QString::fromStdString(LanguageHelper::get("Misc_Back")));
  upgrade_look::fitCaption(btnBack_, TQAppearance::getFontAvenirRegular(16, 14), 10);
  lblMoneyTotal_->setFont(TQAppearance::getFontAvenirDemiBold(16, 14));
  upgrade_look::fitText(lblTitle_, QString::fromStdString(LanguageHelper::get(tabLayout_.titleKey)), titleFont(), 12);
  refreshCountButton();
  // The balance is set without counting here; only a purchase makes it run.
  refreshMoneyLabel(false);
  for (const UpgradeTab each : UpgradeTabLayout::all()) {
    if (each == tabLayout_.tab)
      tabButton(each)->showHighlighted();
    else
      tabButton(each)->showDeselected();
  }
  reloadTable();
}

void TQUpgradeViewController::didAppear() { displayHelpPanel(tabLayout_.helpKey); }

// ---- Presses ----

void TQUpgradeViewController::btnBackPressed() {
  click();
  vcShow(GameViewFactory::gameMenuView());
}

void TQUpgradeViewController::showTab(UpgradeTab tab) {
  // The tab already shown takes the press silently.
  if (tab == tabLayout_.tab) return;
  click();
  vcShow(viewFor(tab), false);
}

void TQUpgradeViewController::btnUpgradeCountPressed() {
  click();
  // The setting changes first, because refreshCountButton reads it back for the caption. The rows
  // are then rebuilt for the new count.
  UpgradeRules::setNextUpgradeCount(GameFactory::sharedInstance().userSettings());
  refreshCountButton();
  reloadTable();
}

// ---- Shared rules ----

bool TQUpgradeViewController::promoteUpgrade(UpgradeType type, int count) {
  GameFactory& career = GameFactory::sharedInstance();
  // An upgrade the career does not have ends here without sound or dialog, just as the Ignored
  // outcome does.
  GameUpgrade* upgrade = career.userUpgrades().getUpgrade(type);
  if (!upgrade) return false;
  // UpgradeRules decides the outcome and receives the finance, stats and achievements it works on;
  // the switch below only turns the outcome into sounds and dialogs. The method returns true for
  // Bought alone, so a caller can tell whether there is anything new to show.
  const UpgradePurchase purchase = UpgradeRules::forCareer(career).promoteUpgrade(
      *upgrade, tabLayout_.financeType, tabLayout_.statType, count,
      {career.userFinance(), career.userStats(), career.userAchievements()});
  SoundFactory& sound = SoundFactory::sharedInstance();
  switch (purchase.outcome) {
    case UpgradePurchase::Outcome::Ignored:
      return false;
    case UpgradePurchase::Outcome::Blocked:
      sound.playEffect(SoundEffect::Error);
      // purchase.block is read without a check, so the rules must set it whenever they answer
      // Blocked.
      displayHorizontalImageDialog(LanguageHelper::get(purchase.block->messageKey), purchase.block->image);
      return false;
    case UpgradePurchase::Outcome::Unaffordable:
      // The no-funds dialog sounds once as it opens; the refused press
      // sounds again.
      checkCanAfford(purchase.cost, true, true);
      sound.playEffect(SoundEffect::Error);
      return false;
    case UpgradePurchase::Outcome::Bought:
      sound.playEffect(SoundEffect::CashRegister);
      return true;
  }
  return false;
}

void TQUpgradeViewController::afterPurchase(UpgradeType type, const std::array<QWidget*, 2>& flashViews) {
  // Rows and balance are refreshed after any purchase, even one that leads to the early return
  // below and so gets no flash.
  reloadTable();
  refreshMoneyLabel(true);
  const GameUpgrade* upgrade = GameFactory::sharedInstance().userUpgrades().getUpgrade(type);
  // Buying the last level leaves the upgrade maxed, so that purchase ends without a flash.
  if (!upgrade || upgrade->isDisabled() || upgrade->isMaxed()) return;
  // Null entries are skipped, so a caller with a single view to flash can leave the other one
  // null.
  for (QWidget* view : flashViews)
    if (view) flashTableCell(view);
}

int TQUpgradeViewController::getUpgradeCount() const {
  return UpgradeRules::getUpgradeCount(GameFactory::sharedInstance().userSettings());
}

void TQUpgradeViewController::refreshCountButton() {
  btnUpgradeCount_->setText(QString::fromStdString(UpgradeRules::countCaption(getUpgradeCount())));
}

void TQUpgradeViewController::refreshMoneyLabel(bool anim) {
  // The label counts in doubles, which hold whole amounts exactly up to 2 to the power of 53.
  const auto balance = static_cast<double>(GameFactory::sharedInstance().userFinance().getBalance());
  lblMoneyTotal_->countTo(balance, anim ? kMoneyCountSeconds : 0.0);
}

void TQUpgradeViewController::flashTableCell(QWidget* view) {
  GfxHelper::flash(view, upgrade_colours::kFlashSeconds, colourFromRGBA(upgrade_colours::kFlash),
                   colourFromRGBA(upgrade_colours::kFlashResting));
}

// ---- Layout ----

void TQUpgradeViewController::resizeEvent(QResizeEvent* event) {
  // The base class handles the event first; the views are then placed for the new size.
  TQViewController::resizeEvent(event);
  layoutViews();
}

void TQUpgradeViewController::layoutViews() {
  const int w = width(), h = height();
  viewHeader_->setGeometry(0, 0, w, kHeaderHeight);
  const int buttonTop = 5, buttonHeight = kHeaderHeight - 10;
  btnBack_->setGeometry(kMargin, buttonTop, kBackWidth, buttonHeight);
  lblMoneyTotal_->setGeometry(w - kMargin - kMoneyWidth, 0, kMoneyWidth, kHeaderHeight);
  // Placed leftwards from the money label. At a width of 640 the money starts at 522 and the count
  // button at 472.
  btnUpgradeCount_->setGeometry(w - kMargin - kMoneyWidth - kMargin - kCountWidth, buttonTop, kCountWidth,
                                buttonHeight);
  const int titleLeft = kMargin + kBackWidth + kMargin;
  // The title gets what is left between Back and the count button: at a width of 640 it runs from
  // 100 for 366 points. Below 274 the difference turns negative, and max holds it at 0.
  lblTitle_->setGeometry(titleLeft, 0, std::max(0, btnUpgradeCount_->x() - kMargin - titleLeft), kHeaderHeight);
  // The title's width has just changed, so the text is fitted again, starting from the full title
  // font so that it can grow back after a narrow window.
  upgrade_look::fitText(lblTitle_, lblTitle_->text(), titleFont(), 12);

  const int top = kHeaderHeight + 4;
  // The height is shared out after removing the gaps. With six tabs and a height of 360, (360 - 44
  // - 4 - 20) / 6 gives 48 and drops a remainder of 4, so the last tab ends at 352.
  const int tabHeight = (h - top - 4 - (kUpgradeTabCount - 1) * 4) / kUpgradeTabCount;
  for (std::size_t i = 0; i < tabButtons_.size(); ++i)
    tabButtons_[i]->setGeometry(4, top + static_cast<int>(i) * (tabHeight + 4), kTabStripWidth - 4, tabHeight);

  const int tableLeft = kTabStripWidth + 6;
  const int head = tableHeadHeight();
  // A tab without a table head reports 0: its head is not laid out, and the table starts level
  // with the first tab button.
  if (head > 0) layoutTableHead(QRect(tableLeft, top, w - tableLeft - 4, head));
  // The table begins below the head and gives up the head's height, so its bottom stays 2 points
  // above the screen's edge with or without one.
  tblEntries_->setGeometry(tableLeft, top + head, w - tableLeft - 4, h - top - head - 2);
}

}  // namespace kelvray::ui
