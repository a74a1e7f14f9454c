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
// this device, whatever else happens: the codes already applied are kept in
// the device options, which neither a new career nor the About reset clears.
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
  static constexpr const char* kAllowPlainHttpSetting = "TestAllowPlainHttp";
  // A message longer than this is cut: it is shown in a dialog, and text
  // from the server is not trusted with the whole screen.
  static constexpr std::size_t kMaxMessageCharacters = 300;

  struct Outcome {
    enum class Kind { Ignored, Message, Money };
    Kind kind = Kind::Ignored;
    std::string message;
    std::int32_t amount = 0;
  };

  // The list's address on the server of the settings; nothing when that
  // server is not https (or http with the test setting).
  static std::optional<std::string> giftListUrl(const platform::Settings& settings);

  // The grants for `installId` in file order: lines split on "\n" only, fields
  // on ";", the id compared exactly. A line without a grant field is skipped.
  static std::vector<std::string> grantsFor(const std::string& list, const std::string& installId);

  // What a grant is, without applying it.
  static Outcome classify(const std::string& grant);
  // The leading decimal integer as a 32-bit number: blanks and a sign may
  // lead; reading stops at the first other character; no digits give 0; a
  // value past the range gives the nearest limit.
  static std::int32_t grantAmount(const std::string& grant);
  // The message after the prefix, cut to kMaxMessageCharacters characters.
  static std::string messageText(const std::string& grant);

  static bool wasApplied(const std::string& grant);
  // The device-option values that record `grant` as applied.
  static platform::DefaultsStore::Batch appliedRecord(const std::string& grant);

  // Applies a grant for this install: an empty or already applied one is
  // ignored. Money is booked into the career and saved with the record of the
  // grant in one commit, so a gift can be neither lost nor paid twice; a
  // message only records the grant. The caller shows what the outcome says.
  static Outcome handleRedeemEntry(const std::string& grant, GameFactory& career);
};

}  // namespace kelvray
