/*
 * Stands in for a window by printing the alert and queueing its acknowledgement. The map of open
 * alerts links the two: show stores the callback under a new id, and the queued task or dismiss
 * takes it out, whichever comes first.
 */
#include "platform/AlertPresenter.h"

#include "platform/Console.h"
#include "platform/Platform.h"

namespace kelvray::platform {

AlertPresenter::AlertId ConsoleAlertPresenter::show(const std::string& title, const std::string& message,
                                                    const std::string& buttonText, Closed onClosed) {
  const AlertId id = nextId_++;
  if (message.empty()) {
    Console::linef("Alert: %s [%s]", title.c_str(), buttonText.c_str());
  } else {
    Console::linef("Alert: %s: %s [%s]", title.c_str(), message.c_str(), buttonText.c_str());
  }
  open_->emplace(id, std::move(onClosed));
  // A dismissed alert, or one whose presenter was replaced meanwhile, is no
  // longer in the map and acknowledges nothing.
  std::weak_ptr<std::map<AlertId, Closed>> weakOpen = open_;
  Platform::dispatcher().postMain([weakOpen, id] {
    const auto open = weakOpen.lock();
    if (!open) return;
    auto found = open->find(id);
    if (found == open->end()) return;
    // Moved out and erased before the call, so the callback may itself show or dismiss alerts
    // without disturbing this entry.
    Closed closed = std::move(found->second);
    open->erase(found);
    if (closed) closed();
  });
  return id;
}

void ConsoleAlertPresenter::dismiss(AlertId id) { open_->erase(id); }

}  // namespace kelvray::platform
