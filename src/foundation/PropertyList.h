#pragma once

#include <optional>
#include <string>

#include "platform/Value.h"

namespace kelvray {

// The XML property-list format, version 1.0: the text form of a tree of
// values that support mails carry and developers edit by hand.
//
// Kinds map as follows: bool <true/>/<false/>; int32 and int64 <integer>;
// float and double <real> (shortest text that reads back to the same
// double); text <string>; data <data> (base64); date <date> (UTC,
// "2026-01-01T00:00:00Z", with a fraction of a second when there is one);
// array <array>; dictionary <dict> with its keys in sorted order. A number
// dictionary becomes a <dict> keyed by the numbers' decimal texts. Nil and
// archived objects have no form and are left out. Reading gives int64 for
// every <integer> and double for every <real>.
class PropertyList {
 public:
  static std::string toXml(const platform::Value& root);
  // Nothing, with `error` set, when the text is not such a document.
  static std::optional<platform::Value> fromXml(const std::string& text, std::string* error = nullptr);
};

}  // namespace kelvray
