#pragma once

#include <cstddef>
#include <vector>

namespace kelvray {

// What showing a screen does to the stack, decided without any widget.
struct NavigationStep {
  enum class Kind {
    Nothing,  // the top screen is of exactly the target's class
    PopTo,    // a screen of the target's kind is on the stack: back to it
    Push,     // the target goes on top
  };
  Kind kind = Kind::Push;
  // For PopTo: the index (from the bottom) of the screen that becomes top.
  std::size_t index = 0;
};

// `sameClass(a, b)` compares exact classes; `ofKind(screen, target)` is true
// when the screen is of the target's class or a subclass of it. The top of
// the stack is its last element. The lowest match wins, so a class stacked
// twice pops back to the older screen and everything above it goes.
template <class Screen, class SameClass, class OfKind>
NavigationStep decideShow(const std::vector<Screen>& stack, const Screen& target, SameClass sameClass,
                          OfKind ofKind) {
  if (!stack.empty() && sameClass(stack.back(), target)) return {NavigationStep::Kind::Nothing, stack.size() - 1};
  for (std::size_t i = 0; i < stack.size(); ++i)
    if (ofKind(stack[i], target)) return {NavigationStep::Kind::PopTo, i};
  return {NavigationStep::Kind::Push, stack.size()};
}

}  // namespace kelvray
