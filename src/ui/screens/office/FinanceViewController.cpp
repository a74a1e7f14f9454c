/*
 * Builds and keeps up to date a ledger screen with money in and money out by kind, a footer with
 * the balance, two period buttons and three currency buttons. The constructor only makes and wires
 * the widgets; languageSetup then fills in captions, rows, balance and button states. The period
 * lives in the user settings and the currency in GameOptions, not in this class, so a press stores
 * the choice first and the refresh methods read it back. Rows are made in two steps:
 * refreshFinanceData fills entries_, and reloadRows turns entries_ into rows_ and then into
 * widgets.
 */
#include "ui/screens/office/FinanceViewController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <cmath>

#include "foundation/GameOptions.h"
#include "foundation/RemoteSwitches.h"
#include "model/career/GameFactory.h"
#include "ui/framework/GameViewFactory.h"
#include "rules/common/Palette.h"
#include "ui/framework/RichText.h"
#include "ui/framework/ScreenShortcuts.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/CountingLabel.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/controls/SummaryWidgets.h"

namespace kelvray::ui {

namespace {

// Shared by the column titles and the ledger rows, so that each title stays as wide as the amounts
// below it.
constexpr int kAmountWidth = 112;
constexpr int kDataButtonWidth = 74;
constexpr double kCountSeconds = 1.0;

using CurrencyButton = FinanceRules::CurrencyButton;

// One ledger line: the kind of money, then the money-in and money-out
// columns, one of them empty.
ShadedRow* ledgerRow(QWidget* parent, const FinanceRules::Row& line, int index) {
  auto* row = new ShadedRow(parent, FinanceRules::kRowHeight);
  row->setObjectName(QStringLiteral("financeRow%1").arg(index));
  row->setShade(line.shade);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(8, 0, 8, 0);
  layout->setSpacing(6);
  auto* name = new ElidedLabel(row);
  name->setObjectName(QStringLiteral("lblEntryName"));
  name->setFont(TQAppearance::getFontAvenirMedium(13, 12));
  OfficeChrome::setTextColour(name, line.nameColour);
  name->setFullText(QString::fromStdString(line.name));
  // The name takes all the stretch, which pushes the two fixed-width amounts to the right edge of
  // the row.
  layout->addWidget(name, 1);
  // Both labels are made even when a text is empty: an empty one still fills its fixed width and
  // keeps the other amount in its own column. The pairs hold pointers into the line, so the
  // strings are not copied here.
  for (const auto& [objectName, text] : {std::pair{"lblEntryIn", &line.moneyIn}, std::pair{"lblEntryOut", &line.moneyOut}}) {
    QLabel* amount = OfficeChrome::label(row, objectName, TQAppearance::getFontAvenirDemiBold(13, 12), line.amountColour);
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    amount->setFixedWidth(kAmountWidth);
    amount->setText(QString::fromStdString(*text));
    layout->addWidget(amount);
  }
  return row;
}

}  // namespace

FinanceViewController::FinanceViewController(QWidget* parent) : TQViewController(parent) {
  chrome_ = OfficeChrome::build(this);
  btnGetCash_ = OfficeChrome::button(chrome_.header, "btnGetCash", "Shop");
  btnGetCash_->setFixedHeight(OfficeChrome::kButtonHeight);
  btnGetCash_->setIconSide(18);
  chrome_.headerTrailing->addWidget(btnGetCash_);

  // The column titles sit over the two amount columns.
  auto* titles = new QHBoxLayout;
  // The side margins of 8 and the spacing of 6 repeat those of ledgerRow. A change to one needs
  // the same change in the other, or the titles drift away from their columns.
  titles->setContentsMargins(8, 3, 8, 1);
  titles->setSpacing(6);
  // This stretch stands where a ledger row has its name.
  titles->addStretch(1);
  const QFont titleFont = TQAppearance::getFontAvenirDemiBold(12, 11);
  lblMoneyIn_ = OfficeChrome::label(this, "lblMoneyIn", titleFont, palette::kTextDim);
  lblMoneyOut_ = OfficeChrome::label(this, "lblMoneyOut", titleFont, palette::kTextDim);
  for (QLabel* title : {lblMoneyIn_, lblMoneyOut_}) {
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    title->setFixedWidth(kAmountWidth);
    titles->addWidget(title);
  }
  chrome_.column->addLayout(titles);

  tblFinanceEntries_ = new RowList(this);
  tblFinanceEntries_->setObjectName(QStringLiteral("tblFinanceEntries"));
  chrome_.column->addWidget(tblFinanceEntries_, 1);

  QHBoxLayout* footer = OfficeChrome::addFooter(this, chrome_.column);
  // Kept because showCurrencyPanel has to invalidate this layout after it resizes the spacer.
  footer_ = footer;
  // Gaps are set one by one: a hidden currency panel must leave none.
  footer->setSpacing(0);
  lblTitleGrandTotal_ = new CountingLabel(this);
  lblTitleGrandTotal_->setObjectName(QStringLiteral("lblTitleGrandTotal"));
  // The formatter set in languageSetup returns HTML, which plain text would show with its tags.
  lblTitleGrandTotal_->setTextFormat(Qt::RichText);
  lblTitleGrandTotal_->setTextInteractionFlags(Qt::NoTextInteraction);
  lblTitleGrandTotal_->setFont(TQAppearance::getFontAvenirBold(14, 13));
  // An explicit small minimum replaces the one the label would work out from its text, so a long
  // balance cannot force the footer wider.
  lblTitleGrandTotal_->setMinimumWidth(10);
  footer->addWidget(lblTitleGrandTotal_, 1);

  btnDataAllTime_ = OfficeChrome::button(this, "btnDataAllTime");
  btnDataSeason_ = OfficeChrome::button(this, "btnDataSeason");
  for (TQButton* button : {btnDataAllTime_, btnDataSeason_}) {
    button->setFixedSize(kDataButtonWidth, OfficeChrome::kButtonHeight);
    footer->addSpacing(6);
    footer->addWidget(button);
  }

  // The gap before the currency panel starts at zero and gets its width in showCurrencyPanel. The
  // footer layout owns the spacer once it is added; the member only points to it.
  panelLeading_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
  footer->addSpacerItem(panelLeading_);
  // The three currency buttons share one parent widget, so they are shown, hidden and sized as a
  // unit.
  viewCurrencyPanel_ = new QWidget(this);
  viewCurrencyPanel_->setObjectName(QStringLiteral("viewCurrencyPanel"));
  auto* currencies = new QHBoxLayout(viewCurrencyPanel_);
  currencies->setContentsMargins(0, 0, 0, 0);
  currencies->setSpacing(4);
  btnCurrencyDollar_ = OfficeChrome::button(viewCurrencyPanel_, "btnCurrencyDollar");
  btnCurrencyEuro_ = OfficeChrome::button(viewCurrencyPanel_, "btnCurrencyEuro");
  btnCurrencyPound_ = OfficeChrome::button(viewCurrencyPanel_, "btnCurrencyPound");
  for (TQButton* button : {btnCurrencyDollar_, btnCurrencyEuro_, btnCurrencyPound_}) {
    button->setFixedHeight(OfficeChrome::kButtonHeight);
    button->setMinimumWidth(10);
    currencies->addWidget(button);
  }
  footer->addWidget(viewCurrencyPanel_);

  connect(chrome_.btnBack, &QAbstractButton::clicked, this, &FinanceViewController::btnBackPressed);
  connect(btnGetCash_, &QAbstractButton::clicked, this, &FinanceViewController::btnShopPressed);
  connect(btnDataSeason_, &QAbstractButton::clicked, this, &FinanceViewController::btnSeasonPressed);
  connect(btnDataAllTime_, &QAbstractButton::clicked, this, &FinanceViewController::btnDataAllTimePressed);
  connect(btnCurrencyDollar_, &QAbstractButton::clicked, this, &FinanceViewController::btnCurrencyDollarsPressed);
  connect(btnCurrencyEuro_, &QAbstractButton::clicked, this, &FinanceViewController::btnCurrencyEuroPressed);
  connect(btnCurrencyPound_, &QAbstractButton::clicked, this, &FinanceViewController::btnCurrencyPoundsPressed);
}

// ---- Appearance ----

void FinanceViewController::languageSetup() {
  chrome_.languageSetup();
  btnGetCash_->setText(qtext("Finance_GetCash"));
  btnGetCash_->setFont(TQAppearance::getFontAvenirRegular(15, 13));
  lblMoneyIn_->setText(qtext("Finance_MoneyIn"));
  lblMoneyOut_->setText(qtext("Finance_MoneyOut"));
  btnDataAllTime_->setText(qtext("Finance_DataAllTime"));
  btnDataSeason_->setText(qtext("Finance_DataSeason"));
  btnCurrencyDollar_->setText(QStringLiteral("$"));
  btnCurrencyEuro_->setText(QString::fromUtf8("€"));
  btnCurrencyPound_->setText(QString::fromUtf8("£"));
  for (TQButton* button : {btnDataAllTime_, btnDataSeason_, btnCurrencyDollar_, btnCurrencyEuro_, btnCurrencyPound_})
    button->setFont(TQAppearance::getFontAvenirRegular(14, 12));
  const QFont total = TQAppearance::getFontAvenirBold(14, 13);
  lblTitleGrandTotal_->setFont(total);
  // The font is captured by value because the formatter outlives this method. Truncation drops the
  // fraction a running count can have, towards zero: 1234.9 is written as 1234 and -0.5 as 0.
  lblTitleGrandTotal_->setFormatter([total](double value) {
    return RichText::toHtml(FinanceRules::grandTotal(static_cast<std::int64_t>(std::trunc(value))), {total, {}, {}});
  });

  refreshFinanceData();
  // Set without a count, so the balance stands at its final value as soon as the screen is set up.
  refreshMoney(false);
  showCurrencyPanel(RemoteSwitches::sharedInstance().showCurrency());
  refreshCurrencyButtons();
}

void FinanceViewController::didAppear() { displayHelpPanel("HELP_POPUP_FINANCE"); }

// Used when the period may have changed. entries_ has to be replaced before reloadRows, which
// walks it. The balance is left alone because it does not depend on the period.
void FinanceViewController::refreshFinanceData() {
  const bool seasonOnly = GameFactory::sharedInstance().userSettings().financeSeasonOnly();
  entries_ = FinanceRules::entries(GameFactory::sharedInstance().userFinance(), seasonOnly);
  chrome_.lblTitle->setText(qtext(FinanceRules::titleKey(seasonOnly)));
  refreshDataButtons();
  reloadRows();
}

// Works from the present entries_ and does not fetch them again, which is enough when only the
// currency changes. The list position is passed to the rules and also names the widget: the third
// entry has index 2 and becomes financeRow2. With no entries, the list is simply left cleared.
void FinanceViewController::reloadRows() {
  const bool seasonOnly = GameFactory::sharedInstance().userSettings().financeSeasonOnly();
  const UserFinance& finance = GameFactory::sharedInstance().userFinance();
  rows_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i)
    rows_.push_back(FinanceRules::row(finance, entries_[i], seasonOnly, static_cast<int>(i)));
  // Each reload starts again from the top, after a currency switch too.
  tblFinanceEntries_->scrollToTop();
  tblFinanceEntries_->clearRows();
  for (std::size_t i = 0; i < rows_.size(); ++i)
    tblFinanceEntries_->addRow(ledgerRow(tblFinanceEntries_->content(), rows_[i], static_cast<int>(i)));
}

void FinanceViewController::refreshMoney(bool animate) {
  // A double holds whole numbers exactly up to 2^53, about 9 quadrillion, so a balance within that
  // range comes through the label and the formatter's cast unchanged.
  const auto balance = static_cast<double>(GameFactory::sharedInstance().userFinance().getBalance());
  if (animate) {
    lblTitleGrandTotal_->countTo(balance, kCountSeconds);
  } else {
    lblTitleGrandTotal_->setValue(balance);
  }
}

// A hidden widget takes no room in a layout but a spacer does, so the gap has to be set along with
// the visibility. The measures stay in panel_ for currencyPanel().
void FinanceViewController::showCurrencyPanel(bool shown) {
  panel_ = FinanceRules::currencyPanel(shown);
  viewCurrencyPanel_->setVisible(panel_.visible);
  viewCurrencyPanel_->setFixedWidth(panel_.width);
  panelLeading_->changeSize(panel_.leading, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
  // A spacer cannot tell its layout that its size changed. Without this call the footer could go
  // on using the old gap.
  footer_->invalidate();
}

// The option is stored first because refreshCurrencyButtons reads it back. The balance does not
// change in value; it is set again for the sake of its text.
void FinanceViewController::switchCurrency(int currency) {
  GameOptions::setCurrency(currency);
  refreshCurrencyButtons();
  refreshMoney(false);
  // Every amount carries the symbol.
  reloadRows();
}

void FinanceViewController::refreshCurrencyButtons() {
  const std::pair<CurrencyButton, TQButton*> buttons[] = {{CurrencyButton::Dollar, btnCurrencyDollar_},
                                                          {CurrencyButton::Euro, btnCurrencyEuro_},
                                                          {CurrencyButton::Pound, btnCurrencyPound_}};
  // The loop below sets all three buttons, so the one chosen before loses its highlight. If the
  // stored currency matches none of them, all three end up deselected.
  const auto chosen = FinanceRules::highlightedCurrency(GameOptions::getCurrency());
  for (const auto& [which, button] : buttons) {
    if (chosen == which) {
      button->showHighlighted();
    } else {
      button->showDeselected();
    }
  }
}

// Both buttons are set in either case, so exactly one is highlighted whatever they showed before.
void FinanceViewController::refreshDataButtons() {
  const bool seasonOnly = GameFactory::sharedInstance().userSettings().financeSeasonOnly();
  if (seasonOnly) {
    btnDataSeason_->showHighlighted();
    btnDataAllTime_->showDeselected();
  } else {
    btnDataSeason_->showDeselected();
    btnDataAllTime_->showHighlighted();
  }
}

// ---- Presses ----

void FinanceViewController::btnBackPressed() {
  click();
  vcBack();
}

void FinanceViewController::btnShopPressed() {
  click();
  // The shop is made by name, so this screen does not depend on its class. If the result is not a
  // view controller it cannot be shown and is deleted here; a null result passes through the same
  // branch harmlessly.
  QWidget* made = GameViewFactory::build("ShopViewController");
  if (auto* shop = qobject_cast<TQViewController*>(made)) {
    vcShow(shop);
  } else {
    delete made;
  }
}

void FinanceViewController::choosePeriod(bool seasonOnly) {
  click();
  // The refresh takes the period from the user settings, not from the argument, so it must come
  // after this call. When the call returns false, the list keeps its rows and its scroll position.
  if (FinanceRules::choosePeriod(GameFactory::sharedInstance().userSettings(), seasonOnly)) refreshFinanceData();
}

void FinanceViewController::btnSeasonPressed() { choosePeriod(true); }
void FinanceViewController::btnDataAllTimePressed() { choosePeriod(false); }

void FinanceViewController::btnCurrencyDollarsPressed() {
  click();
  // The rules translate the button into the number that GameOptions stores; highlightedCurrency
  // makes the way back when the buttons are refreshed.
  switchCurrency(FinanceRules::currencyFor(CurrencyButton::Dollar));
}

void FinanceViewController::btnCurrencyEuroPressed() {
  click();
  switchCurrency(FinanceRules::currencyFor(CurrencyButton::Euro));
}

void FinanceViewController::btnCurrencyPoundsPressed() {
  click();
  switchCurrency(FinanceRules::currencyFor(CurrencyButton::Pound));
}

}  // namespace kelvray::ui
