#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/RemoteAdEntry.h"

namespace kelvray {

// The maker's house ads: the listing from the web server, a pick by weight,
// and the chosen ad's picture. Main thread only; downloads run in the
// background and their results are stored on the main queue.
class RemoteAdFactory : public std::enable_shared_from_this<RemoteAdFactory> {
 public:
  using Entries = std::vector<std::shared_ptr<RemoteAdEntry>>;
  using AdBlock = std::function<void(const std::shared_ptr<RemoteAdEntry>& entry)>;

  static constexpr const char* kAdListingPath = "/gameads/GameAds.txt";

  // Made at launch; making it starts the listing download.
  static RemoteAdFactory& sharedInstance();
  // Downloads still on their way for the dropped instance are ignored.
  static void closeFactory();

  // Starts no download; sharedInstance does. Own it through a shared_ptr, so
  // that answers arriving after it is gone are dropped.
  RemoteAdFactory() = default;

  // Fetches the listing, leaving out this game's own ad when `skipOwn` is
  // set. A non-empty answer replaces the entries, even with none; a failed
  // or empty one leaves them as they were.
  void getAdListing(bool skipOwn);
  // The last path component of this game's store page.
  static std::string getAppStoreId();

  // Picks an ad and fetches its picture; once the picture is stored, `block`
  // gets the entry on the main queue. Without a picture nothing is called.
  // With no entries, the listing is fetched again instead.
  void getRemotAd(AdBlock block);
  // The entry chosen by weight (priority, in list order); null for none.
  static std::shared_ptr<RemoteAdEntry> pickRandomWeighted(const Entries& entries);

  // Nothing until a listing has arrived.
  const std::optional<Entries>& entries() const { return entries_; }

  // The listing's lines as entries. "//" starts a comment; a line holding
  // `ownStoreId` (when not empty) is skipped; every other line must have
  // exactly four ";" fields: picture URL, store URL (may be empty), priority
  // and one not used.
  static Entries parseAdListing(const std::string& text, const std::string& ownStoreId);

  void debug() const;

 private:
  std::optional<Entries> entries_;
  // Where the entries' listing was read from.
  std::string listingUrl_;
};

}  // namespace kelvray
