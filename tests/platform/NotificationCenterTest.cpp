/*
 * Posts notifications to lambdas that record what they hear, checking delivery by name, in the
 * order of registration, and what happens when an observer changes the list during a post. Results
 * are read straight after each post, so the tests rely on delivery being finished when post
 * returns. A last test asks the system's device facts for non-empty text.
 */
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DeviceInfo.h"

namespace kelvray::platform {
namespace {

TEST(NotificationCenterTest, PostsReachObserversOfThatNameInOrderUntilRemoved) {
  NotificationCenter center;
  std::vector<std::string> heard;
  const auto first = center.addObserver("mail", [&](const Notification& n) { heard.push_back("1:" + n.object); });
  center.addObserver("mail", [&](const Notification& n) {
    heard.push_back("2:" + *n.userInfo.at("to").string());
  });
  center.addObserver("other", [&](const Notification&) { heard.push_back("other"); });

  center.post("mail", "Helper", {{"to", Value("x")}});
  EXPECT_EQ(heard, (std::vector<std::string>{"1:Helper", "2:x"}));

  heard.clear();
  center.removeObserver(first);
  center.removeObserver(first);  // twice is harmless
  center.post("mail", "Helper", {{"to", Value("y")}});
  EXPECT_EQ(heard, (std::vector<std::string>{"2:y"}));
  EXPECT_EQ(center.observerCount("mail"), 1u);
}

TEST(NotificationCenterTest, ObserversMayChangeTheListWhileAPostRuns) {
  NotificationCenter center;
  int laterCalls = 0;
  int addedCalls = 0;
  // Declared ahead so that the first observer can capture it by reference; the real token is
  // assigned only when the second observer is added.
  NotificationCenter::Token later = 0;
  center.addObserver("tick", [&](const Notification&) {
    center.removeObserver(later);
    center.addObserver("tick", [&](const Notification&) { ++addedCalls; });
  });
  later = center.addObserver("tick", [&](const Notification&) { ++laterCalls; });

  center.post("tick");
  EXPECT_EQ(laterCalls, 0) << "removed before its turn came";
  EXPECT_EQ(addedCalls, 0) << "added during the post, so it hears only later posts";
  center.post("tick");
  // The first observer adds another one on this post too, but that one must wait as well, so the
  // count is 1 and not 2.
  EXPECT_EQ(addedCalls, 1);
}

TEST(DeviceInfoTest, SystemFactsAreNeverEmpty) {
  const SystemDeviceInfo info;
  EXPECT_FALSE(info.systemVersion().empty());
  EXPECT_FALSE(info.modelName().empty());
}

}  // namespace
}  // namespace kelvray::platform
