#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/DefaultsStore.h"
#include "platform/Settings.h"

namespace kelvray {
class GameFactory;

// The per-device gifts: a list on our server of "install id;grant" lines,
// read each time the shop opens. A grant is money (its leading number, which
// may be negative) or a message for the player. Each grant is applied once on
// this device, whatever else happens: the grants already applied are kept in
// the device options, which neither a new career nor the About reset clears.
// A grant is known by what it means, not by how it is written (see
// grantKey), so "+250000" or "250000\r" after "250000" pays nothing more.
//
// The list can hand out money and put text on the player's screen, so it is
// read over https only; plain http is for tests against a local server.
class GiftRules {
 public:
  static constexpr const char* kGiftListPath = "/gamedata/Kelvray2/devcodes.txt";
  static constexpr const char* kMessagePrefix = "REDEEM_PLAYER_MSG";
  // Every grant applied on this device, oldest first. The last one is also
  // kept on its own (GameOptions' redeem code), where older saves have it.
  static constexpr const char* kAppliedKey = "GameOptions.RedeemCodes";
  // A test setting: "YES" lets the gift list come over plain http.
  static constexpr const char* kAllowPlainHttpSetting = platform::Settings::kAllowPlainHttp;
  // A message longer than this is cut: it is shown in a dialog, and text
  // from the server is not trusted with the whole screen.
  static constexpr std::size_t kMaxMessageCharacters = 300;
  // The most messages one visit shows, each in a dialog the player must
  // close; those past it wait, unapplied, for the next visits.
  static constexpr std::size_t kMaxMessagesPerVisit = 3;

  struct Outcome {
    enum class Kind { Ignored, Message, Money };
    Kind kind = Kind::Ignored;
    std::string message;
    // For the grants of one list, the sum of all their money.
    std::int64_t amount = 0;
  };

  // The list's address on the server of the settings; nothing when that
  // server is not https (or http with the test setting).
  static std::optional<std::string> giftListUrl(const platform::Settings& settings);

  // The grants for `installId` in file order: lines split on "\n" only, fields
  // on ";", the id compared exactly. A line without a grant field is skipped.
  static std::vector<std::string> grantsFor(const std::string& list, const std::string& installId);

  // What a grant is, without applying it. Blanks and line ends around it
  // are not part of it.
  static Outcome classify(const std::string& grant);
  // The leading decimal integer as a 32-bit number: blanks and a sign may
  // lead; reading stops at the first other character; no digits give 0; a
  // value past the range gives the nearest limit.
  static std::int32_t grantAmount(const std::string& grant);
  // The message after the prefix, cut to kMaxMessageCharacters characters.
  static std::string messageText(const std::string& grant);

  // The grant as the once-only record knows it, itself a grant of the same
  // meaning: a money grant's amount in plain digits, a message grant's text
  // without the blanks and line ends around it; empty for no grant. Records
  // written before, holding grants as they were listed, read the same way.
  static std::string grantKey(const std::string& grant);
  static bool wasApplied(const std::string& grant);
  // The device-option values that record `keys` (at least one) as applied,
  // after those already recorded.
  static platform::DefaultsStore::Batch appliedRecord(const std::vector<std::string>& keys);

  // Applies one list's grants for this install, in file order, in one step:
  // grants already applied (or met earlier in the list) are skipped; every
  // money grant is booked into the career, which is then saved once with
  // the record of all of them, so a gift can be neither lost nor paid twice;
  // at most kMaxMessagesPerVisit messages are taken, the rest wait. What to
  // show comes back in file order: each message, and one Money outcome (with
  // the total) where the first money grant stood.
  static std::vector<Outcome> handleRedeemEntries(const std::vector<std::string>& grants, GameFactory& career);
  // One grant on its own; Ignored when it was empty or already applied.
  static Outcome handleRedeemEntry(const std::string& grant, GameFactory& career);
};

}  // namespace kelvray
