#pragma once

#include <QSize>
#include <string>
#include <vector>

class QWidget;

namespace kelvray::ui {

// What a player would find wrong with a window as it stands, in any
// language and at any window size:
// - a label's or button's text that does not fit its box at its font, or
//   that is cut with an ellipsis where no screen means to cut it (the list
//   of places that do, each with its reason, is in LayoutCheck.cpp);
// - a text a list paints itself that runs past its cell;
// - two shown controls side by side in one parent that overlap, unless one
//   fills the parent (a backdrop) or is marked with the "liesOver"
//   property, whose value says why it lies over the others;
// - a control that lies partly outside its parent, where it is cut off
//   (the content of a scrolling list, and what lies over others, excepted);
// - an item of a list that does not scroll sideways reaching past the
//   list's right edge, or a scrolling panel that does not scroll sideways
//   whose content is wider than the panel.
// One line per fault, naming the control by its path of object names.
class LayoutCheck {
 public:
  static constexpr const char* kLiesOver = "liesOver";
  // A label that shows a shortened text keeps the whole text here.
  static constexpr const char* kFullText = "fullText";

  static std::vector<std::string> inspect(QWidget* root);
  // Why the screens cut texts at `place` in a window of that size, or null
  // where they must not: a place may cut only in the windows its entry
  // names (the smallest), never in a larger one.
  static const char* elidedOnPurpose(const std::string& place, QSize window);
};

}  // namespace kelvray::ui
