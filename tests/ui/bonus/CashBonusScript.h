#pragma once

#include <cstdint>
#include <memory>

#include "platform/testing/FakeRandomSource.h"
#include "rules/bonus/CashBonusGame.h"

namespace kelvray::testing {

// Writes the draws of a cash-bonus game into a scripted source in the order
// the game makes them, so a test says what each draw decides.
class CashBonusScript {
 public:
  explicit CashBonusScript(std::shared_ptr<platform::testing::ScriptedRandomSource> source)
      : source_(std::move(source)) {}

  // The draw that makes randomFloat(a, b) give a + (b - a) * u.
  static std::uint32_t unit(double u) { return static_cast<std::uint32_t>(u * 4294967296.0); }

  void draw(std::uint32_t value, int count = 1) {
    for (int i = 0; i < count; ++i) source_->push(value);
  }
  // The opening board with bounds [min, max): plus tile i (0-16) is worth
  // min + i and minus tile j (0-6) -(min + j), and the shuffle keeps that
  // order, so tiles 0-16 are the plus tiles and 17-23 the minus tiles. With
  // equal bounds only the shuffle draws.
  void board(bool equalBounds = false) {
    if (!equalBounds) {
      for (int i = 0; i < CashBonusGame::kOpeningPositive; ++i) draw(static_cast<std::uint32_t>(i));
      for (int j = 0; j < CashBonusGame::kOpeningNegative; ++j) draw(static_cast<std::uint32_t>(j));
    }
    // The top draw picks the last place left, so every swap is with itself.
    draw(0xFFFFFFFFu, CashBonusGame::kTiles - 1);
  }
  // A tile comes back: the minus chance, then the sum (min + offset).
  void respawn(bool negative, std::uint32_t offset) {
    draw(unit(negative ? 0.1 : 0.9));
    draw(offset);
  }

 private:
  std::shared_ptr<platform::testing::ScriptedRandomSource> source_;
};

}  // namespace kelvray::testing
