#pragma once

#include <QWidget>
#include <array>

class QLabel;

namespace kelvray::ui {

class IntroTween;

// The club badge over the main menu: two shield halves, the ball, the crown
// and the fifteen letters of the name, which build themselves at every
// appearance of the menu.
class MenuBadge : public QWidget {
  Q_OBJECT
 public:
  explicit MenuBadge(QWidget* parent = nullptr);

  static constexpr int kShieldSide = 168;
  static constexpr int kLetterSide = 22;
  // The height the badge and its name take.
  static constexpr int kHeight = kShieldSide + kLetterSide + 6;

  // Everything hidden, every animation stopped.
  void hideAll();
  // The intro; times from now: the halves slide in at once, the crown drops
  // at 0.8 s and turns upright over 5 s, the letters settle from 1.3 s on.
  // The ball waits for showBall: it lands with the menu's flash.
  void playIntro(IntroTween& intro);
  void showBall();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutViews();

  QLabel* imgBadgeShieldLeft_ = nullptr;
  QLabel* imgBadgeShieldRight_ = nullptr;
  QLabel* imgBadgeShieldBall_ = nullptr;
  QLabel* imgBadgeShieldCrown_ = nullptr;
  std::array<QLabel*, 15> imgBadgeShieldText_{};
  // Where the intro has the shield halves and the crown, off their resting
  // places in points.
  double shieldLeftOffset_ = 0;
  double shieldRightOffset_ = 0;
  double crownOffset_ = 0;
};

}  // namespace kelvray::ui
