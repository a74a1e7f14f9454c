#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/KeyedArchive.h"

namespace kelvray {

// One inbox message. Its texts are finished when it is posted, in the
// language of that moment, so a later change of language leaves it as it
// was. The icon is an image name; the screen finds the image.
class TextMessage final : public platform::Archivable {
 public:
  TextMessage() = default;
  // yearNo and weekNo are 1-based.
  TextMessage(std::int32_t yearNo, std::int32_t weekNo, std::string from, std::string fromTitle,
              std::string message, std::optional<std::string> icon);
  static TextMessage initMsgWithIcon(std::int32_t yearNo, std::int32_t weekNo, std::string from,
                                     std::string fromTitle, std::string message, std::optional<std::string> icon);

  std::int32_t yearNo() const { return yearNo_; }
  std::int32_t weekNo() const { return weekNo_; }
  const std::string& from() const { return from_; }
  // May be empty.
  const std::string& fromTitle() const { return fromTitle_; }
  const std::string& message() const { return message_; }
  // The image name; nothing when the message shows no icon.
  const std::optional<std::string>& icon() const { return icon_; }

  // "year[1] week[21] from[...] fromTitle[] msg[...] icon[LightBuld]".
  std::string toString() const;

  std::string archiveClassName() const override { return "TextMessage"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;

  bool operator==(const TextMessage& other) const;

 private:
  std::int32_t yearNo_ = 0;
  std::int32_t weekNo_ = 0;
  std::string from_;
  std::string fromTitle_;
  std::string message_;
  std::optional<std::string> icon_;
};

}  // namespace kelvray
