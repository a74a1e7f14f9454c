/*
 * Plays pulses, pops, flashes and fades on a widget. Each runs as a ViewAnimation under its own
 * key, so starting one again replaces it while the other kinds go on; pulse and popIn have
 * separate keys but write the same scale. Scale and opacity are kept in the widget's
 * TransformEffect, a flash's colour in its palette. Each effect gives its animation an end state
 * that writes the exact final value, and those end states hold QPointers because the target may be
 * destroyed first.
 */
#include "ui/framework/effects/GfxHelper.h"

#include <QPalette>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>
#include <QWidget>

#include "ui/framework/effects/Curves.h"
#include "ui/framework/effects/PulseMotion.h"
#include "ui/framework/effects/TransformEffect.h"
#include "ui/framework/effects/ViewAnimation.h"

namespace kelvray::ui {

namespace {

// Returned without a parent: the caller has to add it to a group, which then owns it.
QPropertyAnimation* scaleMotion(TransformEffect* effect, qreal from, qreal to, double seconds) {
  auto* motion = new QPropertyAnimation(effect, "scale");
  motion->setStartValue(from);
  motion->setEndValue(to);
  motion->setDuration(curves::toMilliseconds(seconds));
  motion->setEasingCurve(curves::standard());
  return motion;
}

}  // namespace

void GfxHelper::pulse(QWidget* view, double scale, double duration) {
  if (!view) return;
  TransformEffect* effect = TransformEffect::of(view);
  // Added first: a pulse already running puts the scale back as it goes.
  ViewAnimation* animation = ViewAnimation::add(view, kPulseKey);
  const qreal resting = effect->scale();

  QPointer<TransformEffect> target(effect);
  animation->setEndState([target, resting] {
    if (target) target->setScale(resting);
  });
  auto* motion = new PulseMotion(view, effect, resting, scale, duration);
  // No endAfter follows, so this method sets no end for the pulse; removePulse takes it away.
  animation->play(motion);
  if (!view->isVisible()) motion->pause();
}

void GfxHelper::removePulse(QWidget* view) { ViewAnimation::remove(view, kPulseKey); }

bool GfxHelper::isPulsing(const QWidget* view) { return ViewAnimation::find(view, kPulseKey) != nullptr; }

void GfxHelper::popIn(QWidget* view, double from, double to, double resting, double duration, double delay,
                      std::function<void(bool)> completion) {
  if (!view) return;
  TransformEffect* effect = TransformEffect::of(view);
  ViewAnimation* animation = ViewAnimation::add(view, kPopInKey);
  // Set at once, so the view waits at this scale through the delay.
  effect->setScale(from);

  auto* stages = new QSequentialAnimationGroup;
  if (delay > 0) stages->addPause(curves::toMilliseconds(delay));
  stages->addAnimation(scaleMotion(effect, from, to, duration));
  stages->addAnimation(scaleMotion(effect, to, resting, duration * 0.5));

  QPointer<TransformEffect> target(effect);
  animation->setEndState([target, resting] {
    if (target) target->setScale(resting);
  });
  animation->play(stages);
  // Copied here before endAfter moves it away; the caller hears false if the pop is cut short and
  // true if it runs to its end.
  if (completion) animation->setOnCut([completion] { completion(false); });
  // Delay, pop and the half-length settling: delay 0.1 and duration 0.4 end at 0.1 + 0.6 = 0.7
  // seconds.
  animation->endAfter(std::max(0.0, delay) + std::max(0.0, duration) * 1.5,
                      [completion = std::move(completion)] {
                        if (completion) completion(true);
                      });
}

void GfxHelper::flash(QWidget* view, double duration, const QColor& colour, const QColor& restingColour,
                      std::function<void(bool finished)> completion) {
  if (!view) return;
  ViewAnimation* animation = ViewAnimation::add(view, kFlashKey);
  setBackground(view, colour);

  auto* fade = new QVariantAnimation;
  fade->setStartValue(colour);
  fade->setEndValue(restingColour);
  fade->setDuration(curves::toMilliseconds(duration));
  fade->setEasingCurve(curves::easeOut());
  QPointer<QWidget> target(view);
  QObject::connect(fade, &QVariantAnimation::valueChanged, view, [target](const QVariant& value) {
    if (target) setBackground(target, value.value<QColor>());
  });

  animation->setEndState([target, restingColour] {
    if (target) setBackground(target, restingColour);
  });
  animation->play(fade);
  if (completion) animation->setOnCut([completion] { completion(false); });
  animation->endAfter(duration, [completion = std::move(completion)] {
    if (completion) completion(true);
  });
}

void GfxHelper::setAlpha(QWidget* view, double alpha) {
  if (!view) return;
  // Removed first, as a running fade would go on to write over the new opacity.
  ViewAnimation::remove(view, kAlphaKey);
  TransformEffect* effect = TransformEffect::of(view);
  effect->setOpacity(alpha);
  effect->setRestingOpacity(alpha);
}

void GfxHelper::animateAlpha(QWidget* view, double alpha, double duration) {
  if (!view) return;
  TransformEffect* effect = TransformEffect::of(view);
  // Read before add: a fade replaced there puts its own end alpha in place as it goes, and the new
  // one would start from that jump.
  const qreal from = effect->opacity();
  ViewAnimation* animation = ViewAnimation::add(view, kAlphaKey);
  // Holds the target from the start: during a fade from 1 to 0 restingAlpha already gives 0 while
  // alpha is still falling, so a button fading out refuses presses at once.
  effect->setRestingOpacity(alpha);

  auto* fade = new QPropertyAnimation(effect, "opacity");
  fade->setStartValue(from);
  fade->setEndValue(alpha);
  fade->setDuration(curves::toMilliseconds(duration));
  fade->setEasingCurve(curves::standard());

  QPointer<TransformEffect> target(effect);
  animation->setEndState([target, alpha] {
    if (target) target->setOpacity(alpha);
  });
  animation->play(fade);
  animation->endAfter(duration);
}

// A view without an effect counts as untouched: 1.0 here, and likewise in restingAlpha and scale.
double GfxHelper::alpha(const QWidget* view) {
  const TransformEffect* effect = TransformEffect::find(view);
  return effect ? effect->opacity() : 1.0;
}

double GfxHelper::restingAlpha(const QWidget* view) {
  const TransformEffect* effect = TransformEffect::find(view);
  return effect ? effect->restingOpacity() : 1.0;
}

double GfxHelper::scale(const QWidget* view) {
  const TransformEffect* effect = TransformEffect::find(view);
  return effect ? effect->scale() : 1.0;
}

void GfxHelper::removeAllAnimations(QWidget* view) { ViewAnimation::removeAll(view); }

// Both roles are set, as widgets differ in which one they fill with, and a plain child needs
// autofill to paint it at all. Autofill stays on after a flash. The view must not be null; flash
// checks it first.
void GfxHelper::setBackground(QWidget* view, const QColor& colour) {
  QPalette palette = view->palette();
  palette.setColor(QPalette::Window, colour);
  palette.setColor(QPalette::Base, colour);
  view->setPalette(palette);
  view->setAutoFillBackground(true);
}

}  // namespace kelvray::ui
