#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "platform/Value.h"

namespace kelvray {

// The game's network reads of small files from the maker's server and
// elsewhere, and the check that a network is there at all.
class NetworkHelper {
 public:
  using FileBlock = std::function<void(const platform::Bytes& data)>;

  // The maker's time service: decimal seconds since 1970 UTC.
  static constexpr const char* kServerTimePath = "/utils/datetime.php";
  static constexpr double kRequestTimeoutSeconds = 30;
  // The most a small file may take, idle limit or not: an answer later than
  // this is dropped like a failed one and the worker is free again.
  static constexpr double kFileTotalTimeoutSeconds = 60;
  // The most a small file may hold, since it is read whole into memory. The
  // texts (switch file, ad list, server time) are a few kilobytes and a
  // house-ad picture a few hundred; far more is not what we asked for.
  static constexpr std::uint64_t kTextMaxBytes = 256 * 1024;
  static constexpr std::uint64_t kPictureMaxBytes = 2 * 1024 * 1024;

  // False, with the line "No internet connection!", when the machine has no
  // route to the internet. Any thread.
  static bool isInternetConnectionAvailable();

  // Reads the time service, blocking the calling thread, so never call it on
  // the main queue. Nothing without a network or a body; otherwise the date
  // of the leading decimal number of the text (1970 when there is none).
  static std::optional<platform::Date> getCurrentDateTimeFromQuillwickServer();

  // Fetches `url` on a background thread, never from a cache, and gives the
  // body to `completionBlock` on that thread. A failed transfer, one longer
  // than `maxBytes` or one outlasting kFileTotalTimeoutSeconds included, is
  // only logged and the block is not called, so callers keep what they had.
  // The block must move to the main queue before it touches the game.
  // `listUrl`, when a list named `url`, is the address that list was read
  // from: see mayFetchListedAddress.
  static void getFileAtURL(const std::string& url, FileBlock completionBlock,
                           std::uint64_t maxBytes = kTextMaxBytes, const std::string& listUrl = {});

  // Whether the game may fetch `url`, which the list read from `listUrl`
  // named (empty: no list named it). What a list read over https names is
  // fetched over https only: over plain http anyone on the way could swap
  // the package or picture for one of their own, whatever the list meant.
  // The test setting Settings::kAllowPlainHttp lets plain http through. A
  // refused address is logged. Any thread.
  static bool mayFetchListedAddress(const std::string& url, const std::string& listUrl);

  // The body as text when it is valid UTF-8; nothing otherwise.
  static std::optional<std::string> textFromData(const platform::Bytes& data);
};

}  // namespace kelvray
