/*
 * Checks the mail requests that Helper posts as notifications, without sending any mail. The
 * fixture fixes the device texts and the install id that go into the default subject, and an
 * observer copies each posted request into a list. The tests call Helper and then compare name,
 * object and user info of what arrived.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/GameKeyFactory.h"
#include "foundation/Helper.h"
#include "platform/BundleInfo.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

using platform::Array;
using platform::Dictionary;
using platform::Notification;
using platform::Value;

class HelperMailTest : public ::testing::Test {
 protected:
  // The cached id is forgotten before the known one is saved, so the first subject built in a test
  // reads the id from the keychain.
  HelperMailTest() {
    GameKeyFactory::forgetCachedUUID();
    scoped.keychain->save(GameKeyFactory::kGameUUID, "D1B7A4D2-0C3E-4F5A-9B8C-7D6E5F4A3B2C");
    scoped.deviceInfo->system = "Debian GNU/Linux 12 (bookworm)";
    scoped.deviceInfo->model = "ThinkPad X1";
    scoped.notifications->addObserver(Helper::kMailComposerNotification,
                                      [this](const Notification& posted) { requests.push_back(posted); });
  }
  ~HelperMailTest() override { GameKeyFactory::forgetCachedUUID(); }

  testing::ScopedPlatform scoped;
  std::vector<Notification> requests;
};

TEST_F(HelperMailTest, DefaultSubjectNamesVersionSystemModelAndInstall) {
  EXPECT_EQ(Helper::getEmailDefaultSubject(), "Kelvray 2 - Version[" + platform::BundleInfo::buildVersion() +
                                                  "] iOS[Debian GNU/Linux 12 (bookworm)] Model[ThinkPad X1] "
                                                  "UUID[D1B7A4D2-0C3E-4F5A-9B8C-7D6E5F4A3B2C]");
}

TEST_F(HelperMailTest, RequestCarriesAttachmentsOnlyWhenThereAreAny) {
  struct Case {
    const char* name;
    std::vector<std::string> attachments;
    bool hasKey;
  };
  const Case cases[] = {
      {"none", {}, false},
      {"two files", {"/tmp/a.txt", "/tmp/b.zip"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The observer keeps appending, so the list is emptied for each row to make the count of 1
    // hold.
    requests.clear();
    Helper::sendEmailTo({"help@example.com"}, "Subject", "Body", c.attachments);
    ASSERT_EQ(requests.size(), 1u);
    const Notification& posted = requests[0];
    EXPECT_EQ(posted.name, "observerShowMailComposerContactUs");
    EXPECT_EQ(posted.object, "Helper");
    Dictionary expected{{"mailTo", Value(Array{Value("help@example.com")})},
                        {"mailSubject", Value("Subject")},
                        {"mailBody", Value("Body")}};
    // The whole dictionary is compared, so with no attachments the key must be absent; an empty
    // array under it would fail.
    if (c.hasKey) expected.emplace("mailAttachments", Value(Array{Value("/tmp/a.txt"), Value("/tmp/b.zip")}));
    EXPECT_EQ(posted.userInfo, expected);
  }
}

TEST_F(HelperMailTest, MailWithoutASubjectTakesTheDefaultOne) {
  // This overload takes recipients, body and attachments, so "Body" is not the subject.
  Helper::sendEmailTo({"help@example.com"}, "Body", {});
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].userInfo.at("mailSubject"), Value(Helper::getEmailDefaultSubject()));
}

}  // namespace
}  // namespace kelvray
