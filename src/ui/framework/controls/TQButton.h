#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <string>

#include "rules/common/ButtonLook.h"


namespace kelvray::ui {

// The button of every screen: a rounded, bordered plate with a caption and
// an optional icon, in one of four looks (ButtonLook). The look and the
// enabled flag are independent: a button shown disabled still takes presses
// while enabled, and screens set both.
//
// While the mouse is held on it the button shows the highlighted look, and
// goes back to its state's look when let go, dragged off or cancelled. It
// never takes keyboard focus, so no key can press a button that input
// blocking or a screen's rules hold shut.
class TQButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit TQButton(QWidget* parent = nullptr);
  explicit TQButton(const QString& text, QWidget* parent = nullptr);

  // Corner radius 4, the regular caption font at 17 (14 for system-font
  // languages), no focus, state 0.
  void setDefaultProperties();

  void showDeselected();
  void showSelected();
  void showHighlighted();
  void showDisabled();
  bool isSelected() const { return pressState_ == ButtonLook::Selected; }

  int pressState() const { return pressState_; }
  // Stores the state without changing the look.
  void setPressState(int state) { pressState_ = state; }
  // Shows the look of `state`.
  void refreshButton(int state);
  // The look shown now.
  const ButtonLook& look() const { return look_; }
  int shownLookState() const { return shownState_; }

  // Square corners, for buttons that tile a panel.
  void setPanelMode();
  double cornerRadius() const { return cornerRadius_; }

  // The icon drawn from a bundle image (empty clears it). A QIcon set with
  // setIcon is used when no name is set.
  void setIconName(const std::string& name);
  const std::string& iconName() const { return iconName_; }
  // The icon's side in pixels; 0 (the default) fits it to the height.
  void setIconSide(int side);

  // The caption's colour before the look's alpha; white by default.
  void setTextColour(const QColor& colour);
  QColor textColour() const { return textColour_; }

  // A label of the caller's (a counting label, say) shown as the caption in
  // place of text(): the button takes it over, lays it over its face and
  // applies the look's alpha to its text colour. nullptr goes back to
  // text().
  // Beside an icon the label starts right after it, so a caption that
  // counts never moves the icon; `centred` puts icon and label together in
  // the face's middle instead, for a caption that changes only now and then.
  void setLabel(QLabel* label, bool centred = false);
  QLabel* getLabel() const { return label_; }
  // text() as drawn: up to 3 px smaller when the face is too narrow for
  // it, and past that cut with an ellipsis.
  QString shownCaption() const;
  QFont captionFont() const;

  // Grows in from 0.9 to full size while fading in to `alpha`, over d
  // seconds; fades out while dipping to 0.9 and back. A faded-out button
  // takes no presses.
  void animPopInDuration(double d, double alpha);
  void animPopOutDuration(double d);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  qreal captionRoom() const;
  // What the platform did on touch-down and touch-up; QAbstractButton's
  // signals of those names trigger them.
  void onPressed();
  void onReleased();
  void refreshLabelColour();
  void layoutLabel();
  qreal iconSide() const;
  QRectF iconRect(const QRectF& content, qreal textWidth) const;
  // The width a centred label takes beside the icon; 0 for any other.
  qreal centredLabelWidth(const QRectF& content) const;
  QPixmap iconPixmap(QSize size) const;

  int pressState_ = ButtonLook::Deselected;
  int shownState_ = ButtonLook::Deselected;
  ButtonLook look_ = ButtonLook::forState(ButtonLook::Deselected);
  double cornerRadius_ = 4;
  QColor textColour_;
  std::string iconName_;
  int iconSide_ = 0;
  QPointer<QLabel> label_;
  bool labelCentred_ = false;
};

}  // namespace kelvray::ui
