#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>

class QVariantAnimation;

namespace kelvray::ui {

class PopupHost;

// The base of every popup: a panel over the screen, which stays visible
// beneath it blurred and darkened (or behind a black veil when the player
// asked for less transparency). The panel slides in and out; the popup is
// presented and dismissed by the window's PopupHost.
class GenericPopupViewController : public QWidget {
  Q_OBJECT
 public:
  using Block = std::function<void()>;

  static constexpr double kSlideInSeconds = 0.1;
  static constexpr double kSlideOutSeconds = 0.2;
  static constexpr int kSlideDistance = 20;

  explicit GenericPopupViewController(QWidget* parent = nullptr);
  ~GenericPopupViewController() override;

  // ---- Hooks ----
  // Once, before the first appearance: the popup's controls are made.
  virtual void viewDidLoad() {}
  // At the appearance: the texts into their labels.
  virtual void languageSetup() {}
  // As the popup is about to appear; the base lays the background, runs
  // languageSetup and slides the panel in.
  virtual void willAppear();
  // Once it is up.
  virtual void didAppear() {}
  // Whether the player may close it without a button of its own (Escape);
  // cancel() does so.
  virtual bool canCancel() const { return false; }
  virtual void cancel() {}
  // Whether a close of the window (the player's, or the desktop's quit)
  // waits for this popup: only one whose work must not be cut off (a career
  // being built, loaded or saved, a logo package installing). One that
  // waits for the player never holds the game open: the desktop that asks
  // to quit kills the game soon after.
  virtual bool keepsClose() const { return false; }
  // Told by the host that a close of the window waits for this popup: what
  // it would wait for beyond its work, it waits for no longer.
  virtual void closeWaiting() {}

  void addBlurBackground();
  // Fades the blur out over `seconds`; the black veil is never faded.
  void removeBlurBackground(double seconds);
  void animateIn(QWidget* panel);
  // Slides the panel out, then runs `completion` (only when that slide has
  // run its course).
  void animateOut(QWidget* panel, Block completion);
  // The usual close: slide out, dismiss, then `after`. Further presses are
  // ignored from the first, so a block never runs twice.
  void closePopup(Block after);

  // Called by the host.
  void present(bool animated);

  // What the window's foot shows through the backdrop as it is now, where
  // the screens beneath show `foot` (0xRRGGBB): the veil over it, or the
  // blurred picture's own foot, faded in as far as the backdrop is.
  std::uint32_t shownAtFoot(std::uint32_t foot) const;

  // The panel that slides; subclasses set it in viewDidLoad.
  QWidget* parentPanel() const { return panel_; }
  bool isClosing() const { return closing_; }

  // The player's wish for less transparency (an accessibility option).
  static void setReduceTransparency(bool reduce);
  static bool reduceTransparency();

 protected:
  void setParentPanel(QWidget* panel);
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void placePanel();
  PopupHost* host() const;
  void setBlurOpacity(double opacity);

  QPointer<QWidget> panel_;
  bool loaded_ = false;
  bool closing_ = false;
  bool veil_ = false;
  // The screen beneath as it was when the popup came up, blurred.
  QImage blurred_;
  // The mean colour of its last row, 0xRRGGBB.
  std::uint32_t blurredFoot_ = 0;
  double blurOpacity_ = 0;
  QPointer<QVariantAnimation> blurFade_;
};

}  // namespace kelvray::ui
