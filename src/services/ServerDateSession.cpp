#include "services/ServerDateSession.h"

#include <cmath>

#include "foundation/TimeHelper.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "services/NetworkHelper.h"

namespace kelvray {

using platform::Console;
using platform::Platform;

namespace {

// Seconds that lie well outside the accepted years in every time zone. They
// are refused before the calendar is asked, which cannot hold absurd values.
constexpr double kEarliestPlausible = 1'640'000'000;  // December 2021
constexpr double kLatestPlausible = 4'200'000'000;    // February 2103

}  // namespace

ServerDateSession::ServerDateSession(TimeSource timeSource) : timeSource_(std::move(timeSource)) {
  if (!timeSource_) timeSource_ = &NetworkHelper::getCurrentDateTimeFromQuillwickServer;
}

ServerDateSession& ServerDateSession::sharedInstance() {
  // While it ticks, the ticker keeps it alive too; it lives to the end.
  static const std::shared_ptr<ServerDateSession> instance = std::make_shared<ServerDateSession>();
  return *instance;
}

void ServerDateSession::syncWithServer(Completion completion) {
  stopDisplayLink();
  getServerDateTime([this, completion = std::move(completion)] {
    startDisplayLink();
    if (completion) completion();
  });
}

void ServerDateSession::getServerDateTime(Completion block) {
  serverDate_.reset();
  const std::uint64_t request = ++currentRequest_;
  std::weak_ptr<ServerDateSession> weak = weak_from_this();
  TimeSource source = timeSource_;
  Platform::dispatcher().runInBackground([weak, request, source, block = std::move(block)] {
    const std::optional<platform::Date> date = source();
    Platform::dispatcher().postMain([weak, request, date, block] {
      if (const auto self = weak.lock()) self->onServerAnswer(request, date, block);
    });
  });
}

void ServerDateSession::onServerAnswer(std::uint64_t request, std::optional<platform::Date> date,
                                       const Completion& block) {
  if (request != currentRequest_) return;
  if (!date) return;
  const double seconds = date->secondsSince1970;
  if (!(seconds >= kEarliestPlausible && seconds <= kLatestPlausible)) return;
  const int year = TimeHelper::getYearNo(*date);
  if (year < kFirstYear || year > kLastYear) return;
  serverDate_ = *date;
  if (block) block();
}

void ServerDateSession::refresh(double seconds) {
  processSlowLoop_ += seconds;
  if (processSlowLoop_ < kStepSeconds) return;
  if (serverDate_) serverDate_->secondsSince1970 += processSlowLoop_;
  processSlowLoop_ = 0;
}

void ServerDateSession::startDisplayLink() {
  Console::line("starting server date session...");
  if (displayLink_) displayLink_->stopDisplayLink();
  // The clock only counts time: a frame per step is all it needs.
  displayLink_ = std::make_unique<TQDisplayLink>(shared_from_this(), kStepSeconds);
  displayLink_->startDisplayLink();
}

void ServerDateSession::stopDisplayLink() {
  Console::line("stopping server date session...");
  if (displayLink_) displayLink_->stopDisplayLink();
  displayLink_.reset();
  serverDate_.reset();
  processSlowLoop_ = 0;
  // An answer still on its way belongs to a time that is now forgotten.
  ++currentRequest_;
}

void ServerDateSession::applicationDidEnterBackground() { stopDisplayLink(); }

void ServerDateSession::applicationWillEnterForeground() { syncWithServer(nullptr); }

void ServerDateSession::debug() const {
  const std::string shown = serverDate_ ? TimeHelper::dateAndTimeToShortString(*serverDate_) : "(null)";
  Console::linef("Server time         : %s", shown.c_str());
}

}  // namespace kelvray
