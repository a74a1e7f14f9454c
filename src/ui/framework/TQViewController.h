#pragma once

#include <QList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ui/framework/ViewHelper.h"

namespace kelvray::ui {

class GenericPopupViewController;
class ScreenStack;

// The base of every full screen. The stack runs the appearance hooks when a
// screen becomes the top screen, never Qt's show events: restoring a
// minimised window shows every widget again, and a screen that prepares its
// match or books its money on appearance must not do it twice.
class TQViewController : public QWidget {
  Q_OBJECT
 public:
  using Block = std::function<void()>;

  explicit TQViewController(QWidget* parent = nullptr);
  ~TQViewController() override;

  // ---- Appearance hooks, run by the stack ----
  // Once, at the first appearance, before languageSetup.
  virtual void onFirstShow() {}
  // Every appearance: every visible text from the selected language.
  virtual void languageSetup() {}
  // Once the screen is the top screen and shown.
  virtual void didAppear() {}
  // When another screen covers it or it leaves the stack.
  virtual void willDisappear() {}

  // ---- Navigation over the one stack of screens ----
  // Takes the screen (the caller's until now). Of exactly this screen's
  // class: nothing happens and the screen is dropped. A screen of its kind
  // already stacked: back to the lowest such screen, the given one dropped.
  // Otherwise it is pushed. Returns the screen on top afterwards (a dropped
  // screen is deleted, so it is never handed back).
  TQViewController* vcShow(TQViewController* screen, bool animated = true);
  void vcBack(bool animated = true);
  // The screen just below the top; null with fewer than two.
  TQViewController* backViewController() const;
  // The first screen from the bottom that is of the kind or a subclass.
  TQViewController* getViewControllerIfOnStack(const QMetaObject& kind) const;
  template <class T>
  T* getViewControllerIfOnStack() const {
    return static_cast<T*>(getViewControllerIfOnStack(T::staticMetaObject));
  }
  void logViewControllerStack() const;

  // ---- Help panels and dialogs; texts are in the player's language ----
  bool hasShownHelpPanel(const std::string& helpKey) const;
  // Shown at most once per device; true when shown now.
  bool displayHelpPanel(const std::string& helpKey, Block closeBlock = {});
  void displayHelpPanelCustom(const std::string& text, Block closeBlock = {});
  void displayDialog(const std::string& text, Block okBlock = {});
  void displayImageDialog(const std::string& text, const std::string& image, Block okBlock = {});
  void displayQuestionDialog(const std::string& text, Block yesBlock, Block noBlock = {});
  void displayImageQuestionDialog(const std::string& text, const std::string& image, Block yesBlock,
                                  Block noBlock = {});
  void displayHorizontalImageDialog(const std::string& text, const std::string& image, Block okBlock = {});
  void displayHorizontalImageQuestionDialog(const std::string& text, const std::string& image, Block yesBlock,
                                            Block noBlock = {});
  // Over the whole window; popups asked for while one is up wait their turn.
  void displayPopup(GenericPopupViewController* popup, bool animated = true);

  // ---- Purchases ----
  // True when the club's balance covers the cost. When it does not and
  // `showPopup` is set, the refusal sounds and the no-funds dialog shows.
  bool checkCanAfford(std::int64_t cost, bool showPopup, bool showAmount,
                      const std::optional<std::string>& description = std::nullopt);

  // ---- Views ----
  template <class T>
  QList<T*> getElementsInView() const {
    return ViewHelper::findElementInSubviews<T>(findChildren<QWidget*>(Qt::FindDirectChildrenOnly), true);
  }
  // A veil over the screen that takes every click (unused by the game).
  void addInProgressView();
  void removeInProgressView();

  // The stack the screen is on; null before it is shown.
  ScreenStack* screenStack() const { return stack_; }
  // The class name without namespace, as the stack log shows it.
  QString screenName() const;

 protected:
  // The game's dark backdrop; screens draw on it.
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class ScreenStack;
  void runWillAppear();

  ScreenStack* stack_ = nullptr;
  bool firstShow_ = true;
};

}  // namespace kelvray::ui
