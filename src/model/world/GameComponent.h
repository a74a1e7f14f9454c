#pragma once

#include "platform/KeyedArchive.h"

namespace kelvray {

// One of the ten objects a career is made of. The hub sends each phase to
// every component in a fixed order; a component does nothing in a phase that
// does not concern it. Components reach each other only through the hub.
class GameComponent : public platform::Archivable {
 public:
  virtual void newGame() {}
  virtual void continueGame() {}
  virtual void weeklyProcessing() {}
  virtual void newSeason() {}
  // Prints the component's fields to the console.
  virtual void debug() const {}

  // A component with nothing to save yet keeps an empty archive.
  void encodeWithCoder(platform::KeyedArchiver&) const override {}
  void initWithCoder(const platform::KeyedUnarchiver&) override {}
};

}  // namespace kelvray
