#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "ui/framework/effects/PendingCompletion.h"

#include <QAbstractAnimation>
class QWidget;

namespace kelvray::ui {

// One animation running on a widget under a key, the way a layer keeps its
// animations: adding another under the same key replaces the first, and an
// animation goes with its widget.
//
// Two clocks meet here. The motion the player sees runs on Qt's animation
// framework in real time; the end (the final state and the completion a
// caller waits for) falls on the game's dispatcher, so tests reach it on the
// virtual clock and a slow frame never delays a game rule. At the end the
// motion is stopped wherever it got to and the end state applied.
class ViewAnimation final : public QObject {
  Q_OBJECT

 public:
  // A new animation under `key`; one already there is removed first.
  static ViewAnimation* add(QWidget* view, const QString& key);
  static ViewAnimation* find(const QWidget* view, const QString& key);
  // Stops the animation under `key`, puts the widget in its end state and
  // drops its completion (the cut callback runs instead). False when none
  // was running.
  static bool remove(QWidget* view, const QString& key);
  // Every animation of the widget, as `remove`.
  static void removeAll(QWidget* view);

  ~ViewAnimation() override;

  // The motion to show; taken over and started at once.
  void play(QAbstractAnimation* motion);
  // Where the widget ends up: applied when the animation ends or is removed.
  void setEndState(std::function<void()> apply);
  // Ends the animation `seconds` from now on the dispatcher: end state,
  // the animation goes, then `then` runs. Without this it runs until removed.
  void endAfter(double seconds, std::function<void()> then = {});

  // Runs on the dispatcher when the animation is removed or replaced before
  // its end, as a completion told it did not finish. Not when it goes with
  // its widget.
  void setOnCut(std::function<void()> cut) { onCut_ = std::move(cut); }

  QAbstractAnimation* motion() const { return motion_; }
  bool isEnding() const { return end_.isPending(); }

 private:
  ViewAnimation(QWidget* view, const QString& key);
  static QString nameFor(const QString& key);
  void applyEndState();
  // End state applied, the animation deleted, its cut callback posted.
  static void cut(ViewAnimation* running);

  QPointer<QAbstractAnimation> motion_;
  std::function<void()> endState_;
  std::function<void()> onCut_;
  PendingCompletion end_;
};

}  // namespace kelvray::ui
