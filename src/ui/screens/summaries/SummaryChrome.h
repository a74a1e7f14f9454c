#pragma once

#include <QWidget>

class QLabel;
class QHBoxLayout;

namespace kelvray::ui {

class ElidedLabel;
class TQButton;

// The frame both summaries share: a header band with the list's title on
// the left and the money title on the right, the list and the money table
// side by side, and a bar of buttons under each.
struct SummaryChrome {
  static constexpr int kHeaderHeight = 30;
  static constexpr int kFooterHeight = 42;
  static constexpr int kMoneyWidth = 216;

  QWidget* header = nullptr;
  ElidedLabel* listTitle = nullptr;
  QLabel* moneyTitle = nullptr;
  QWidget* listArea = nullptr;
  QWidget* moneyArea = nullptr;
  QHBoxLayout* listButtons = nullptr;
  TQButton* btnNext = nullptr;

  // Builds the frame on the screen; the caller puts its lists into the two
  // areas (each has a layout) and its buttons into listButtons.
  static SummaryChrome build(QWidget* screen, const char* listTitleName);
  // A square button showing an image, rotated by `degrees` when asked.
  static TQButton* iconButton(QWidget* parent, const char* name, const char* image, int degrees = 0);
};

}  // namespace kelvray::ui
