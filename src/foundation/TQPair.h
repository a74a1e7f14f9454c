#pragma once

#include <utility>

namespace kelvray {

// Two values handed back together where one result is not enough.
template <class L, class R>
struct TQPair {
  L left{};
  R right{};

  TQPair() = default;
  TQPair(L l, R r) : left(std::move(l)), right(std::move(r)) {}

  static TQPair build(L l, R r) { return TQPair(std::move(l), std::move(r)); }

  void setLeft(L l) { left = std::move(l); }
  void setRight(R r) { right = std::move(r); }

  bool operator==(const TQPair&) const = default;
};

}  // namespace kelvray
