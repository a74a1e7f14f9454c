#pragma once

#include <vector>

#include "model/career/FinanceType.h"
#include "ui/framework/TQViewController.h"
#include "rules/office/FinanceRules.h"
#include "ui/screens/office/OfficeChrome.h"

class QHBoxLayout;
class QLabel;
class QSpacerItem;

namespace kelvray::ui {

class CountingLabel;
class RowList;
class TQButton;

// The club's money by kind for this season or the whole career, money in
// and money out in two columns, the balance, and (while the game offers the
// choice) the currency every amount is shown in. Get Cash opens the shop.
class FinanceViewController : public TQViewController {
  Q_OBJECT
 public:
  explicit FinanceViewController(QWidget* parent = nullptr);

  void languageSetup() override;
  void didAppear() override;

  void refreshFinanceData();
  // The balance, counted to over a second when animated.
  void refreshMoney(bool animate);
  void showCurrencyPanel(bool shown);
  void switchCurrency(int currency);
  void refreshCurrencyButtons();
  void refreshDataButtons();

  // ---- Presses ----
  void btnBackPressed();
  void btnShopPressed();
  void btnSeasonPressed();
  void btnDataAllTimePressed();
  void btnCurrencyDollarsPressed();
  void btnCurrencyEuroPressed();
  void btnCurrencyPoundsPressed();

  // The kinds of money listed now, in list order.
  const std::vector<FinanceType>& entries() const { return entries_; }
  const std::vector<FinanceRules::Row>& rows() const { return rows_; }
  const FinanceRules::CurrencyPanel& currencyPanel() const { return panel_; }

 private:
  void choosePeriod(bool seasonOnly);
  void reloadRows();

  std::vector<FinanceType> entries_;
  std::vector<FinanceRules::Row> rows_;
  FinanceRules::CurrencyPanel panel_;

  OfficeChrome chrome_;
  TQButton* btnGetCash_ = nullptr;
  QLabel* lblMoneyIn_ = nullptr;
  QLabel* lblMoneyOut_ = nullptr;
  RowList* tblFinanceEntries_ = nullptr;
  CountingLabel* lblTitleGrandTotal_ = nullptr;
  TQButton* btnDataAllTime_ = nullptr;
  TQButton* btnDataSeason_ = nullptr;
  QHBoxLayout* footer_ = nullptr;
  QSpacerItem* panelLeading_ = nullptr;
  QWidget* viewCurrencyPanel_ = nullptr;
  TQButton* btnCurrencyDollar_ = nullptr;
  TQButton* btnCurrencyEuro_ = nullptr;
  TQButton* btnCurrencyPound_ = nullptr;
};

}  // namespace kelvray::ui
