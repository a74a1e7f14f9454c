/*
 * Sizes, colours and words the inbox rows, and keeps the screen's list in step with the career's.
 * Messages are copied out of the career first and handed to the constructor, which gives each one
 * a title colour. From then on the messages and colours are parallel lists indexed by row, and
 * deletion removes the same row from both and from the live inbox.
 */
#include "rules/hub/InboxModel.h"

#include <array>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/Utf8.h"
#include "model/career/UserMessages.h"
#include "platform/Console.h"

namespace kelvray {

namespace {

// Both limits are inclusive: 110 units is still small and 111 medium, 220 is medium and 221 big.
constexpr std::size_t kSmallLength = 110;
constexpr std::size_t kMediumLength = 220;
constexpr std::array<std::uint32_t, 3> kTitleColours = {0x77DD77FF, 0xFF9AA2FF, 0x89ABD2FF};

}  // namespace

const char* InboxModel::rowKindName(RowKind kind) {
  switch (kind) {
    case RowKind::Small:
      return "MessageSmlCell";
    case RowKind::Medium:
      return "MessageMedCell";
    case RowKind::Big:
      return "MessageBigCell";
    case RowKind::NoMessages:
      break;
  }
  return "NoMessagesCell";
}

std::size_t InboxModel::characterCount(const std::string& text) {
  std::size_t units = 0;
  // The decoder moves `at` forward itself, so the loop has no step of its own. Code points above
  // 0xFFFF take a surrogate pair in UTF-16: an emoji of four bytes counts 2, while a two-byte "é"
  // counts 1.
  for (std::size_t at = 0; at < text.size();) units += decodeUtf8OrReplacement(text, at) > 0xFFFF ? 2 : 1;
  return units;
}

InboxModel::RowKind InboxModel::rowKindForMessage(const std::string& message) {
  const std::size_t length = characterCount(message);
  if (length <= kSmallLength) return RowKind::Small;
  if (length <= kMediumLength) return RowKind::Medium;
  return RowKind::Big;
}

std::uint32_t InboxModel::getColourForIndex(std::size_t index) { return kTitleColours[index % kTitleColours.size()]; }

std::vector<std::uint32_t> InboxModel::buildTitleColours(std::size_t count) {
  std::vector<std::uint32_t> colours;
  colours.reserve(count);
  for (std::size_t i = 0; i < count; ++i) colours.push_back(getColourForIndex(i));
  return colours;
}

StyledText InboxModel::titleText(const TextMessage& message, std::uint32_t colour) {
  const std::string title = message.fromTitle().empty() ? std::string() : "(" + message.fromTitle() + ")";
  StyledText text;
  text.text = message.from() + " " + title;
  // Run offsets are in bytes, and the sender's run takes in the space after the name. "Board" with
  // the title "News" gives runs at 0 for 6 bytes and at 6 for 6 bytes, covering "Board (News)"
  // without a gap.
  const std::size_t sender = message.from().size() + 1;
  text.runs.push_back({0, sender, StyledText::Style::Main, colour, 0});
  if (!title.empty()) text.runs.push_back({sender, title.size(), StyledText::Style::Fraction, colour, 0});
  return text;
}

std::string InboxModel::weekText(const TextMessage& message) {
  return platform::format("%s %d", LanguageHelper::get("Misc_Week").c_str(), message.weekNo());
}

std::string InboxModel::moneyText(std::int64_t balance) {
  return platform::format("%s: %s", LanguageHelper::get("Misc_Money").c_str(), Helper::commasToMoney(balance).c_str());
}

std::vector<TextMessage> InboxModel::copyMessages(const UserMessages& inbox) {
  std::vector<TextMessage> copy;
  copy.reserve(inbox.messages().size());
  for (const auto& message : inbox.messages()) copy.push_back(*message);
  return copy;
}

// The colours are counted from messages_, not from the parameter, which has been moved from by
// then. This relies on messages_ being declared before titleColours_ in the class.
InboxModel::InboxModel(std::vector<TextMessage> messages)
    : messages_(std::move(messages)), titleColours_(buildTitleColours(messages_.size())) {}

InboxModel::RowKind InboxModel::rowKind(std::size_t row) const {
  // An empty inbox lands here for row 0, the single row that rowCount still reports.
  if (row >= messages_.size()) return RowKind::NoMessages;
  return rowKindForMessage(messages_[row].message());
}

bool InboxModel::deleteAt(std::size_t row, UserMessages& inbox) {
  if (row >= messages_.size()) return false;
  messages_.erase(messages_.begin() + static_cast<std::ptrdiff_t>(row));
  // Colours are removed, not rebuilt, so neighbours may come to match: deleting rows 1 and 2 of
  // green, pink, blue, green leaves two greens.
  titleColours_.erase(titleColours_.begin() + static_cast<std::ptrdiff_t>(row));
  auto& live = inbox.messages();
  // The live inbox is matched by position alone, so its order must not change while the copy is in
  // use. The check keeps a shorter live list from being erased past its end.
  if (row < live.size()) live.erase(live.begin() + static_cast<std::ptrdiff_t>(row));
  return true;
}

}  // namespace kelvray
