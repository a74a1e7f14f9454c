/*
 * Stores, prints and archives a message whose texts arrive ready made. The sender, title and
 * message are plain strings that fall back to empty on loading, while the icon stays optional
 * throughout, so having no icon survives a save and load as a state of its own.
 */
#include "model/career/TextMessage.h"

#include <utility>

#include "platform/Console.h"

namespace kelvray {

TextMessage::TextMessage(std::int32_t yearNo, std::int32_t weekNo, std::string from, std::string fromTitle,
                         std::string message, std::optional<std::string> icon)
    : yearNo_(yearNo),
      weekNo_(weekNo),
      from_(std::move(from)),
      fromTitle_(std::move(fromTitle)),
      message_(std::move(message)),
      icon_(std::move(icon)) {}

// Does the same as the constructor; the strings are taken by value and moved on, so a caller can
// hand over temporaries without a further copy.
TextMessage TextMessage::initMsgWithIcon(std::int32_t yearNo, std::int32_t weekNo, std::string from,
                                         std::string fromTitle, std::string message,
                                         std::optional<std::string> icon) {
  return TextMessage(yearNo, weekNo, std::move(from), std::move(fromTitle), std::move(message), std::move(icon));
}

std::string TextMessage::toString() const {
  // The temporary that value_or returns lives until the whole call ends, so its c_str() is still
  // valid while format reads it.
  return platform::format("year[%d] week[%d] from[%s] fromTitle[%s] msg[%s] icon[%s]", yearNo_, weekNo_,
                          from_.c_str(), fromTitle_.c_str(), message_.c_str(), icon_.value_or("(null)").c_str());
}

void TextMessage::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeInt32("TextMessage.yearNo", yearNo_);
  coder.encodeInt32("TextMessage.weekNo", weekNo_);
  coder.encodeString("TextMessage.from", from_);
  coder.encodeString("TextMessage.fromTitle", fromTitle_);
  coder.encodeString("TextMessage.message", message_);
  coder.encodeString("TextMessage.icon", icon_);
}

void TextMessage::initWithCoder(const platform::KeyedUnarchiver& coder) {
  yearNo_ = coder.decodeInt32("TextMessage.yearNo");
  weekNo_ = coder.decodeInt32("TextMessage.weekNo");
  from_ = coder.decodeString("TextMessage.from").value_or("");
  fromTitle_ = coder.decodeString("TextMessage.fromTitle").value_or("");
  message_ = coder.decodeString("TextMessage.message").value_or("");
  // No value_or here: a missing icon must stay nothing rather than turn into an empty image name.
  icon_ = coder.decodeString("TextMessage.icon");
}

bool TextMessage::operator==(const TextMessage& other) const {
  // An icon that is absent and one that is an empty string compare as different.
  return yearNo_ == other.yearNo_ && weekNo_ == other.weekNo_ && from_ == other.from_ &&
         fromTitle_ == other.fromTitle_ && message_ == other.message_ && icon_ == other.icon_;
}

}  // namespace kelvray
