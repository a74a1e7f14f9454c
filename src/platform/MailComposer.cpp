#include "platform/MailComposer.h"

#include <cctype>
#include <memory>

#include "platform/AtomicFile.h"
#include "platform/Console.h"
#include "platform/Platform.h"

namespace kelvray::platform {
namespace {

constexpr const char* kBoundary = "kelvray-support-mail-part";

std::string base64(const Bytes& data, std::size_t lineLength = 76) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t column = 0;
  auto put = [&](char c) {
    out += c;
    if (lineLength && ++column == lineLength) {
      out += "\r\n";
      column = 0;
    }
  };
  for (std::size_t i = 0; i < data.size(); i += 3) {
    const std::uint32_t chunk = (static_cast<std::uint32_t>(data[i]) << 16) |
                                (i + 1 < data.size() ? static_cast<std::uint32_t>(data[i + 1]) << 8 : 0) |
                                (i + 2 < data.size() ? static_cast<std::uint32_t>(data[i + 2]) : 0);
    put(kDigits[(chunk >> 18) & 63]);
    put(kDigits[(chunk >> 12) & 63]);
    put(i + 1 < data.size() ? kDigits[(chunk >> 6) & 63] : '=');
    put(i + 2 < data.size() ? kDigits[chunk & 63] : '=');
  }
  if (column) out += "\r\n";
  return out;
}

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A header value may hold any text: encoded, so neither non-ASCII letters
// nor a line break (which would start a header of its own) get through raw.
std::string encodedWord(const std::string& text) { return "=?UTF-8?B?" + base64(bytesOf(text), 0) + "?="; }

// Addresses and file names go into headers as they are, so anything that
// could end the header line is dropped from them.
std::string headerSafe(std::string text) {
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n' || c == '"'; });
  return text;
}

// What xdg-email's exit status says, for the console.
std::string exitCause(int status) {
  switch (status) {
    case 1: return " (error in command line syntax)";
    case 2: return " (one of the files passed on the command line did not exist)";
    case 3: return " (a required tool could not be found)";
    case 4: return " (the action failed)";
    default: return "";
  }
}

MailComposer::Result resultOf(int status) {
  if (status == 0) return MailComposer::Result::Saved;
  // Both are about what the game handed over, not about the mail program.
  if (status == 1 || status == 2) return MailComposer::Result::Refused;
  return MailComposer::Result::NoMailProgram;
}

}  // namespace

XdgMailComposer::XdgMailComposer(std::filesystem::path draftFolder, std::string mailProgram)
    : draftFolder_(std::move(draftFolder)), mailProgram_(std::move(mailProgram)) {}

std::string XdgMailComposer::toEml(const MailMessage& message) {
  std::string to;
  for (const std::string& address : message.to)
    if (!address.empty()) to += (to.empty() ? "" : ", ") + headerSafe(address);
  std::string eml = "To: " + to + "\r\nSubject: " + encodedWord(message.subject) +
                    "\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"" + kBoundary + "\"\r\n\r\n";
  eml += std::string("--") + kBoundary + "\r\nContent-Type: text/plain; charset=UTF-8\r\n"
         "Content-Transfer-Encoding: base64\r\n\r\n" + base64(bytesOf(message.body.value_or(""))) + "\r\n";
  for (const auto& attachment : message.attachments) {
    const std::string name = headerSafe(attachment.fileName);
    eml += std::string("--") + kBoundary + "\r\nContent-Type: " + headerSafe(attachment.mimeType) + "; name=\"" +
           name + "\"\r\nContent-Disposition: attachment; filename=\"" + name +
           "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + base64(attachment.data) + "\r\n";
  }
  eml += std::string("--") + kBoundary + "--\r\n";
  return eml;
}

std::vector<std::string> XdgMailComposer::xdgEmailArguments(const MailMessage& message) {
  std::vector<std::string> argv = {"xdg-email", "--utf8", "--subject", message.subject};
  if (message.body) {
    argv.push_back("--body");
    argv.push_back(*message.body);
  }
  for (const auto& attachment : message.attachments) {
    if (attachment.path.empty()) continue;
    argv.push_back("--attach");
    argv.push_back(attachment.path.string());
  }
  // Recipients last, after "--"-free options: an address cannot pass for
  // an option because each is checked to start with a letter or digit.
  for (const std::string& address : message.to)
    if (!address.empty() && std::isalnum(static_cast<unsigned char>(address.front()))) argv.push_back(address);
  return argv;
}

bool XdgMailComposer::compose(const MailMessage& message, Done done) {
  std::string error;
  const std::string eml = toEml(message);
  const bool drafted = writeFileAtomically(draftFile(), Bytes(eml.begin(), eml.end()), false, &error);
  if (drafted)
    Console::line("Mail written to " + draftFile().string());
  else
    Console::line("Mail draft not written: " + error);
  const std::string draft = drafted ? draftFile().string() : std::string();

  auto finish = std::make_shared<Done>(std::move(done));
  auto report = [finish, draft](MailComposer::Result result) {
    if (*finish) (*finish)(result, result == Result::Saved ? std::string() : draft);
  };
  std::vector<std::string> argv = xdgEmailArguments(message);
  argv.front() = mailProgram_;
  // xdg-email may wait for the mail program to close before it answers, by
  // when the player may have quit: its end is heard on a thread of its own,
  // the answer goes to the main queue only while the game's dispatcher is
  // still there.
  const auto mainQueue = Platform::dispatcher().mainQueueHandle();
  const bool started = spawnWatched(argv, [mainQueue, report, program = mailProgram_](int status) {
    mainQueue->postMain([report, program, status] {
      if (status != 0)
        Console::line(program + (status < 0 ? " was stopped"
                                            : " ended with status " + std::to_string(status) + exitCause(status)));
      report(resultOf(status));
    });
  });
  if (started) return true;
  Console::line(mailProgram_ + " could not be started");
  if (!drafted) return false;
  Platform::dispatcher().postMain([report] { report(Result::NoMailProgram); });
  return true;
}

}  // namespace kelvray::platform
