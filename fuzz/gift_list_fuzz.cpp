// The per-device gift list: money and messages for the player, read from
// the maker's server. Only the reading is fuzzed; booking a grant needs a
// career and is covered by the shop's tests.
#include "FuzzSupport.h"
#include "rules/shop/GiftRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kelvray::GiftRules;
  kelvray::fuzz::setUpOnce();
  const std::string list(kelvray::fuzz::asText(data, size));
  // The id of this device is the list's first field more often than not in
  // the interesting inputs, so take it from there as well as a fixed one.
  const std::string firstId = list.substr(0, list.find(';'));
  for (const std::string& id : {std::string("KV-0001-DEVICE"), firstId}) {
    for (const std::string& grant : GiftRules::grantsFor(list, id)) {
      const GiftRules::Outcome outcome = GiftRules::classify(grant);
      if (outcome.kind == GiftRules::Outcome::Kind::Message && outcome.message.size() > 4 * GiftRules::kMaxMessageCharacters)
        __builtin_trap();
    }
  }
  return 0;
}
