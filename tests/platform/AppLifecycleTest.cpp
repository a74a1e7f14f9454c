/*
 * Checks how lifecycle changes reach observers: a call that leaves the state as it is stays
 * silent, and a real change sets the new state first and then calls the observers in the order
 * they were added.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AppLifecycle.h"

namespace kelvray::platform {
namespace {

using ::testing::ElementsAre;
using Event = AppLifecycle::Event;

TEST(AppLifecycleTest, ObserversHearEachRealChangeOnceInOrderAfterTheStateChanged) {
  AppLifecycle lifecycle;
  std::vector<std::string> heard;
  lifecycle.addObserver([&](Event event) {
    heard.push_back(std::string(event == Event::kEnterBackground ? "bg" : "fg") + "1:" +
                    (lifecycle.isActive() ? "active" : "inactive"));
  });
  lifecycle.addObserver([&](Event event) { heard.push_back(event == Event::kEnterBackground ? "bg2" : "fg2"); });

  EXPECT_TRUE(lifecycle.isActive());
  lifecycle.enterForeground();  // already there
  lifecycle.enterBackground();
  lifecycle.enterBackground();  // minimised, then quitting
  lifecycle.enterForeground();

  EXPECT_THAT(heard, ElementsAre("bg1:inactive", "bg2", "fg1:active", "fg2"));
}

TEST(AppLifecycleTest, AnObserverRemovedDuringANotificationIsSkipped) {
  AppLifecycle lifecycle;
  std::vector<int> heard;
  AppLifecycle::Token second = 0;
  lifecycle.addObserver([&](Event) {
    heard.push_back(1);
    // `second` is captured by reference, so this reads the token assigned further down. An
    // observer added during a round first hears the next one: round one gives 1, round two gives 1
    // and 3.
    lifecycle.removeObserver(second);
    lifecycle.addObserver([&](Event) { heard.push_back(3); });
  });
  second = lifecycle.addObserver([&](Event) { heard.push_back(2); });

  lifecycle.enterBackground();
  EXPECT_THAT(heard, ElementsAre(1));
  lifecycle.enterForeground();
  EXPECT_THAT(heard, ElementsAre(1, 1, 3));
}

}  // namespace
}  // namespace kelvray::platform
