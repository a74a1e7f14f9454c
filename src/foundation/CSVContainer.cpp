/*
 * Splits a text into items once, keeps them with their separator, and converts an item only when
 * it is read. The static builders end in the splitting constructor, and the typed getters go
 * through getString and item, so the bounds check sits in one place. Encoding writes the separator
 * under key number 0 and the items under 1; decoding reads the same numbers, so the two must
 * change together.
 */
#include "foundation/CSVContainer.h"

#include "foundation/Helper.h"
#include "platform/Console.h"

namespace kelvray {

CSVContainer::CSVContainer(const std::string& text, const std::string& serparator) : seperator_(serparator) {
  // An empty separator would be found at `from` itself and never move it on, so the loop below
  // would not end. The whole text becomes the single item instead.
  if (serparator.empty()) {
    items_.push_back(text);
    return;
  }
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(serparator, from);
    // For "a,,b" the pieces start at 0, 2 and 3 and give "a", "" and "b". An empty text gives one
    // empty item, not an empty row.
    items_.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + serparator.size();
  }
}

CSVContainer CSVContainer::build(const std::string& text) { return CSVContainer(text, ","); }

CSVContainer CSVContainer::buildWithSeperator(const std::string& separator, const std::string& data) {
  return CSVContainer(data, separator);
}

CSVContainer CSVContainer::buildWithArray(const std::vector<std::string>& texts) {
  std::string joined = Helper::arrayToStringList(texts, false, false);
  std::string squeezed;
  for (std::size_t i = 0; i < joined.size(); ++i) {
    squeezed += joined[i];
    // Steps over one space after a comma, so "a, b" becomes "a,b"; a second space would stay.
    if (joined[i] == ',' && i + 1 < joined.size() && joined[i + 1] == ' ') ++i;
  }
  return build(squeezed);
}

// The pointer leads into items_, so it holds only until the row is refilled.
const std::string* CSVContainer::item(int index) const {
  if (index >= 0 && static_cast<std::size_t>(index) < items_.size()) return &items_[static_cast<std::size_t>(index)];
  platform::Console::linef("CSVContainer: no item %d in a row of %zu", index, items_.size());
  return nullptr;
}

std::string CSVContainer::getString(int index) const {
  const std::string* text = item(index);
  return text ? *text : std::string();
}

int CSVContainer::getInt(int index) const { return Helper::textToInt(getString(index)); }
bool CSVContainer::getBool(int index) const { return Helper::textToBool(getString(index)); }
double CSVContainer::getDouble(int index) const { return Helper::textToDouble(getString(index)); }
float CSVContainer::getFloat(int index) const { return Helper::textToFloat(getString(index)); }
std::int64_t CSVContainer::getLong(int index) const { return Helper::textToLongLong(getString(index)); }
std::int64_t CSVContainer::getLongLong(int index) const { return Helper::textToLongLong(getString(index)); }

std::string CSVContainer::toString() const {
  std::string text;
  for (const auto& entry : items_) text += "[" + entry + "]";
  return text;
}

void CSVContainer::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeString(Helper::toPersistKey(*this, 0), seperator_);
  platform::Array list;
  list.reserve(items_.size());
  for (const auto& entry : items_) list.emplace_back(entry);
  coder.encodeValue(Helper::toPersistKey(*this, 1), platform::Value(std::move(list)));
}

void CSVContainer::initWithCoder(const platform::KeyedUnarchiver& coder) {
  seperator_ = coder.decodeString(Helper::toPersistKey(*this, 0));
  items_.clear();
  const std::string key = Helper::toPersistKey(*this, 1);
  const platform::Value* list = coder.decodeValue(key);
  // A missing or nil list leaves an empty row and is not reported as a failure.
  if (!list || list->isNil()) return;
  if (!list->array()) {
    coder.fail("field " + key + " is not an array");
    return;
  }
  for (const platform::Value& entry : *list->array()) {
    if (!entry.string()) {
      coder.fail("field " + key + " holds a non-text item");
      // Drops the items read so far, so a failed decode leaves no half-filled row.
      items_.clear();
      return;
    }
    items_.push_back(*entry.string());
  }
}

}  // namespace kelvray
