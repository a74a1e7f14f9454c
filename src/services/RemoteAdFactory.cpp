/*
 * Downloads a text listing of ads, turns it into entries and draws one by weight to show with its
 * picture. The listing is parsed on the download's background thread, then stored on the main
 * queue together with the address it came from, which later helps decide whether a picture may be
 * fetched. Entries are shared pointers, so one already drawn outlives a newer listing while its
 * picture loads.
 */
#include "services/RemoteAdFactory.h"

#include <algorithm>
#include <string_view>

#include "foundation/Helper.h"
#include "foundation/HelperMaths.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "services/NetworkHelper.h"

namespace kelvray {

using platform::Console;
using platform::Platform;

namespace {

std::shared_ptr<RemoteAdFactory>& instanceSlot() {
  static std::shared_ptr<RemoteAdFactory> instance;
  return instance;
}

// Keeps empty parts: "a;;3;" gives "a", "", "3" and "". The parts are views into the text and hold
// only while it lives. For the last part the length runs far past the end, and substr cuts it to
// what is left.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

}  // namespace

RemoteAdFactory& RemoteAdFactory::sharedInstance() {
  auto& instance = instanceSlot();
  if (!instance) {
    instance = std::make_shared<RemoteAdFactory>();
    // Called here and not in the constructor, where weak_from_this would still be empty and the
    // answer would be dropped.
    instance->getAdListing(true);
  }
  return *instance;
}

void RemoteAdFactory::closeFactory() { instanceSlot().reset(); }

void RemoteAdFactory::getAdListing(bool skipOwn) {
  const std::string ownStoreId = skipOwn ? getAppStoreId() : std::string();
  std::weak_ptr<RemoteAdFactory> weak = weak_from_this();
  const std::string listingUrl = Platform::settings().serverUrlFor(kAdListingPath);
  NetworkHelper::getFileAtURL(
      listingUrl, [weak, ownStoreId, listingUrl](const platform::Bytes& data) {
        if (data.empty()) return;
        const std::optional<std::string> text = NetworkHelper::textFromData(data);
        if (!text) return;
        // Parsing needs no instance, so it runs on the worker; the weak pointer is locked only on
        // the main queue.
        auto entries = std::make_shared<const Entries>(parseAdListing(*text, ownStoreId));
        Platform::dispatcher().postMain([weak, entries, listingUrl] {
          const auto self = weak.lock();
          if (!self) return;
          self->entries_ = *entries;
          self->listingUrl_ = listingUrl;
          self->debug();
        });
      });
}

std::string RemoteAdFactory::getAppStoreId() {
  // A page ending in "app/id42/" gives "id42"; without a slash the whole text is the id. An empty
  // result turns off the own-ad filter in parseAdListing.
  std::string_view page = Platform::settings().storePageUrl();
  while (!page.empty() && page.back() == '/') page.remove_suffix(1);
  const std::size_t slash = page.rfind('/');
  return std::string(slash == std::string_view::npos ? page : page.substr(slash + 1));
}

void RemoteAdFactory::getRemotAd(AdBlock block) {
  if (!entries_ || entries_->empty()) {
    // This call's block is dropped, so the caller has to ask again once a listing is in.
    getAdListing(true);
    return;
  }
  const std::shared_ptr<RemoteAdEntry> entry = pickRandomWeighted(*entries_);
  if (!entry) return;
  auto callback = std::make_shared<AdBlock>(std::move(block));
  NetworkHelper::getFileAtURL(
      entry->urlImage(),
      [entry, callback](const platform::Bytes& data) {
        if (data.empty()) return;
        auto picture = std::make_shared<const platform::Bytes>(data);
        Platform::dispatcher().postMain([entry, callback, picture] {
          entry->setImg(picture);
          if (*callback) (*callback)(entry);
        });
      },
      NetworkHelper::kPictureMaxBytes, listingUrl_);
}

std::shared_ptr<RemoteAdEntry> RemoteAdFactory::pickRandomWeighted(const Entries& entries) {
  // One weight per entry in the same order, so the drawn index fits both lists: priorities 3, -2,
  // 1 become 3, 0, 1.
  std::vector<int> weights;
  weights.reserve(entries.size());
  // The listing comes from outside: a negative priority would take weight
  // from the others and hand the draw to a priority-0 ad.
  for (const auto& entry : entries) weights.push_back(std::max(0, entry->priority()));
  const int index = HelperMaths::pickWeightedRandomIndx(weights);
  if (index < 0) return nullptr;
  return entries[static_cast<std::size_t>(index)];
}

RemoteAdFactory::Entries RemoteAdFactory::parseAdListing(const std::string& text, const std::string& ownStoreId) {
  Entries entries;
  for (const std::string_view line : split(text, '\n')) {
    if (line.starts_with("//")) continue;
    if (!ownStoreId.empty() && line.find(ownStoreId) != std::string_view::npos) continue;
    const std::vector<std::string_view> fields = split(line, ';');
    // Also drops the empty piece after a final newline, which has one field. "pic;;2;" passes,
    // with weight 2 and no store address.
    if (fields.size() != 4) continue;
    entries.push_back(std::make_shared<RemoteAdEntry>(std::string(fields[0]), std::string(fields[1]),
                                                      Helper::textToInt(fields[2])));
  }
  return entries;
}

void RemoteAdFactory::debug() const {
  Console::line("----------------------------------------");
  if (entries_) {
    for (const auto& entry : *entries_) Console::line(entry->toString());
  }
  Console::line("----------------------------------------");
}

}  // namespace kelvray
