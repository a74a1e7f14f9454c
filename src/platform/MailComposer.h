#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Process.h"
#include "platform/Value.h"

namespace kelvray::platform {

// A support mail as the game writes it: recipients, subject, an optional
// plain-text body and attached files.
struct MailMessage {
  struct Attachment {
    std::filesystem::path path;  // where the file lies, for the mail program
    std::string fileName;
    std::string mimeType;
    Bytes data;
  };
  std::vector<std::string> to;
  std::string subject;
  std::optional<std::string> body;
  std::vector<Attachment> attachments;
};

// Hands a mail to the player to send. Main thread only.
class MailComposer {
 public:
  // NoMailProgram: nothing on the machine took the mail; it is only in the
  // file `detail` names (empty when even that could not be written).
  // Failed: `detail` is the error.
  enum class Result { Cancelled = 0, Saved = 1, Sent = 2, Failed = 3, NoMailProgram = 4 };
  using Done = std::function<void(Result result, const std::string& detail)>;

  virtual ~MailComposer() = default;

  // False when there is no way to write a mail at all; `done` never runs.
  // Otherwise `done` runs once, on the main queue.
  virtual bool compose(const MailMessage& message, Done done) = 0;
};

// The desktop has no mail sheet of its own: the mail is written as an .eml
// file in a folder of the game's (any mail program opens it), and handed to
// the desktop's mail program through xdg-email, each part one argument,
// never a shell line. Saved once xdg-email says the mail program has it;
// when xdg-email is missing or fails (3: no mail program), NoMailProgram
// with the file.
class XdgMailComposer final : public MailComposer {
 public:
  // `mailProgram` stands in for xdg-email, found on PATH unless it is a path.
  explicit XdgMailComposer(std::filesystem::path draftFolder, std::string mailProgram = "xdg-email");

  bool compose(const MailMessage& message, Done done) override;

  // The message as an RFC 5322 mail with MIME parts, attachments in base64.
  static std::string toEml(const MailMessage& message);
  // The arguments xdg-email is started with.
  static std::vector<std::string> xdgEmailArguments(const MailMessage& message);

  std::filesystem::path draftFile() const { return draftFolder_ / "support-mail.eml"; }

 private:
  std::filesystem::path draftFolder_;
  std::string mailProgram_;
};

}  // namespace kelvray::platform
