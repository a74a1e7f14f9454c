#pragma once

#include <QPointF>
#include <memory>
#include <vector>

#include "ui/framework/TQViewController.h"
#include "ui/framework/effects/ParticleFactory.h"
#include "rules/bonus/CashBonusGame.h"

class QLabel;

namespace kelvray::ui {

class CountingLabel;
class TQButton;

// The cash bonus: a board of money tiles to tap against the clock. The
// screen opens on the briefing; closing it starts the clock. When the time
// is up the winnings are booked, the total bursts and the game goes back to
// the hub by itself. The rules are CashBonusGame's; the screen draws them.
class RewardViewController : public TQViewController, private CashBonusGame::Listener {
  Q_OBJECT
 public:
  static constexpr double kCountSeconds = 0.5;
  static constexpr double kSignSeconds = 0.5;
  static constexpr double kEndScale = 1.2;
  // Tiles pop in and out over random times in these ranges at the start and
  // the end of a game.
  static constexpr float kPopInMin = 0.25f;
  static constexpr float kPopInMax = 1.0f;
  static constexpr float kPopOutMin = 0.5f;
  static constexpr float kPopOutMax = 2.0f;

  explicit RewardViewController(QWidget* parent = nullptr);
  ~RewardViewController() override;

  void onFirstShow() override;
  void languageSetup() override;
  void didAppear() override;

  // The board, from the opening sums.
  void buildRewardViews();
  void rewardClaimed(int tile);
  void refreshTime();
  void refreshMoney(bool animated);

  const CashBonusGame* game() const { return game_.get(); }
  const std::vector<TQButton*>& tiles() const { return tiles_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // ---- What the game tells the screen ----
  void gameStarted() override;
  void clockChanged() override;
  void tileOut(int tile, double seconds) override;
  void tileIn(int tile, double seconds) override;
  void gameEnded() override;
  void endPeak() override;
  void endDone() override;

  void layoutViews();
  void showTileSum(int tile);
  void animateInButtons();
  void animateOutButtons();
  void animMoneyEarned(double seconds);
  void animateMoneySign(bool positive, const TQButton* tile, double duration);
  void scaleTotal(double scale, double seconds);
  QPointF centreOf(const QWidget* view) const;

  std::unique_ptr<CashBonusGame> game_;
  Particles particles_;

  QWidget* viewHeader_ = nullptr;
  QLabel* lblTime_ = nullptr;
  CountingLabel* lblMoneyTotal_ = nullptr;
  QWidget* rewardView_ = nullptr;
  std::vector<TQButton*> tiles_;
};

}  // namespace kelvray::ui
