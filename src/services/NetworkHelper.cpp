#include "services/NetworkHelper.h"

#include <cmath>
#include <ctime>
#include <memory>

#include "foundation/Helper.h"
#include "foundation/Utf8.h"
#include "platform/Console.h"
#include "platform/Platform.h"

namespace kelvray {

using platform::Console;
using platform::Platform;

namespace {

// The date as the log shows it, in UTC. Absurd values from a broken server
// are shown as plain seconds: the calendar cannot hold them.
std::string describeDate(platform::Date date) {
  const double seconds = date.secondsSince1970;
  if (!(std::fabs(seconds) < 1e11)) return platform::format("%.17g", seconds);
  const auto whole = static_cast<std::time_t>(std::floor(seconds));
  std::tm fields{};
  gmtime_r(&whole, &fields);
  char buffer[64];
  const std::size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S +0000", &fields);
  return std::string(buffer, length);
}

}  // namespace

bool NetworkHelper::isInternetConnectionAvailable() {
  if (Platform::reachability().isReachable()) return true;
  Console::line("No internet connection!");
  return false;
}

std::optional<platform::Date> NetworkHelper::getCurrentDateTimeFromQuillwickServer() {
  if (!isInternetConnectionAvailable()) return std::nullopt;
  platform::HttpRequest request;
  request.url = Platform::settings().serverUrlFor(kServerTimePath);
  request.timeoutSeconds = kRequestTimeoutSeconds;
  // A time that arrives late is a wrong time; the next foreground retries.
  request.totalTimeoutSeconds = kRequestTimeoutSeconds;
  request.maxBodyBytes = kTextMaxBytes;
  const platform::HttpResponse response = Platform::http().fetch(request);
  if (!response.ok || response.body.empty()) {
    Console::line("nsdata download failed");
    return std::nullopt;
  }
  // Text that is not UTF-8 reads as no number at all, like an empty text.
  const std::string text = textFromData(response.body).value_or(std::string());
  const platform::Date date{Helper::textToDouble(text)};
  Console::linef("String returned from the site is: %s and date is:%s", text.c_str(),
                 describeDate(date).c_str());
  return date;
}

void NetworkHelper::getFileAtURL(const std::string& url, FileBlock completionBlock, std::uint64_t maxBytes,
                                 const std::string& listUrl) {
  // Refused like a failed transfer: logged, and the block is not called.
  if (!mayFetchListedAddress(url, listUrl)) return;
  auto block = std::make_shared<FileBlock>(std::move(completionBlock));
  Platform::dispatcher().runInBackground([url, block, maxBytes] {
    platform::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = kRequestTimeoutSeconds;
    request.totalTimeoutSeconds = kFileTotalTimeoutSeconds;
    request.maxBodyBytes = maxBytes;
    const platform::HttpResponse response = Platform::http().fetch(request);
    if (!response.ok) {
      Console::linef("Error reading file at %s\nError=%s", url.c_str(), response.error.c_str());
      return;
    }
    if (*block) (*block)(response.body);
  });
}

bool NetworkHelper::mayFetchListedAddress(const std::string& url, const std::string& listUrl) {
  if (!platform::isHttpsUrl(listUrl) || platform::isHttpsUrl(url) || Platform::settings().allowsPlainHttp())
    return true;
  Console::linef("Address refused: %s is not https, and the list that named it was read over https (%s)",
                 url.c_str(), listUrl.c_str());
  return false;
}

std::optional<std::string> NetworkHelper::textFromData(const platform::Bytes& data) {
  std::string text(data.begin(), data.end());
  if (!isValidUtf8(text)) return std::nullopt;
  return text;
}

}  // namespace kelvray
