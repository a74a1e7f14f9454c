#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/KeyedArchive.h"

namespace kelvray {

// One row of text items split on a separator, such as an event row of the
// match summary. Filled once when made; readers only read it.
class CSVContainer final : public platform::Archivable {
 public:
  // An empty row: no separator, no items.
  CSVContainer() = default;
  // The text's pieces between separators, in order; empty pieces are kept
  // ("a,,b" has three items).
  CSVContainer(const std::string& text, const std::string& serparator);

  // Split on ",".
  static CSVContainer build(const std::string& text);
  static CSVContainer buildWithSeperator(const std::string& separator, const std::string& data);
  // The texts joined into one list and split again on ",", so an item that
  // holds "," becomes several items.
  static CSVContainer buildWithArray(const std::vector<std::string>& texts);

  const std::optional<std::string>& seperator() const { return seperator_; }
  const std::vector<std::string>& items() const { return items_; }
  std::size_t count() const { return items_.size(); }

  // Typed reads of one item. The index must be inside the row; one that is
  // not reads as an empty text (and is logged) rather than past the row.
  std::string getString(int index) const;
  int getInt(int index) const;
  bool getBool(int index) const;
  double getDouble(int index) const;
  float getFloat(int index) const;
  std::int64_t getLong(int index) const;
  std::int64_t getLongLong(int index) const;

  // "[a][b][c]".
  std::string toString() const;

  std::string archiveClassName() const override { return "CSVContainer"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;

 private:
  const std::string* item(int index) const;

  std::optional<std::string> seperator_;
  std::vector<std::string> items_;
};

}  // namespace kelvray
