/*
 * Draws a crest from stacked picture labels and animates it into place. playIntro gives the layers
 * their hidden, shifted, turned or enlarged starting state and starts tweens, either directly or
 * through the caller's IntroTween after a delay. The sliding and dropping tweens write the offset
 * members and call layoutViews, which recomputes the geometry of all the layers from those offsets
 * and the widget's size. A resize during the intro therefore keeps the motion's current position.
 */
#include "ui/screens/menu/MenuBadge.h"

#include <algorithm>

#include <QLabel>
#include <string>
#include <vector>

#include "ui/framework/LayoutCheck.h"
#include "ui/framework/Images.h"
#include "ui/framework/effects/Curves.h"
#include "ui/framework/effects/GfxHelper.h"
#include "ui/framework/effects/TransformEffect.h"
#include "ui/screens/menu/IntroTween.h"

namespace kelvray::ui {
namespace {

QLabel* image(QWidget* parent, const std::string& name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromStdString(name));
  label->setAlignment(Qt::AlignCenter);
  label->setProperty(LayoutCheck::kLiesOver, "the badge is drawn as layers stacked on one another");
  return label;
}

void setPicture(QLabel* label, const std::string& name, QRect box, const QWidget& owner) {
  label->setGeometry(box);
  label->setPixmap(Images::pixmap(name, box.size(), owner));
}

}  // namespace

MenuBadge::MenuBadge(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("viewBadge"));
  // Creation order is stacking order, since Qt paints later siblings over earlier ones: the ball
  // covers the halves, the crown covers the ball and the letters lie on top.
  imgBadgeShieldLeft_ = image(this, "imgBadgeShieldLeft");
  imgBadgeShieldRight_ = image(this, "imgBadgeShieldRight");
  imgBadgeShieldBall_ = image(this, "imgBadgeShieldBall");
  imgBadgeShieldCrown_ = image(this, "imgBadgeShieldCrown");
  for (std::size_t i = 0; i < imgBadgeShieldText_.size(); ++i)
    imgBadgeShieldText_[i] = image(this, "imgBadgeShieldText" + std::to_string(i));
}

void MenuBadge::hideAll() {
  std::vector<QWidget*> views = {imgBadgeShieldLeft_, imgBadgeShieldRight_, imgBadgeShieldBall_,
                                 imgBadgeShieldCrown_};
  views.insert(views.end(), imgBadgeShieldText_.begin(), imgBadgeShieldText_.end());
  for (QWidget* view : views) {
    GfxHelper::removeAllAnimations(view);
    view->hide();
  }
}

void MenuBadge::showBall() { imgBadgeShieldBall_->show(); }

void MenuBadge::playIntro(IntroTween& intro) {
  const double half = kShieldSide / 2.0;
  auto slideIn = [this](QLabel* view, double& offset, double from) {
    GfxHelper::setAlpha(view, 0);
    view->show();
    GfxHelper::animateAlpha(view, 1, 0.5);
    // The callback may hold offset by reference after playIntro returns, because it refers to a
    // member of the badge and not to a local.
    IntroTween::tween(view, QStringLiteral("slide"), from, 0, 0.5, curves::easeOut(), [this, &offset](double at) {
      offset = at;
      layoutViews();
    });
  };
  slideIn(imgBadgeShieldLeft_, shieldLeftOffset_, -half);
  slideIn(imgBadgeShieldRight_, shieldRightOffset_, half);

  QLabel* crown = imgBadgeShieldCrown_;
  GfxHelper::setAlpha(crown, 0);
  TransformEffect::of(crown)->setRotation(-15);
  // The crown's height already includes the badge's scale, so layoutViews adds this offset
  // unscaled, unlike those of the halves. At twice the base height the crown is 336 high and
  // starts 168 higher.
  crownOffset_ = -crown->height() / 2.0;
  crown->show();
  intro.after(crown, 0.8, [this, crown] {
    GfxHelper::animateAlpha(crown, 1, 0.04);
    IntroTween::tween(
        crown, QStringLiteral("drop"), crownOffset_, 0, 0.4, curves::easeIn(),
        [this](double at) {
          crownOffset_ = at;
          layoutViews();
        },
        [crown] {
          // The turn begins at the same -15 degrees the crown was given before it was shown, so
          // the angle does not jump.
          IntroTween::tween(crown, QStringLiteral("turn"), -15, 0, 5.0, curves::easeOut(),
                            [crown](double at) { TransformEffect::of(crown)->setRotation(at); });
        });
  });

  for (std::size_t i = 0; i < imgBadgeShieldText_.size(); ++i) {
    QLabel* letter = imgBadgeShieldText_[i];
    GfxHelper::setAlpha(letter, 0);
    TransformEffect::of(letter)->setScale(1.15);
    letter->show();
    // The first fourteen letters follow one another by 0.05 s, from 1.30 s for letter 0 to 1.95 s
    // for letter 13; letter 14 comes at 2.0 s.
    const double delay = i < 14 ? 1.30 + 0.05 * static_cast<double>(i) : 2.0;
    intro.after(letter, delay, [letter] {
      GfxHelper::animateAlpha(letter, 1, 1.0);
      IntroTween::tween(letter, QStringLiteral("settle"), 1.15, 1.0, 1.0, curves::easeOut(),
                        [letter](double at) { TransformEffect::of(letter)->setScale(at); });
    });
  }
  // Puts the crown at its raised start now instead of at its first tween step.
  layoutViews();
}

void MenuBadge::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutViews();
}

void MenuBadge::layoutViews() {
  // The badge grows with the height the menu gives it.
  const double scale = std::max(1.0, height() / static_cast<double>(kHeight));
  // The scale has a floor of 1, so a badge lower than kHeight keeps its base sizes. A height of
  // 294 gives 1.5: a side of 252 and letters of 33.
  const int side = static_cast<int>(kShieldSide * scale);
  const int letter = static_cast<int>(kLetterSide * scale);
  const auto scaled = [scale](double offset) { return static_cast<int>(offset * scale); };
  const QRect shield((width() - side) / 2, 0, side, side);
  setPicture(imgBadgeShieldLeft_, "ShieldLeft", shield.translated(scaled(shieldLeftOffset_), 0), *this);
  setPicture(imgBadgeShieldRight_, "ShieldRight", shield.translated(scaled(shieldRightOffset_), 0), *this);
  setPicture(imgBadgeShieldBall_, "ShieldBall", shield, *this);
  setPicture(imgBadgeShieldCrown_, "ShieldCrown", shield.translated(0, static_cast<int>(crownOffset_)), *this);
  // Letters 0-6 and 7-13 are the two words of the name, with a gap between;
  // letter 14 is the big numeral on the shield's point.
  const int wordGap = letter / 2;
  const int rowWidth = 14 * letter + wordGap;
  for (std::size_t i = 0; i < imgBadgeShieldText_.size(); ++i) {
    // With a width of 400 at scale 1 the row is 14 * 22 + 11 = 319 wide and starts at 40; letter 7
    // then stands at 40 + 154 + 11 = 205.
    const int x = (width() - rowWidth) / 2 + static_cast<int>(i) * letter + (i >= 7 ? wordGap : 0);
    const QRect box = i < 14 ? QRect(x, shield.bottom() + 2, letter, letter)
                             : QRect((width() - 2 * letter) / 2, shield.bottom() - 2 * letter - 4, 2 * letter,
                                     2 * letter);
    setPicture(imgBadgeShieldText_[i], "ShieldText" + std::to_string(i), box, *this);
  }
}

}  // namespace kelvray::ui
