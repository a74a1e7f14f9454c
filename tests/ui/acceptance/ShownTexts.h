#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/GameLanguage.h"

class QWidget;

namespace kelvray::testing {

// Finds a text key shown to the player in place of its text: what a label or
// a button reads when the selected table has no entry for the key the
// screen asked for.
class ShownKeys {
 public:
  // Knows the keys of all ten tables.
  ShownKeys();

  // Reads the selected language's table, to tell a key shown by mistake from
  // a text that happens to read like its key.
  void useLanguage(GameLanguage language);

  // "<screen>/<control>: <key>" for every visible label and button under
  // `root` that reads as a key of the tables, or has one among its words.
  std::vector<std::string> keysShownUnder(const QWidget* root) const;

  std::size_t keyCount() const { return keys_.size(); }

 private:
  bool isKeyShown(const std::string& text) const;
  // The key the text shows, whole or as one of its words; empty for none.
  std::string keyIn(const std::string& text) const;

  std::set<std::string> keys_;
  std::map<std::string, std::string> selected_;
};

}  // namespace kelvray::testing
