#pragma once

#include <QWidget>
#include <optional>
#include <string>

class QLabel;

namespace kelvray::ui {

// A round red badge with a count, over a corner of a hub button. It takes
// no presses: a tap on it reaches the button beneath.
class NotifyBadge final : public QWidget {
 public:
  static constexpr int kSide = 20;

  // `labelName` names the count's label, for tests.
  NotifyBadge(QWidget* parent, const char* viewName, const char* labelName);

  // Hidden for nothing.
  void setCount(const std::optional<std::string>& text);
  QLabel* label() const { return label_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* label_;
};

}  // namespace kelvray::ui
