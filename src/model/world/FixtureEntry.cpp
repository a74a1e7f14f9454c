/*
 * Implements a fixture as two club uuids, a week and two goal counts, together with its text form
 * and searches over lists. Goals of -1 mark an unplayed match, and the result methods simply
 * compare the two counts, so unplayed and drawn look alike to them. Clubs are not stored: each
 * request for one goes through the current CareerLink and may give nullptr. For saving,
 * toClassString and fromClassString handle one fixture, and the list functions join and split
 * those strings with a separator.
 */
#include "model/world/FixtureEntry.h"

#include <charconv>

#include "foundation/Helper.h"
#include "model/world/AbstractLeague.h"
#include "model/world/CareerLink.h"
#include "model/world/Team.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

// The buffer holds any 64-bit value, at most 20 characters with sign, so the error code needs no
// check. The output of to_chars has no terminator, hence the append by range.
template <class Int>
void appendInt(std::string& out, Int value) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out.append(buffer, end);
}

// A goal count of 0 is stored as an empty field.
void appendGoals(std::string& out, int goals) {
  // The -1 of an unplayed side is still written out, which keeps it distinct from a 0 after
  // loading.
  if (goals != 0) appendInt(out, goals);
}

Team* teamWithUUID(int uuid) { return CareerLink::current().getTeamWithUUID(uuid); }

// Gives debug a valid string for its %s when the club is not found.
const char* nameOf(const Team* club) { return club ? club->name().c_str() : ""; }

constexpr std::string_view kListSeparator = "<>";

}  // namespace

FixtureEntry::FixtureEntry(std::uint64_t fixtureType, int weekNo, int homeTeamUUID, int awayTeamUUID)
    : homeTeamUUID_(homeTeamUUID), awayTeamUUID_(awayTeamUUID), weekNo_(weekNo), fixtureType_(fixtureType) {}

// Sets both sides, the away club included; goals and week stay as they are.
void FixtureEntry::setHomeTeamUUID(int homeTeamUUID, int awayTeamUUID) {
  homeTeamUUID_ = homeTeamUUID;
  awayTeamUUID_ = awayTeamUUID;
}

Team* FixtureEntry::getHomeTeam() const { return teamWithUUID(homeTeamUUID_); }
Team* FixtureEntry::getAwayTeam() const { return teamWithUUID(awayTeamUUID_); }

void FixtureEntry::reset() {
  homeTeamGoals_ = -1;
  awayTeamGoals_ = -1;
}

// isPlayed looks at the home count alone, so both counts are set together here and in reset.
void FixtureEntry::setResult(int homeGoals, int awayGoals) {
  homeTeamGoals_ = homeGoals;
  awayTeamGoals_ = awayGoals;
}

// Adds to the stored count, so the fixture needs a score such as 0-0 first: starting from the
// unplayed -1, one goal would only give 0.
void FixtureEntry::addGoals(const Team& club, int goals) {
  if (club.uuid() == homeTeamUUID_) {
    homeTeamGoals_ += goals;
  } else if (club.uuid() == awayTeamUUID_) {
    awayTeamGoals_ += goals;
  }
}

// There is no floor at 0; callers must take away no more than was scored.
void FixtureEntry::removeGoals(const Team& club, int goals) { addGoals(club, -goals); }

int FixtureEntry::getWinnerTeamUUID() const {
  if (homeTeamGoals_ > awayTeamGoals_) return homeTeamUUID_;
  if (awayTeamGoals_ > homeTeamGoals_) return awayTeamUUID_;
  return -1;
}

int FixtureEntry::getLoserTeamUUID() const {
  if (homeTeamGoals_ > awayTeamGoals_) return awayTeamUUID_;
  if (awayTeamGoals_ > homeTeamGoals_) return homeTeamUUID_;
  return -1;
}

Team* FixtureEntry::getWinnerTeam() const {
  const int uuid = getWinnerTeamUUID();
  // On equal goals there is no uuid to look up. A nullptr can also mean that the winner is not in
  // the career's world.
  return uuid == -1 ? nullptr : teamWithUUID(uuid);
}

Team* FixtureEntry::getLoserTeam() const {
  const int uuid = getLoserTeamUUID();
  return uuid == -1 ? nullptr : teamWithUUID(uuid);
}

// A 2-2 draw gives 0, not 2; the real score of a draw comes from getHomeGoals and getAwayGoals.
int FixtureEntry::getWinnerScore() const {
  if (homeTeamGoals_ == awayTeamGoals_) return 0;
  return homeTeamGoals_ > awayTeamGoals_ ? homeTeamGoals_ : awayTeamGoals_;
}

int FixtureEntry::getLoserScore() const {
  if (homeTeamGoals_ == awayTeamGoals_) return 0;
  return homeTeamGoals_ > awayTeamGoals_ ? awayTeamGoals_ : homeTeamGoals_;
}

std::string FixtureEntry::getWinnerScoreStr() const {
  std::string text;
  appendInt(text, getWinnerScore());
  return text;
}

std::string FixtureEntry::getLoserScoreStr() const {
  std::string text;
  appendInt(text, getLoserScore());
  return text;
}

// An unplayed fixture compares -1 with -1 and gives 1, so callers check isPlayed before counting a
// draw.
int FixtureEntry::getResultForTeamUUID(int uuid) const {
  int own;
  int other;
  if (uuid == homeTeamUUID_) {
    own = homeTeamGoals_;
    other = awayTeamGoals_;
  } else if (uuid == awayTeamUUID_) {
    own = awayTeamGoals_;
    other = homeTeamGoals_;
  } else {
    return 1;
  }
  if (own > other) return 0;
  return own < other ? 2 : 1;
}

bool FixtureEntry::involvesTeam(const Team& club) const { return involvesTeamUUID(club.uuid()); }

bool FixtureEntry::involvesUserTeam() const { return involvesTeamUUID(CareerLink::current().userTeamUuid()); }

int FixtureEntry::getGoalsForTeam(const Team& club) const { return getGoalsForTeamUUID(club.uuid()); }

int FixtureEntry::getGoalsForTeamUUID(int uuid) const {
  if (uuid == homeTeamUUID_) return homeTeamGoals_;
  if (uuid == awayTeamUUID_) return awayTeamGoals_;
  return 0;
}

// Only the home club is asked, and its league is read at the time of the call, so the title of an
// old fixture follows the club when it changes league.
std::optional<std::string> FixtureEntry::getFixtureTitle() const {
  if (fixtureType_ != kLeagueFixture) return std::nullopt;
  const Team* home = getHomeTeam();
  if (!home || !home->league()) return std::nullopt;
  return home->league()->name();
}

Team* FixtureEntry::getUserTeam() const {
  const int user = CareerLink::current().userTeamUuid();
  return involvesTeamUUID(user) ? teamWithUUID(user) : nullptr;
}

Team* FixtureEntry::getUserOpponent() const {
  const int user = CareerLink::current().userTeamUuid();
  if (user == homeTeamUUID_) return getAwayTeam();
  if (user == awayTeamUUID_) return getHomeTeam();
  return nullptr;
}

std::string FixtureEntry::toClassString() const {
  std::string text;
  appendInt(text, fixtureType_);
  text += '|';
  appendInt(text, homeTeamUUID_);
  text += '|';
  appendInt(text, awayTeamUUID_);
  text += '|';
  appendGoals(text, homeTeamGoals_);
  text += '|';
  appendGoals(text, awayTeamGoals_);
  text += '|';
  appendInt(text, weekNo_);
  return text;
}

// Splits at each bar and checks the field count before storing anything, so a false return leaves
// the fixture unchanged. Fields beyond the sixth are counted but ignored.
bool FixtureEntry::fromClassString(std::string_view text) {
  std::string_view fields[6];
  std::size_t count = 0;
  std::size_t from = 0;
  for (;;) {
    const std::size_t bar = text.find('|', from);
    // The last field has no closing bar and runs to the end of the text. In "0|3|17|||5" the
    // fourth and fifth fields are empty and the sixth is "5".
    if (count < 6) fields[count] = text.substr(from, bar == std::string_view::npos ? bar : bar - from);
    ++count;
    if (bar == std::string_view::npos) break;
    from = bar + 1;
  }
  if (count < 6) return false;
  fixtureType_ = static_cast<std::uint64_t>(Helper::textToLongLong(fields[0]));
  homeTeamUUID_ = Helper::textToInt(fields[1]);
  awayTeamUUID_ = Helper::textToInt(fields[2]);
  // An empty field reads as 0, the counterpart of appendGoals.
  homeTeamGoals_ = Helper::textToInt(fields[3]);
  awayTeamGoals_ = Helper::textToInt(fields[4]);
  weekNo_ = Helper::textToInt(fields[5]);
  return true;
}

void FixtureEntry::debug() const {
  const char* home = nameOf(getHomeTeam());
  const char* away = nameOf(getAwayTeam());
  if (isPlayed()) {
    platform::Console::linef("%-20s %d - %d %20s", home, homeTeamGoals_, awayTeamGoals_, away);
  } else {
    platform::Console::linef("%-20s vs %20s", home, away);
  }
}

// ---- Lists of fixtures ----

FixtureList FixtureEntry::getFixtures(const FixtureList& fixtures, int weekNo, bool ignorePlayed) {
  FixtureList found;
  for (const FixturePtr& fixture : fixtures) {
    if (fixture->getWeekNo() != weekNo) continue;
    if (ignorePlayed && fixture->isPlayed()) continue;
    found.push_back(fixture);
  }
  return found;
}

FixtureList FixtureEntry::getFixtures(const FixtureList& fixtures, const Team* club) {
  FixtureList found;
  if (!club) return found;
  for (const FixturePtr& fixture : fixtures)
    if (fixture->involvesTeam(*club)) found.push_back(fixture);
  return found;
}

FixturePtr FixtureEntry::getFixture(const FixtureList& fixtures, const Team* club) {
  if (!club) return nullptr;
  for (const FixturePtr& fixture : fixtures)
    if (fixture->involvesTeam(*club)) return fixture;
  return nullptr;
}

// One club in the league is enough. Both clubs are looked up for each fixture, and a null league
// matches clubs that are in none.
FixtureList FixtureEntry::getFixtures(const FixtureList& fixtures, const AbstractLeague* league) {
  FixtureList found;
  for (const FixturePtr& fixture : fixtures) {
    const Team* home = fixture->getHomeTeam();
    const Team* away = fixture->getAwayTeam();
    if ((home && home->league() == league) || (away && away->league() == league)) found.push_back(fixture);
  }
  return found;
}

// Away club, score and type are not compared.
bool FixtureEntry::isSame(const FixtureEntry& a, const FixtureEntry& b) {
  return a.weekNo_ == b.weekNo_ && a.homeTeamUUID_ == b.homeTeamUUID_;
}

std::string FixtureEntry::fixturesToSave(const FixtureList& fixtures) {
  std::string text;
  // A size estimate to limit regrowth: "0|3|17|||5" with its separator takes 12 characters, and
  // longer entries still fit by growing.
  text.reserve(fixtures.size() * 20);
  for (const FixturePtr& fixture : fixtures) {
    text += fixture->toClassString();
    // The separator cannot occur inside an entry, which holds only digits, minus signs and bars.
    text += kListSeparator;
  }
  return text;
}

std::optional<FixtureList> FixtureEntry::fixturesFromSave(std::string_view text) {
  // Every fixture is followed by the separator, so the piece after the last
  // one is the empty rest and is not a fixture.
  std::vector<std::string_view> pieces;
  // The pieces are views into the caller's text and are used only during this call. Text without a
  // separator yields an empty list, not a failure.
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(kListSeparator, from);
    if (at == std::string_view::npos) break;
    pieces.push_back(text.substr(from, at - from));
    from = at + kListSeparator.size();
  }
  FixtureList fixtures;
  fixtures.reserve(pieces.size());
  for (const std::string_view piece : pieces) {
    auto fixture = std::make_shared<FixtureEntry>();
    // One unreadable piece rejects the whole list, so a season is never loaded with gaps.
    if (!fixture->fromClassString(piece)) return std::nullopt;
    fixtures.push_back(std::move(fixture));
  }
  return fixtures;
}

void FixtureEntry::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeString(archiveClassName(), toClassString());
}

// Reads the key that encodeWithCoder wrote. A missing key and a malformed string are reported
// alike.
void FixtureEntry::initWithCoder(const platform::KeyedUnarchiver& coder) {
  const auto text = coder.decodeString(archiveClassName());
  if (!text || !fromClassString(*text)) coder.fail("FixtureEntry holds no readable class string");
}

}  // namespace kelvray
