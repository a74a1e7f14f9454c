#pragma once

#include "ui/framework/TQViewController.h"

class QLabel;

namespace kelvray::ui {

class CountingLabel;
class MarketTable;
class TQButton;

// The transfer market: every player and manager of the world, highest
// reputation first, filtered to the people interested in the club and to
// one role as the career's settings say. A row starts the buy flow; the
// money button opens the shop. The filters live in the career, so the
// market opens as the player left it.
class PlayerSearchViewController : public TQViewController {
  Q_OBJECT
 public:
  static constexpr double kMoneyCountSeconds = 1.0;
  static constexpr const char* kHelpKey = "HELP_POPUP_PLAYER_SEARCH";

  explicit PlayerSearchViewController(QWidget* parent = nullptr);

  void languageSetup() override;
  void didAppear() override;

  // ---- Presses ----
  void btnBackPressed();
  void btnMoneyPressed();
  void btnInterestedOnlyPressed();
  void btnFilterPressed();
  void rowPicked(int row);

  // ---- Refreshes from the career ----
  void refreshPlayers();
  void refreshInterestedButton();
  void refreshPositionFilterButton();
  void refreshMoney(bool animate);

  MarketTable* table() const { return table_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutViews();
  void backToTop();

  QWidget* viewHeader_ = nullptr;
  QLabel* lblTitle_ = nullptr;
  TQButton* btnBack_ = nullptr;
  TQButton* btnMoney_ = nullptr;
  CountingLabel* lblMoney_ = nullptr;
  TQButton* btnInterestedOnly_ = nullptr;
  TQButton* btnPositionFilter_ = nullptr;
  MarketTable* table_ = nullptr;
};

}  // namespace kelvray::ui
