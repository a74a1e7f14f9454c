#pragma once

#include <QLabel>
#include <functional>

#include "ui/framework/TQViewController.h"
#include "ui/screens/clubcreation/IconGrid.h"

namespace kelvray::ui {

class TQButton;

// A screen that lists pictures with names and goes back as soon as the
// player taps one: the nationality and club pickers of club creation.
class PickerViewController : public TQViewController {
  Q_OBJECT
 public:
  // Between the tap and going back, long enough to show the pressed cell.
  static constexpr double kBackDelaySeconds = 0.05;

  IconGrid* grid() const { return grid_; }

 protected:
  PickerViewController(QSize cell, int imageSide, bool withBack);

  // Plays the click, hands the choice over, shows the cell pressed, takes
  // no further taps and goes back a moment later.
  void pickRow(int row, const std::function<void()>& complete);
  // Back to the top of the list, every cell redrawn.
  void rewind();

  QLabel* title_;
  TQButton* back_ = nullptr;
  IconGrid* grid_;
};

}  // namespace kelvray::ui
