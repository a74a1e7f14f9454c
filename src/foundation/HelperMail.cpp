/*
 * Prepares mail requests for the app shell and runs work off the main thread. A mail is not sent
 * here: its parts are packed into a dictionary and posted as a notification. The shorter
 * sendEmailTo fills in a subject with version and device details, then follows the same path.
 */
#include "foundation/GameKeyFactory.h"
#include "foundation/Helper.h"
#include "platform/BundleInfo.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

platform::Array textArray(const std::vector<std::string>& texts) {
  platform::Array array;
  array.reserve(texts.size());
  for (const auto& text : texts) array.emplace_back(text);
  return array;
}

}  // namespace

std::string Helper::getEmailDefaultSubject() {
  using platform::Platform;
  const auto& device = Platform::deviceInfo();
  // The strings behind these c_str() pointers may be temporaries; they live until the full
  // expression ends, so the format call must stay in one statement.
  return platform::format("%s - Version[%s] iOS[%s] Model[%s] UUID[%s]", "Kelvray 2",
                          platform::BundleInfo::buildVersion().c_str(), device.systemVersion().c_str(),
                          device.modelName().c_str(), GameKeyFactory::getGameUUID().c_str());
}

void Helper::sendEmailTo(const std::vector<std::string>& recipients, const std::string& subject,
                         const std::string& body, const std::vector<std::string>& attachments) {
  platform::Dictionary request{
      {kMailTo, platform::Value(textArray(recipients))},
      {kMailSubject, platform::Value(subject)},
      {kMailBody, platform::Value(body)},
  };
  // The app shell tells "no attachments" by the key being absent.
  if (!attachments.empty()) request.emplace(kMailAttachments, platform::Value(textArray(attachments)));
  // Nothing comes back from the post, so callers cannot learn here whether a mail was sent.
  platform::Platform::notificationCenter().post(kMailComposerNotification, "Helper", request);
}

void Helper::sendEmailTo(const std::vector<std::string>& recipients, const std::string& body,
                         const std::vector<std::string>& attachments) {
  sendEmailTo(recipients, getEmailDefaultSubject(), body, attachments);
}

void Helper::doInBackgroundTask(platform::Dispatcher::Task task, platform::Dispatcher::Task completion) {
  // Both callables are moved into the closure, which keeps them alive after this method returns.
  platform::Platform::dispatcher().runInBackground([task = std::move(task), completion = std::move(completion)] {
    if (task) task();
    // Posted after the task has returned, so the completion runs on the main thread and can rely
    // on the task's results.
    if (completion) platform::Platform::dispatcher().postMain(completion);
  });
}

}  // namespace kelvray
