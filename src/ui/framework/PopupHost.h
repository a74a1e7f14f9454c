#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <deque>
#include <functional>

namespace kelvray::ui {

class GenericPopupViewController;

// Shows popups over the whole window, one at a time, in the order asked for:
// a popup asked for while another is up waits, and none is lost. While a
// popup is up, nothing beneath it takes input. No nested event loop: a popup
// closes through its own buttons, and what was to run after it runs once it
// has gone.
class PopupHost final : public QWidget {
  Q_OBJECT
 public:
  explicit PopupHost(QWidget* parent = nullptr);
  ~PopupHost() override;

  // The host takes the popup.
  void present(GenericPopupViewController* popup, bool animated = true);
  // Takes the current popup away at once, then runs `after` and shows the
  // next one waiting.
  void dismissCurrent(std::function<void()> after);

  GenericPopupViewController* current() const;
  std::size_t waiting() const { return queue_.size(); }
  // False while the popup up runs work a close must wait for: the window
  // stays open. A popup that waits for the player never holds it.
  bool allowsClose() const;
  // A close of the window waits for the popups: the one up, and each one
  // shown until the close is carried out, is told, so it goes as soon as its
  // work is over.
  void keepClose();

  // While the popup's opaque backdrop covers every screen, the screens are
  // hidden: nothing there can be seen, so nothing there is drawn, and a
  // pulse pauses. They are shown again as the backdrop starts to fade, as
  // the popup is hidden or goes.
  void coverScreens(GenericPopupViewController* popup);
  void uncoverScreens(const GenericPopupViewController* popup);

  // What the window's foot shows now, where the screens show `foot`
  // (0xRRGGBB): the popup up's backdrop there, or `foot` with none up. What
  // the window shows past Qt's picture takes it, to match.
  std::uint32_t shownAtFoot(std::uint32_t foot) const;
  // Told by a popup that its backdrop has changed.
  void backdropChanged(const GenericPopupViewController* popup);

 signals:
  // A popup has gone, what was to run after it has run, and the window may
  // close again.
  void closeAllowed();
  // What shownAtFoot() gives may have changed: a popup came or went, or its
  // backdrop faded a step.
  void veilChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Request {
    QPointer<GenericPopupViewController> popup;
    bool animated = true;
  };
  void showNext();

  QPointer<GenericPopupViewController> current_;
  QPointer<QWidget> screens_;
  // A child of the popup that hides the screens while it lives.
  QPointer<QObject> cover_;
  std::deque<Request> queue_;
  bool closeWaiting_ = false;
};

}  // namespace kelvray::ui
