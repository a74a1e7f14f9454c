#pragma once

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
class ScreenStack final : public QWidget {
  Q_OBJECT
 public:
  static constexpr double kFadeSeconds = 0.2;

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

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Runs `change` (which edits screens_) and the appearance of the new top,
  // faded or at once; `leaving` are the screens to delete afterwards.
  void transition(TQViewController* other, bool animated, const std::function<void()>& change,
                  std::vector<TQViewController*> leaving);
  void showTop(TQViewController* previousTop);
  void startFade();

  std::vector<TQViewController*> screens_;
  int fading_ = 0;
};

}  // namespace kelvray::ui
