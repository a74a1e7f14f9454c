#include "platform/MailComposer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/AtomicFile.h"
#include "support/ConsoleLog.h"
#include "support/ScopedPlatform.h"

namespace kelvray::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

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
}

TEST(MailComposerTest, WritesTheDraftHandsItOverAndSaysSoOnTheMainQueue) {
  kelvray::testing::ScopedPlatform platform;
  std::vector<std::vector<std::string>> launched;
  bool launches = true;
  XdgMailComposer composer(platform.root / "Export", [&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return launches;
  });
  std::vector<MailComposer::Result> results;
  ASSERT_TRUE(composer.compose(supportMail(), [&](MailComposer::Result r, const std::string&) { results.push_back(r); }));
  EXPECT_TRUE(results.empty());
  platform.dispatcher->runUntilIdle();
  EXPECT_THAT(results, ElementsAre(MailComposer::Result::Saved));
  EXPECT_EQ(launched.size(), 1u);
  const auto draft = readWholeFile(composer.draftFile(), nullptr);
  ASSERT_TRUE(draft);
  EXPECT_EQ(std::string(draft->begin(), draft->end()), XdgMailComposer::toEml(supportMail()));

  // No mail program and no room for the draft: no way to write a mail.
  launches = false;
  ASSERT_TRUE(writeFileAtomically(platform.root / "blocked", Bytes{'x'}, false, nullptr));
  XdgMailComposer nowhere(platform.root / "blocked", [&](const std::vector<std::string>&) { return launches; });
  kelvray::testing::ConsoleLog log;
  EXPECT_FALSE(nowhere.compose(supportMail(), [&](MailComposer::Result r, const std::string&) { results.push_back(r); }));
  platform.dispatcher->runUntilIdle();
  EXPECT_EQ(results.size(), 1u);
}

TEST(MailComposerTest, AProgramThatIsNotThereIsNotStarted) {
  EXPECT_FALSE(spawnDetached({"kelvray-no-such-program-anywhere"}));
  EXPECT_TRUE(spawnDetached({"true"}));
}

}  // namespace
}  // namespace kelvray::platform
