#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/StyledText.h"

namespace kelvray {
class FootyManager;
class FootyPerson;
class FootyPlayer;
class GameFactory;
class Team;

// One person of a squad list, by uuid: the list never holds a person across
// a load or a new career, and players and managers are numbered apart.
struct SquadPerson {
  bool manager = false;
  int uuid = -1;

  // The person's identity for animated row moves.
  std::int64_t rowId() const { return manager ? -1 - static_cast<std::int64_t>(uuid) : uuid; }
  // The person from the career's world; nullptr when he is no longer there.
  FootyPerson* find(GameFactory& career) const;
  static SquadPerson of(const FootyPerson& person);
  bool operator==(const SquadPerson&) const = default;
};

// What the squad list shows and in which order, worked out from the career
// without a window: the five orders, the boxes of the manager's selection,
// every row's texts, colours and pictures, and the league caption.
class SquadRules {
 public:
  // ---- Orders ----
  enum Order : int { kByRole = 0, kBySurname = 1, kByReputation = 2, kByValue = 3, kManagerSelection = 4 };
  static constexpr int kOrderCount = 5;
  // The stored setting as an order: anything outside 1-4 lists by role.
  static int readOrder(int stored);
  // The sort press: the next order, from the manager's selection back to
  // the order by role.
  static int nextOrder(int stored);
  static const char* sortKey(int order);

  // ---- The role box ----
  struct RoleBox {
    std::string text;
    std::uint32_t colour = 0;
    bool operator==(const RoleBox&) const = default;
  };
  static constexpr std::uint32_t kSubstituteColour = 0xFF5500FF;
  // The platform's dark grey: white at one third, opaque.
  static constexpr std::uint32_t kReserveColour = 0x555555FF;
  // The eleven slots of the 4-4-2 the manager picks by: "GK", "DL", "DC",
  // "DC", "DR", "ML", "MC", "MC", "MR", "AT", "AT", each on the colour of
  // its line. Nothing outside 0-10.
  static const char* slotKey(int slot);
  static std::uint32_t slotColour(int slot);
  static RoleBox slotBox(int slot);
  // The person's short role name on his role's colour.
  static RoleBox ownRoleBox(const FootyPerson& person);

  // ---- The list ----
  struct Entry {
    SquadPerson person;
    RoleBox box;
  };
  // The manager's selection from a picked line-up: the manager, the
  // starters in slot order, the bench, then everyone else in squad order.
  // `lineup` holds sixteen places (eleven and the bench) with empty ones
  // null. Each starter is labelled by the slot he fills, so a line-up short
  // of a keeper never shows a defender as one; the bench is orange and the
  // rest dark grey, each with his own role.
  static std::vector<Entry> managerSelection(const FootyManager* manager, const std::vector<FootyPlayer*>& squad,
                                             const std::vector<FootyPlayer*>& lineup);
  // The club's players and manager in the order. The manager's selection
  // picks a 4-4-2 from the whole squad, injured and suspended included, with
  // no youth fill-ins, so every row is a man of the club.
  static std::vector<Entry> list(const Team& club, int order);

  // ---- Rows ----
  // What the rows need of the career, read once per list.
  struct Context {
    int userTeamUuid = -1;
    // The sale premium and purchase discount by role (0 GK .. 7 AT, 8 manager).
    std::array<float, 9> sellShare{};
    std::array<float, 9> buyShare{};
    static Context fromCareer(GameFactory& career);
    float shareFor(const FootyPerson& person, bool ownClub) const;
  };

  struct Row {
    SquadPerson person;
    std::uint32_t shade = 0;
    RoleBox box;
    // Where the flag is, as the image loader takes it.
    std::string flag;
    std::string name;
    std::uint32_t textColour = 0;
    // 1 when he can be picked, 0.5 while injured or suspended; managers 1.
    float nameAlpha = 1;
    std::string starImage;
    StyledText reputation;
    // Players: the value with its share, and up to three info pictures.
    StyledText value;
    std::vector<std::string> infoImages;
    // Managers: this season's won, drawn and lost shares, "43%".
    std::array<std::string, 3> results;
  };
  static Row row(const FootyPerson& person, const RoleBox& box, int index, const Context& context, GameFactory& career);
  static std::vector<Row> rows(const std::vector<Entry>& entries, GameFactory& career);

  static constexpr std::uint32_t kRowEven = 0xFFFFFF06;
  static constexpr std::uint32_t kRowOdd = 0xFFFFFF0C;
  static constexpr std::uint32_t kText = 0xFFFFFFE6;
  // An own player with a bid waiting.
  static constexpr std::uint32_t kBidText = 0xFFFF00FF;
  static constexpr std::uint32_t kBidFraction = 0xFFFF00B0;
  // The share after the value: green for a sale premium, yellow for a
  // purchase discount (the platform's pure colours).
  static constexpr std::uint32_t kOwnShare = 0x00FF00FF;
  static constexpr std::uint32_t kOtherShare = 0xFFFF00FF;
  static constexpr int kShareFontSize = 12;

  // A person of the user's club; a person with no club is nobody's.
  static bool isOwnClubPerson(const FootyPerson& person, int userTeamUuid);
  // " (6.5%)" for a share of 0.065; nothing for none.
  static std::string shareSuffix(float share);
  // The value in short money form with its share after it, the share in its
  // own colour (drawn at kShareFontSize).
  static StyledText valueText(std::int64_t value, float share, bool ownClub, std::uint32_t textColour);
  // "Injury", "RedCard", then for an own player "Bid", or "Transfer" while
  // listed without one.
  static std::vector<std::string> infoImages(bool injured, bool suspended, bool ownClub, bool bid, bool listed);
  // Won and drawn as whole percentages (halves away from zero), lost the
  // rest of 100; all 0 before the first match.
  static std::array<int, 3> resultShares(float winFraction, float drawFraction, int matchesManaged);

  // ---- League button ----
  // "League (3rd)" for the 0-based place: all of it dim at 14, the word
  // brighter at 17. A club in no league shows the word alone.
  static StyledText leagueCaption(std::optional<int> leaguePosition);
  static std::optional<int> leaguePosition(const Team& club);
  static constexpr std::uint32_t kLeagueCaptionColour = 0xFFFFFFB6;
  static constexpr std::uint32_t kLeagueWordColour = 0xFFFFFFE6;
  static constexpr int kLeagueCaptionSize = 14;
  static constexpr int kLeagueWordSize = 17;
};

}  // namespace kelvray
