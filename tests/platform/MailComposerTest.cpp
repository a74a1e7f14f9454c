#include "platform/MailComposer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/AtomicFile.h"
#include "support/LoopbackServer.h"
#include "support/ScopedPlatform.h"
#include "support/StandInMailer.h"

namespace kelvray::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using kelvray::testing::recordedArguments;
using kelvray::testing::standInMailer;

MailMessage supportMail() {
  MailMessage mail;
  mail.to = {"support@test.invalid", "--help", ""};
  mail.subject = "Kelvray 2 - Version[1.0]\r\nBcc: everyone@test.invalid; rm -rf ~ caf\xC3\xA9";
  mail.body = "It broke.";
  mail.attachments.push_back({"/tmp/Export/exportFile.dtd", "exportFile\r\n.dtd", "text/html", Bytes{'<', 'p', 'l', 0}});
  return mail;
}

// Everything from outside (a subject, a file name) stays inside its header
// or its one argument: nothing can start a header or an option of its own.
TEST(MailComposerTest, TheDraftAndTheMailProgramsArgumentsHoldTheMailAndNothingMore) {
  const std::string eml = XdgMailComposer::toEml(supportMail());
  EXPECT_THAT(eml, HasSubstr("To: support@test.invalid, --help\r\n"));
  EXPECT_THAT(eml, Not(HasSubstr("\r\nBcc:")));
  EXPECT_THAT(eml, HasSubstr("Subject: =?UTF-8?B?"));
  EXPECT_THAT(eml, HasSubstr("Content-Type: text/html; name=\"exportFile.dtd\""));
  EXPECT_THAT(eml, HasSubstr("\r\nPHBsAA==\r\n"));  // "<pl\0" whole, in base64
  EXPECT_THAT(eml, HasSubstr("\r\nSXQgYnJva2Uu\r\n"));  // "It broke."

  EXPECT_THAT(XdgMailComposer::xdgEmailArguments(supportMail()),
              ElementsAre("xdg-email", "--utf8", "--subject", supportMail().subject, "--body", "It broke.",
                          "--attach", "/tmp/Export/exportFile.dtd", "support@test.invalid"));
  // An attachment the game could not read goes in the draft, empty, but the
  // mail program is not sent looking for it.
  MailMessage unread = supportMail();
  unread.attachments.front().path.clear();
  EXPECT_THAT(XdgMailComposer::xdgEmailArguments(unread), Not(::testing::Contains("--attach")));
}

// The draft is written whatever happens next; the mail program's answer
// comes on the main queue: a mail program took it, or the player is to be
// told the file: refused for xdg-email's 1 and 2 (what it was handed, not
// the mail program), else no mail program (its 3; any other failure or a
// missing xdg-email the same to the player).
TEST(MailComposerTest, SavedOnlyWhenTheMailProgramTakesItElseTheDraftIsNamed) {
  kelvray::testing::ScopedPlatform platform;
  struct Case {
    const char* name;
    std::string program;
    MailComposer::Result result;
  };
  const Case cases[] = {
      {"mail program took it", standInMailer(platform.root, 0), MailComposer::Result::Saved},
      {"command line refused", standInMailer(platform.root, 1), MailComposer::Result::Refused},
      {"a file it was given is not there", standInMailer(platform.root, 2), MailComposer::Result::Refused},
      {"no mail program", standInMailer(platform.root, 3), MailComposer::Result::NoMailProgram},
      {"xdg-email failed", standInMailer(platform.root, 4), MailComposer::Result::NoMailProgram},
      {"no xdg-email", (platform.root / "not-installed").string(), MailComposer::Result::NoMailProgram},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XdgMailComposer composer(platform.root / "Export", c.program);
    std::vector<std::pair<MailComposer::Result, std::string>> results;
    ASSERT_TRUE(composer.compose(supportMail(), [&](MailComposer::Result r, const std::string& detail) {
      results.emplace_back(r, detail);
    }));
    ASSERT_TRUE(kelvray::testing::pumpUntil(*platform.dispatcher, [&] { return !results.empty(); }));
    platform.dispatcher->runUntilIdle();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].first, c.result);
    EXPECT_EQ(results[0].second, c.result == MailComposer::Result::Saved ? "" : composer.draftFile().string());
    const auto draft = readWholeFile(composer.draftFile(), nullptr);
    ASSERT_TRUE(draft);
    EXPECT_EQ(std::string(draft->begin(), draft->end()), XdgMailComposer::toEml(supportMail()));
    std::filesystem::remove(composer.draftFile());
  }
  // Each part of the mail reached the program as one argument of its own.
  std::vector<std::string> expected = XdgMailComposer::xdgEmailArguments(supportMail());
  expected.erase(expected.begin());
  EXPECT_EQ(recordedArguments(cases[0].program), expected);
}

TEST(MailComposerTest, WithoutRoomForTheDraftOnlyTheMailProgramIsLeft) {
  kelvray::testing::ScopedPlatform platform;
  ASSERT_TRUE(writeFileAtomically(platform.root / "blocked", Bytes{'x'}, false, nullptr));
  std::vector<std::pair<MailComposer::Result, std::string>> results;
  auto record = [&](MailComposer::Result r, const std::string& detail) { results.emplace_back(r, detail); };

  // No mail program either: no way to write a mail at all.
  XdgMailComposer nowhere(platform.root / "blocked", (platform.root / "not-installed").string());
  EXPECT_FALSE(nowhere.compose(supportMail(), record));

  XdgMailComposer refused(platform.root / "blocked", standInMailer(platform.root, 3));
  ASSERT_TRUE(refused.compose(supportMail(), record));
  ASSERT_TRUE(kelvray::testing::pumpUntil(*platform.dispatcher, [&] { return !results.empty(); }));
  platform.dispatcher->runUntilIdle();
  ASSERT_EQ(results.size(), 1u) << "the composer that could not start reports nothing";
  EXPECT_EQ(results[0].first, MailComposer::Result::NoMailProgram);
  EXPECT_EQ(results[0].second, "") << "no file to name";
}

// The player may quit while xdg-email still waits for the mail program: its
// end is then heard after the game's dispatcher has gone, and the answer is
// dropped instead of reaching a dispatcher that is no more.
TEST(MailComposerTest, AMailProgramThatEndsAfterTheGameHasQuitIsNotAnswered) {
  kelvray::testing::ScopedPlatform platform;
  const std::string mailer = kelvray::testing::heldMailer(platform.root, 1);
  auto answerHeld = std::make_shared<bool>(false);
  const std::weak_ptr<bool> answer = answerHeld;
  {
    // As while the program ends: the dispatcher is destroyed while the game
    // still names it as its own.
    auto quitting = std::make_unique<kelvray::platform::testing::ManualDispatcher>();
    Platform::setDispatcher(std::shared_ptr<Dispatcher>(quitting.get(), [](Dispatcher*) {}));
    XdgMailComposer composer(platform.root / "Export", mailer);
    ASSERT_TRUE(composer.compose(supportMail(), [answerHeld](MailComposer::Result, const std::string&) {
      *answerHeld = true;
    }));
    answerHeld.reset();
  }
  kelvray::testing::releaseMailer(mailer);
  // The thread that heard the end lets go of the answer once it is done.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!answer.expired() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  Platform::setDispatcher(platform.dispatcher);
  EXPECT_TRUE(answer.expired()) << "the answer was left in the dispatcher that had gone";
}

TEST(MailComposerTest, AProgramThatIsNotThereIsNotStarted) {
  EXPECT_FALSE(spawnDetached({"kelvray-no-such-program-anywhere"}));
  EXPECT_TRUE(spawnDetached({"true"}));
}

}  // namespace
}  // namespace kelvray::platform
