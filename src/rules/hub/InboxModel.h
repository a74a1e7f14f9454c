#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/StyledText.h"
#include "model/career/TextMessage.h"

namespace kelvray {
class UserMessages;

// What the inbox shows and what a tap does, without a window. The screen
// keeps its own copy of the messages (values, not pointers into the
// career) with one title colour each; a tap deletes the message at that
// row from the copy and from the career's inbox, so it goes with the next
// save.
class InboxModel {
 public:
  enum class RowKind { Small, Medium, Big, NoMessages };
  static const char* rowKindName(RowKind kind);
  // By the body's length in characters as the player's text counts them
  // (UTF-16 units): up to 110 small, up to 220 medium, longer big.
  static RowKind rowKindForMessage(const std::string& message);
  static std::size_t characterCount(const std::string& text);

  // Row i: green, pink, blue, in turn (0xRRGGBBAA, opaque).
  static std::uint32_t getColourForIndex(std::size_t index);
  static std::vector<std::uint32_t> buildTitleColours(std::size_t count);

  // "Sender (Title)" in the row's colour, the bracketed part smaller
  // (StyledText::Style::Fraction); "Sender " when there is no title.
  static StyledText titleText(const TextMessage& message, std::uint32_t colour);
  // "Week 7".
  static std::string weekText(const TextMessage& message);
  // "Balance: £1,250".
  static std::string moneyText(std::int64_t balance);

  // A copy of the career's inbox, in its own order.
  static std::vector<TextMessage> copyMessages(const UserMessages& inbox);

  explicit InboxModel(std::vector<TextMessage> messages);

  const std::vector<TextMessage>& messages() const { return messages_; }
  const std::vector<std::uint32_t>& titleColours() const { return titleColours_; }
  bool isEmpty() const { return messages_.empty(); }
  // Rows the list shows: one per message, or the one empty row.
  std::size_t rowCount() const { return messages_.empty() ? 1 : messages_.size(); }
  RowKind rowKind(std::size_t row) const;

  // The tap on a row: removes the message at `row` from the copy, its
  // colour, and the career's inbox at the same place. The other rows keep
  // their colours. False, and nothing changes, on the empty row or a row
  // the inbox no longer has.
  bool deleteAt(std::size_t row, UserMessages& inbox);

 private:
  std::vector<TextMessage> messages_;
  std::vector<std::uint32_t> titleColours_;
};

}  // namespace kelvray
