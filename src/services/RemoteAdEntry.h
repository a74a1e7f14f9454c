#pragma once

#include <memory>
#include <string>

#include "platform/Value.h"

namespace kelvray {

// One house ad: an app of the maker's, its picture and how often to show it.
// Filled on the main thread only.
class RemoteAdEntry {
 public:
  RemoteAdEntry(std::string urlImage, std::string urlAppStore, int priority);

  const std::string& urlImage() const { return urlImage_; }
  // Empty while the app is not out yet.
  const std::string& urlAppStore() const { return urlAppStore_; }
  // The ad's weight in the random pick.
  int priority() const { return priority_; }

  // The picture file as fetched (the panel decodes it); null until then.
  const std::shared_ptr<const platform::Bytes>& img() const { return img_; }
  void setImg(std::shared_ptr<const platform::Bytes> img) { img_ = std::move(img); }

  bool isComingSoon() const { return urlAppStore_.empty(); }
  // "img[...] appStore[...] priority[3] imgLoaded[Y]".
  std::string toString() const;

 private:
  std::string urlImage_;
  std::string urlAppStore_;
  int priority_;
  std::shared_ptr<const platform::Bytes> img_;
};

}  // namespace kelvray
