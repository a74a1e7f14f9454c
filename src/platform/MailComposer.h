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
    // Where the file lies, for the mail program; empty when the game could
    // not read it, so the mail program is not sent looking for it.
    std::filesystem::path path;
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
  // Refused: the mail program was not opened because what it was handed was
  // refused, which says nothing of whether there is one; `detail` as for
  // NoMailProgram.
  // Failed: `detail` is the error.
  enum class Result { Cancelled = 0, Saved = 1, Sent = 2, Failed = 3, NoMailProgram = 4, Refused = 5 };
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
// Refused when xdg-email finds fault with its command line (1) or with a
// file it was given (2); NoMailProgram with the file when it is missing or
// fails in any other way (3: no mail program).
class XdgMailComposer final : public MailComposer {
 public:
  // `mailProgram` stands in for xdg-email, found on PATH unless it is a path.
  explicit XdgMailComposer(std::filesystem::path draftFolder, std::string mailProgram = "xdg-email");

  bool compose(const MailMessage& message, Done done) override;

  // The message as an RFC 5322 mail with MIME parts, attachments in base64.
  static std::string toEml(const MailMessage& message);
  // The arguments xdg-email is started with; an attachment without a path
  // is left out.
  static std::vector<std::string> xdgEmailArguments(const MailMessage& message);

  std::filesystem::path draftFile() const { return draftFolder_ / "support-mail.eml"; }

 private:
  std::filesystem::path draftFolder_;
  std::string mailProgram_;
};

}  // namespace kelvray::platform
