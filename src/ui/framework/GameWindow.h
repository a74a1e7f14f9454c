#pragma once

#include <QSize>
#include <QWidget>
#include <functional>
#include <optional>

namespace kelvray::ui {

class PopupHost;
class ScreenStack;
class TQViewController;

// The game's one window: the stack of screens, and over it the popups. Sizes
// everywhere are points of a 480x320 landscape canvas, one logical pixel
// each; the program picks a scale for the whole window at start so the
// canvas fills a good part of the screen and stays sharp (canvasScale).
class GameWindow final : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kCanvasWidth = 480;
  static constexpr int kCanvasHeight = 320;

  explicit GameWindow(QWidget* parent = nullptr);
  ~GameWindow() override;

  // The window a widget is in; null when it is in none.
  static GameWindow* of(const QWidget* widget);
  // The window the game runs in (the last one made), or null.
  static GameWindow* current();

  ScreenStack* screenStack() const { return stack_; }
  PopupHost* popupHost() const { return popups_; }
  // The screen or popup on top: a popup while one is presented.
  QWidget* topViewController() const;

  // How many device-independent pixels one point takes on a screen whose
  // free area is `available`, in quarter steps from 1, so the canvas takes
  // at most about 85 % of it.
  static double canvasScale(QSize available);
  // Before the application object exists: sets Qt's scale factor from
  // canvasScale, unless the player set one. `freeArea` measures the screen
  // where it can; where it cannot, a short-lived application looks.
  using FreeArea = std::function<std::optional<QSize>()>;
  static void chooseScaleBeforeStart(int& argc, char** argv, const FreeArea& freeArea = {});

  QSize sizeHint() const override { return {kCanvasWidth, kCanvasHeight}; }

 signals:
  // A close has just been put off by a popup that holds the window open.
  void closeDeferred();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  ScreenStack* stack_;
  PopupHost* popups_;
  // A close (the player's, or the desktop's quit) was asked for while a
  // popup's work held the window open: it is carried out once that has gone.
  bool closePending_ = false;
};

}  // namespace kelvray::ui
