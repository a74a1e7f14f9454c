/*
 * Records each alert with its callback at the same index of a second list, so entries of the
 * public list must not be removed or reordered. Dismissing drops the callback and pressing the
 * button runs it; both first check that the alert is open, so it closes only once.
 */
#include "platform/testing/RecordingAlertPresenter.h"

#include <algorithm>

namespace kelvray::platform::testing {

AlertPresenter::AlertId RecordingAlertPresenter::show(const std::string& title, const std::string& message,
                                                      const std::string& buttonText, Closed onClosed) {
  const AlertId id = nextId_++;
  alerts.push_back({id, title, message, buttonText});
  closed_.push_back(std::move(onClosed));
  return id;
}

void RecordingAlertPresenter::dismiss(AlertId id) {
  Alert* alert = find(id);
  if (!alert || !alert->open) return;
  alert->open = false;
  alert->dismissed = true;
  // Releases what the callback captured now, while the empty slot keeps the two lists in step.
  closed_[static_cast<std::size_t>(alert - alerts.data())] = nullptr;
}

bool RecordingAlertPresenter::pressButton(AlertId id) {
  Alert* alert = find(id);
  if (!alert || !alert->open) return false;
  // Marked closed before the callback runs, so a second press from inside it returns false and
  // current() passes over this alert.
  alert->open = false;
  // Taken out first: the callback may show the next alert, which grows the
  // lists under it.
  Closed closed = std::move(closed_[static_cast<std::size_t>(alert - alerts.data())]);
  if (closed) closed();
  return true;
}

bool RecordingAlertPresenter::pressButton() {
  const auto newest = current();
  return newest && pressButton(newest->id);
}

std::size_t RecordingAlertPresenter::openCount() const {
  return static_cast<std::size_t>(std::count_if(alerts.begin(), alerts.end(), [](const Alert& a) { return a.open; }));
}

std::optional<RecordingAlertPresenter::Alert> RecordingAlertPresenter::current() const {
  for (auto it = alerts.rbegin(); it != alerts.rend(); ++it) {
    if (it->open) return *it;
  }
  return std::nullopt;
}

RecordingAlertPresenter::Alert* RecordingAlertPresenter::find(AlertId id) {
  // The pointer returned holds only until the next show, which may move the list's storage.
  auto found = std::find_if(alerts.begin(), alerts.end(), [id](const Alert& a) { return a.id == id; });
  return found == alerts.end() ? nullptr : &*found;
}

}  // namespace kelvray::platform::testing
