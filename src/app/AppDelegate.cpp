/*
 * Brings the game up, passes background and foreground changes on to the vault, the server clock
 * and the saves, and answers two posted requests. didFinishLaunching settles folders and language
 * first, then registers a lifecycle callback that drops the request observers in the background
 * and restores them on return. A mail request goes from its notification through mailFromRequest
 * to the composer, whose result ends in a console line or in mailNotTaken's alert. The observer
 * tokens are the shared state: zero means not registered.
 */
#include "app/AppDelegate.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>
#include <thread>

#include "foundation/FileHelper.h"
#include "foundation/GameOptions.h"
#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "model/world/CountryFactory.h"
#include "platform/AtomicFile.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "rules/menu/NewCareer.h"
#include "services/RemoteAdFactory.h"
#include "services/ServerDateSession.h"

namespace kelvray {

using platform::Console;
using platform::Platform;

namespace {

// Posters must use exactly these strings, or their request reaches no observer here.
constexpr const char* kMailRequest = "observerShowMailComposerContactUs";
constexpr const char* kGameCenterRequest = "observerShowGameCenter";

// A missing key or a value that is not an array gives an empty list, and items that are not
// strings are skipped, so a malformed request shortens the mail instead of failing it.
std::vector<std::string> texts(const platform::Dictionary& info, const std::string& key) {
  std::vector<std::string> out;
  const auto it = info.find(key);
  if (it == info.end() || !it->second.array()) return out;
  for (const platform::Value& item : *it->second.array())
    if (item.string()) out.push_back(*item.string());
  return out;
}

// Only the last extension counts, in either case: "Save.Zip" becomes ".ZIP" and matches,
// "save.zip.txt" does not. The lambda takes unsigned char because toupper is undefined for
// negative values.
bool isZip(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension == ".ZIP";
}

}  // namespace

AppDelegate::AppDelegate(Options options, std::shared_ptr<platform::MailComposer> mailComposer)
    : options_(options), mailComposer_(std::move(mailComposer)) {}

// The registered callbacks capture this, so they must be gone before the object is. The lifecycle
// token is still zero if start-up never ran.
AppDelegate::~AppDelegate() {
  removeObservers();
  if (lifecycleObserver_) Platform::lifecycle().removeObserver(lifecycleObserver_);
}

// Runs once per delegate, since lifecycleObserver_ holds a single token for the destructor to
// remove.
bool AppDelegate::didFinishLaunching() {
  // From here on, going to the background skips saving until something turns the option on.
  GameOptions::setSaveOnBackground(false);
  createFileStructure();
  // The device's language is used only when none is stored; the next line reads the option back,
  // so both cases take the same path.
  if (!GameOptions::isLangaugeAvailable()) GameOptions::setLangauge(LanguageHelper::getPreferedLanguage());
  LanguageHelper::setLanguage(GameOptions::getLanguage());
  ServerDateSession::sharedInstance().syncWithServer(nullptr);
  GameOptions::incRunCount();
  Console::linef("Run Count:%d", GameOptions::getRunCount());
  // Called for its effect alone: the instance has to exist before the pause below, which gives its
  // download time.
  RemoteAdFactory::sharedInstance();
  // Blocks the calling thread; zero or a negative value skips the pause.
  if (options_.launchSleepSeconds > 0)
    std::this_thread::sleep_for(std::chrono::duration<double>(options_.launchSleepSeconds));
  addObservers();
  lifecycleObserver_ = Platform::lifecycle().addObserver([this](platform::AppLifecycle::Event event) {
    // Requests go unheard before the background work starts and are heard again only after the
    // clock has resumed. Every event other than kEnterBackground counts as a return to the front.
    if (event == platform::AppLifecycle::Event::kEnterBackground) {
      removeObservers();
      applicationDidEnterBackground();
    } else {
      applicationWillEnterForeground();
      addObservers();
    }
  });
  return true;
}

void AppDelegate::createFileStructure() {
  Console::line("Creating Structure at " + Platform::paths().documentsRoot.string());
  FileHelper::createDirectoryIfRequired(FileHelper::getGameDataFolder(), true);
  FileHelper::createDirectoryIfRequired(FileHelper::getDownloadFolder(), true);
  FileHelper::createDirectoryIfRequired(FileHelper::getExportFolder(), true);
  NewCareer::removeLeftoverStaging();
  CountryFactory::sharedInstance().preLoad();
}

// The vault and the clock are told on every call; only saveAll depends on the option.
void AppDelegate::applicationDidEnterBackground() {
  // The vault reads the trusted clock before the clock forgets its time.
  GameFactory::sharedInstance().userVault().goingOffline();
  ServerDateSession::sharedInstance().applicationDidEnterBackground();
  if (GameOptions::isSaveOnBackground()) {
    Console::line("Background Saving!");
    GameFactory::sharedInstance().saveAll();
  } else {
    Console::line("Background Skipping!");
  }
}

void AppDelegate::applicationWillEnterForeground() { ServerDateSession::sharedInstance().applicationWillEnterForeground(); }

// The token checks make repeated calls harmless: a foreground event without a background one
// before it adds no second observer, so one request still opens one mail.
void AppDelegate::addObservers() {
  auto& center = Platform::notificationCenter();
  if (!mailObserver_)
    mailObserver_ = center.addObserver(kMailRequest, [this](const platform::Notification& n) { sendMailTriggered(n); });
  if (!gameCenterObserver_)
    gameCenterObserver_ =
        center.addObserver(kGameCenterRequest, [this](const platform::Notification& n) { gameCenterTriggered(n); });
}

void AppDelegate::removeObservers() {
  auto& center = Platform::notificationCenter();
  center.removeObserver(mailObserver_);
  center.removeObserver(gameCenterObserver_);
  // Without this reset addObservers would take the old tokens for live ones and register nothing
  // on return.
  mailObserver_ = gameCenterObserver_ = 0;
}

// Absent or wrongly typed fields keep the message's defaults, so a request always yields a mail.
platform::MailMessage AppDelegate::mailFromRequest(const platform::Notification& request) {
  const platform::Dictionary& info = request.userInfo;
  platform::MailMessage mail;
  mail.to = texts(info, "mailTo");
  if (const auto it = info.find("mailSubject"); it != info.end() && it->second.string()) mail.subject = *it->second.string();
  if (const auto it = info.find("mailBody"); it != info.end() && it->second.string()) mail.body = *it->second.string();
  for (const std::string& file : texts(info, "mailAttachments")) {
    const std::filesystem::path path(file);
    // A file that cannot be read goes without data and is not handed to the
    // mail program, which would refuse the whole mail over it; the mail still
    // opens.
    std::string error;
    std::optional<platform::Bytes> data = platform::readWholeFile(path, &error);
    if (!data) Console::line("Mail attachment not read: " + error);
    // An unreadable "/tmp/Save.zip" is still listed as "Save.zip" with type application/zip, but
    // with an empty path and no bytes.
    mail.attachments.push_back({data ? path : std::filesystem::path(), path.filename().string(),
                                isZip(path) ? "application/zip" : "text/html", data.value_or(platform::Bytes{})});
  }
  return mail;
}

void AppDelegate::sendMailTriggered(const platform::Notification& request) {
  // Without a composer the request ends in the log, with no alert for the player.
  if (!mailComposer_) {
    Console::line("No email configured");
    return;
  }
  // The callback captures nothing and mailNotTaken is static, so a late result does not need this
  // delegate to be alive.
  const bool composing = mailComposer_->compose(
      mailFromRequest(request), [](platform::MailComposer::Result result, const std::string& detail) {
        switch (result) {
          case platform::MailComposer::Result::Cancelled: Console::line("Mail cancelled"); break;
          case platform::MailComposer::Result::Saved: Console::line("Mail saved"); break;
          case platform::MailComposer::Result::Sent: Console::line("Mail sent"); break;
          case platform::MailComposer::Result::Failed: Console::line("Mail sent failure: " + detail); break;
          // For these two results detail is passed on as the path of the written mail file,
          // whereas for Failed it is only logged.
          case platform::MailComposer::Result::NoMailProgram:
          case platform::MailComposer::Result::Refused: mailNotTaken(result, detail); break;
        }
      });
  // No file could be written and no mail program started.
  if (!composing) mailNotTaken(platform::MailComposer::Result::NoMailProgram, {});
}

void AppDelegate::mailNotTaken(platform::MailComposer::Result why, const std::string& mailFile) {
  Console::line("No email configured");
  // The player pressed a button and waits for a mail: say where it went, or
  // that there is none, rather than leave them waiting for one. "No mail
  // program" only where xdg-email did not refuse what it was handed.
  std::string message;
  // The empty path is tested first, so even a Refused result without a file gets the text that
  // names none.
  if (mailFile.empty())
    message = LanguageHelper::get("MainMenu_ContactUsMailNotMade");
  else if (why == platform::MailComposer::Result::Refused)
    message = LanguageHelper::get("MainMenu_ContactUsMailFileRefused", {mailFile});
  else
    message = LanguageHelper::get("MainMenu_ContactUsMailFile", {mailFile});
  Platform::alerts().show("Kelvray", message, LanguageHelper::get("Dialog_Ok"), {});
}

void AppDelegate::gameCenterTriggered(const platform::Notification&) {
  // Until setLeaderboardPresenter has supplied a function, the request is dropped silently.
  if (presentLeaderboard_) presentLeaderboard_();
}

}  // namespace kelvray
