#pragma once

#include <functional>
#include <memory>

#include "platform/AppLifecycle.h"
#include "platform/MailComposer.h"
#include "platform/NotificationCenter.h"

namespace kelvray {

// The program's delegate: the start-up sequence every screen relies on, the
// going to and coming back from the background, and the two requests any
// part of the game may post (a support mail, the leaderboard). Main thread.
class AppDelegate {
 public:
  struct Options {
    // The pause at the end of start-up, while the server time and the
    // house-ad list download; tests and benchmarks skip it.
    double launchSleepSeconds = 1.0;
  };

  explicit AppDelegate(Options options, std::shared_ptr<platform::MailComposer> mailComposer);
  ~AppDelegate();
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  // The start-up sequence; the boot screen follows.
  bool didFinishLaunching();
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();

  // The request observers are heard only while the game is in front.
  void addObservers();
  void removeObservers();
  void createFileStructure();

  void sendMailTriggered(const platform::Notification& request);
  void gameCenterTriggered(const platform::Notification& request);
  // Shows the leaderboard; the window supplies it.
  void setLeaderboardPresenter(std::function<void()> present) { presentLeaderboard_ = std::move(present); }

  // The mail as the request describes it: attachments read whole, named by
  // the last part of their path, sent as zip when the extension says so.
  static platform::MailMessage mailFromRequest(const platform::Notification& request);
  // No mail program took the mail (NoMailProgram or Refused): logged, and
  // the player is told the file it was written to and why, or, without a
  // file, that there is no mail.
  static void mailNotTaken(platform::MailComposer::Result why, const std::string& mailFile);

 private:
  Options options_;
  std::shared_ptr<platform::MailComposer> mailComposer_;
  std::function<void()> presentLeaderboard_;
  platform::NotificationCenter::Token mailObserver_ = 0;
  platform::NotificationCenter::Token gameCenterObserver_ = 0;
  platform::AppLifecycle::Token lifecycleObserver_ = 0;
};

}  // namespace kelvray
