#pragma once

#include <QPixmap>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <vector>

namespace kelvray::ui {

class TQViewController;

// The one stack of screens, bottom to top, filling its area; the top screen
// is the one shown. Changes run without animation of their own; an animated
// change lays a 0.2 s cross-fade over the whole stack and switches input off
// on the screen leaving and the one arriving until the fade is over. Screens
// taken off the stack are deleted once their fade has ended.
//
//
// The fade starts from a picture of the stack. Drawing the whole stack anew
// at a change costs most of a frame at a display's scale, so a stack whose
// screen keeps moving (a pulsing button, say) keeps a picture of itself,
// drawn once the screen has been shown a while, and at the next change draws
// anew only the parts drawn on screen since.
class ScreenStack final : public QWidget {
  Q_OBJECT
 public:
  static constexpr double kFadeSeconds = 0.2;
  // Frames drawn after a change (and its fade) before the picture is kept:
  // a screen that stays still is never drawn that often and keeps none.
  static constexpr int kFramesBeforeKeeping = 20;

  explicit ScreenStack(QWidget* parent = nullptr);
  ~ScreenStack() override;

  // The stack takes the screen; it becomes the top.
  void pushController(TQViewController* screen, bool animated);
  // Removes the top screen; nothing with one screen or none.
  void popController(bool animated);
  // Removes every screen above `screen`, which becomes the top.
  void popToController(TQViewController* screen, bool animated);

  const std::vector<TQViewController*>& screens() const { return screens_; }
  TQViewController* top() const { return screens_.empty() ? nullptr : screens_.back(); }
  bool isFading() const { return fading_ > 0; }

  // The stack as it looks now, as grab() would draw it.
  QPixmap picture();
  // Whether a picture is kept (for tests).
  bool hasKeptPicture() const { return !kept_.isNull(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Runs `change` (which edits screens_) and the appearance of the new top,
  // faded or at once; `leaving` are the screens to delete afterwards.
  void transition(TQViewController* other, bool animated, const std::function<void()>& change,
                  std::vector<TQViewController*> leaving);
  void showTop(TQViewController* previousTop);
  void startFade();
  // Drops the picture; a new one is kept after kFramesBeforeKeeping frames.
  void startOver();
  void keepPicture();
  bool keptPictureFits() const;
  bool showsAListView() const;

  std::vector<TQViewController*> screens_;
  int fading_ = 0;
  // The kept picture, what has been drawn on screen over its area since (in
  // the stack's coordinates), and the frames still to come before keeping
  // one (0: none is wanted, during a fade or once kept).
  QPixmap kept_;
  QRegion drawnSince_;
  bool drawingPicture_ = false;
  int framesBeforeKeeping_ = 0;
};

}  // namespace kelvray::ui
