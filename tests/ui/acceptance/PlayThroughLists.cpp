// What the play-through reads off the lists and money tables it is shown,
// each compared with the career it was drawn from: the numbers a player
// reads must be the career's, worked out here from the fixtures and the
// ledger rather than taken from the screens' own rules.

#include <QLabel>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "acceptance/PaintedText.h"
#include "acceptance/PlayThrough.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "model/world/FixtureEntry.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "model/world/GameData.h"
#include "model/world/SuperLeague.h"
#include "model/world/Team.h"
#include "ui/framework/controls/CountingLabel.h"
#include "ui/framework/controls/SummaryWidgets.h"
#include "ui/screens/leagues/FixturesViewController.h"
#include "ui/screens/leagues/GoalScorersViewController.h"
#include "ui/screens/leagues/PaintedList.h"
#include "ui/screens/leagues/SuperLeagueViewController.h"
#include "ui/screens/market/MarketTable.h"
#include "ui/screens/market/PlayerSearchViewController.h"
#include "ui/screens/office/FinanceViewController.h"
#include "ui/screens/squad/SquadList.h"
#include "ui/screens/squad/SquadViewController.h"
#include "ui/screens/summaries/MatchSummaryViewController.h"

namespace kelvray::testing {

namespace {

using namespace ui;
namespace f = finance_type;

GameFactory& career() { return GameFactory::sharedInstance(); }

// Trimmed so that padding around a painted or labelled text never counts as a difference from the
// career's own.
std::string str(const QString& text) { return text.trimmed().toStdString(); }

// Finds the label by object name anywhere below `row`. A null row or a label that is not there
// gives an empty string, so the caller's comparison reports it as a differing text. For an
// ElidedLabel the full text is taken, since the checks compare whole strings.
std::string labelText(const QWidget* row, const char* name) {
  const auto* label = row ? row->findChild<const QLabel*>(QString::fromLatin1(name)) : nullptr;
  if (!label) return {};
  if (const auto* elided = qobject_cast<const ElidedLabel*>(label)) return str(elided->fullText());
  return str(label->text());
}

// Text that PaintedRows::number rejects counts as 0, an empty label's too, so it shows up as a
// mismatch wherever the career's figure is anything else.
long long numberOf(const QString& text) {
  long long value = 0;
  return PaintedRows::number(text, value) ? value : 0;
}

// A name as painted: whole, or cut short with an ellipsis.
bool reads(const std::string& painted, const std::string& name) {
  if (painted == name) return true;
  // Sizes are in bytes: the ellipsis character and the three dots both take three in UTF-8.
  // "North..." loses its last three bytes, and "North" must then begin the name, as it does for
  // "Northfield". The strict size test keeps a lone ellipsis from matching every name.
  for (const std::string cut : {"\u2026", "..."})
    if (painted.size() > cut.size() && painted.ends_with(cut) &&
        name.starts_with(painted.substr(0, painted.size() - cut.size())))
      return true;
  return false;
}

// "2 - 1" as its two numbers; false for a fixture still to play.
bool scoreOf(const std::string& text, int& home, int& away) {
  // Anchored at both ends, so only a bare score matches. On no match `home` and `away` are left as
  // they were, which is why the callers start them at -1.
  static const QRegularExpression score(QStringLiteral("^(\\d+)\\s*-\\s*(\\d+)$"));
  const auto match = score.match(QString::fromStdString(text));
  if (!match.hasMatch()) return false;
  home = match.captured(1).toInt();
  away = match.captured(2).toInt();
  return true;
}

// A club's season so far, counted from the league's played fixtures.
struct Record {
  int played = 0, won = 0, drawn = 0, lost = 0, goalsFor = 0, goalsAgainst = 0;
  // Three for a win and one for a draw: five won and two drawn make 17.
  int points() const { return 3 * won + drawn; }
  int difference() const { return goalsFor - goalsAgainst; }
};

// Works out the table independently of the league's own standings: only the fixtures' goals and
// their played flag go in, so a screen and a model that agree on a wrong table are still caught.
std::map<int, Record> recordsOf(const SuperLeague& league) {
  std::map<int, Record> records;
  // Indexing alone creates a zeroed record. A club that has not played yet must be here too,
  // because the table gives it a row and expectLeagueTableShown compares the row count with this
  // map's size.
  for (int uuid : league.teamUUIDs()) records[uuid];
  for (const FixturePtr& fixture : league.getAllFixtures()) {
    if (!fixture->isPlayed()) continue;
    const int home = fixture->getHomeGoals(), away = fixture->getAwayGoals();
    // Each played fixture is counted twice, once from either side with the goals swapped. A 2 - 1
    // gives the home club 2 scored, 1 conceded and a win, and the away club 1 scored, 2 conceded
    // and a loss.
    for (const auto& [uuid, scored, conceded] :
         {std::tuple{fixture->getHomeTeamUUID(), home, away}, std::tuple{fixture->getAwayTeamUUID(), away, home}}) {
      Record& record = records[uuid];
      ++record.played;
      record.goalsFor += scored;
      record.goalsAgainst += conceded;
      if (scored > conceded)
        ++record.won;
      else if (scored == conceded)
        ++record.drawn;
      else
        ++record.lost;
    }
  }
  return records;
}

// Null when the text is no club's name. expectLeagueTableShown leans on that to step over the
// texts painted before the name, such as the place.
const Team* clubNamed(const std::vector<Team*>& clubs, const std::string& painted) {
  for (const Team* club : clubs)
    if (reads(painted, club->name())) return club;
  return nullptr;
}

// The kind of money each line of the summaries' money tables stands for.
const std::map<std::string, FinanceType>& lineKinds() {
  // Keyed by the line's text key, not its translated text, so it holds in each language a tour
  // uses. Several keys share one kind, since the ledger books all bonuses together. A new line on
  // a summary needs an entry here, or readMoneyLines reports it as of no known kind.
  static const std::map<std::string, FinanceType> kinds = {{"MatchSum_AttHome", f::kHomeGate},
                                                           {"MatchSum_AttAway", f::kAwayGate},
                                                           {"MatchSum_WinBonus", f::kBonuses},
                                                           {"MatchSum_DrawBonus", f::kBonuses},
                                                           {"MatchSum_LossBonus", f::kBonuses},
                                                           {"MatchSum_GoalBonus", f::kBonuses},
                                                           {"MatchSum_ConcededBonus", f::kBonuses},
                                                           {"MatchSum_MOTMBonus", f::kBonuses},
                                                           {"MatchSum_ExecBox", f::kExecutiveBoxes},
                                                           {"MatchSum_Shop", f::kClubShop},
                                                           {"MatchSum_Bar", f::kClubBar},
                                                           {"Season_Merit", f::kLeagueMerit},
                                                           {"Season_MeritBonus", f::kLeagueMerit},
                                                           {"Season_Promote", f::kBonuses},
                                                           {"Season_Relegate", f::kBonuses},
                                                           {"Season_TopHalf", f::kBonuses},
                                                           {"Season_BottomHalf", f::kBonuses}};
  return kinds;
}

}  // namespace

const std::vector<FinanceType>& PlayThrough::matchDayKinds() {
  // The kinds that the MatchSum_ keys of lineKinds() lead to. Keep the two in step: expectBooked
  // compares only the kinds it is given, so one left out here goes unchecked.
  static const std::vector<FinanceType> kinds = {f::kHomeGate,       f::kAwayGate, f::kBonuses,
                                                 f::kExecutiveBoxes, f::kClubShop, f::kClubBar};
  return kinds;
}

const std::vector<FinanceType>& PlayThrough::seasonEndKinds() {
  // kBonuses is among the match day's kinds as well. The ledger copy handed to bookedSince must
  // therefore be taken after the last match is booked, or that match's bonuses would be counted
  // with the season's.
  static const std::vector<FinanceType> kinds = {f::kLeagueMerit, f::kBonuses};
  return kinds;
}

std::map<FinanceType, std::int64_t> PlayThrough::bookedSince(const UserFinance::Ledger& before) {
  // The ledger now, less the earlier copy, kind by kind: 800 now and 500 before give 300. A kind
  // with no movement stays in the map at 0, and one found only in `before` comes out negated.
  std::map<FinanceType, std::int64_t> booked;
  for (const auto& [type, entry] : career().userFinance().moneyAllTime()) booked[type] += entry.amount();
  for (const auto& [type, entry] : before) booked[type] -= entry.amount();
  return booked;
}

std::map<FinanceType, std::int64_t> PlayThrough::readMoneyLines(const QWidget& summary, const std::string& step) {
  std::map<FinanceType, std::int64_t> shown;
  const auto* table = summary.findChild<const MoneyTable*>(QStringLiteral("tblMoney"));
  // The empty map returned here reads as 0 for every kind, so a later expectBooked also reports
  // whatever the ledger did book.
  if (!table || table->lines().empty()) {
    fault("no money table on the " + step, step);
    return shown;
  }
  const std::vector<MoneyLine>& lines = table->lines();
  // The reveal must be over by the time the summary can be pressed. The check comes before the
  // clock is run on below, as running it could finish the reveal and hide a late one.
  if (table->revealedCount() != static_cast<int>(lines.size()))
    fault("the " + step + " takes presses before its money lines are all shown", step);
  // The amounts count up from 0: read once they have stopped.
  runUntil(
      [&] {
        // The labels are looked up afresh at each step, so one created meanwhile is waited for as
        // well. A summary with no counting label satisfies the test at once. The wait ends at its
        // limit of 5 even if some label is still counting, and the amounts are then read as they
        // stand.
        const auto counting = summary.findChildren<const CountingLabel*>();
        return std::none_of(counting.begin(), counting.end(),
                            [](const CountingLabel* label) { return label->isCounting(); });
      },
      0.1, 5);
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Each row's labels carry the line's index in their names: lblMoneyText0 and lblMoneyAmount0
    // for the first line, and so on.
    const QWidget* row = table->rowAt(static_cast<int>(i));
    const std::string n = std::to_string(i);
    const std::string text = labelText(row, ("lblMoneyText" + n).c_str());
    const long long amount = numberOf(QString::fromStdString(labelText(row, ("lblMoneyAmount" + n).c_str())));
    if (text != lines[i].text())
      fault("a money line of the " + step + " reads \"" + text + "\", not \"" + lines[i].text() + "\"", step);
    // The last line is the total and must equal the sum of those before it: 300 and 50 need a
    // total of 350. The loop ends here, before the kind lookup, so the total's key needs no entry
    // in lineKinds().
    if (i + 1 == lines.size()) {
      if (amount != sum)
        fault("the " + step + "'s total reads " + std::to_string(amount) + ", its lines add to " + std::to_string(sum),
              step);
      break;
    }
    const auto kind = lineKinds().find(lines[i].key);
    if (kind == lineKinds().end()) {
      fault("a money line of the " + step + " of no known kind: " + lines[i].key, step);
      // A line of unknown kind is left out of the sum too, so an amount on it makes the total
      // differ as well.
      continue;
    }
    // Added rather than assigned, since a win bonus and a goal bonus on one summary both belong to
    // kBonuses.
    shown[kind->second] += amount;
    sum += amount;
  }
  return shown;
}

void PlayThrough::expectBooked(const std::map<FinanceType, std::int64_t>& shown,
                               const std::map<FinanceType, std::int64_t>& booked, const std::vector<FinanceType>& kinds,
                               const std::string& step) {
  // A kind missing from either map counts as 0. Money booked without a line to show it is
  // therefore a fault, and so is a line whose money never reached the ledger.
  for (FinanceType type : kinds) {
    const auto line = shown.find(type);
    const auto at = booked.find(type);
    const std::int64_t expected = line == shown.end() ? 0 : line->second;
    const std::int64_t ledger = at == booked.end() ? 0 : at->second;
    if (expected != ledger)
      fault(step + " shows " + std::to_string(expected) + " of " +
                UserFinance::getEntryDisplayName(type).value_or("?") + ", the ledger booked " + std::to_string(ledger),
            step);
  }
}

void PlayThrough::expectFinanceShown(const FinanceViewController& screen, bool seasonOnly, const std::string& step) {
  const char* title = seasonOnly ? "Finance_TitleSeason" : "Finance_TitleAllTime";
  if (labelText(&screen, "lblTitle") != LanguageHelper::get(title))
    fault(step + ": the title reads \"" + labelText(&screen, "lblTitle") + "\", not " + title, step);
  const UserFinance& money = career().userFinance();
  const UserFinance::Ledger& ledger = seasonOnly ? money.moneySeason() : money.moneyAllTime();
  // Rows carry a name and no type, so both sides are keyed by the displayed name.
  std::map<std::string, std::int64_t> expected;
  for (const auto& [type, entry] : ledger)
    expected[UserFinance::getEntryDisplayName(type).value_or("?")] = entry.amount();
  std::map<std::string, std::int64_t> shown;
  const auto* list = screen.findChild<const RowList*>(QStringLiteral("tblFinanceEntries"));
  // fault() returns nothing, so this form reports and leaves the check in one statement. It is
  // used where the rest could not be read sensibly; a plain fault() lets the check go on.
  if (!list) return fault(step + ": no list of accounts", step);
  for (int i = 0; i < list->rowCount(); ++i) {
    const QWidget* row = list->rowAt(i);
    // A row shows its amount in one of two columns, and the out column is read when the in column
    // is empty. The comparison keeps the sign, so the text must parse to exactly what the entry's
    // amount() gives.
    const std::string in = labelText(row, "lblEntryIn"), out = labelText(row, "lblEntryOut");
    shown[labelText(row, "lblEntryName")] = numberOf(QString::fromStdString(in.empty() ? out : in));
  }
  // Whole maps are compared, so a row the ledger does not know is a fault too. The message lists
  // only ledger entries that are absent or wrong; with nothing but an extra row its list is empty.
  if (shown != expected) {
    std::string diff;
    for (const auto& [name, amount] : expected)
      if (!shown.count(name) || shown[name] != amount)
        diff += " " + name + "=" + std::to_string(amount) + " shown " +
                (shown.count(name) ? std::to_string(shown[name]) : std::string("nothing")) + ";";
    fault(step + ": the accounts differ from the " + (seasonOnly ? "season's" : "career's") + " ledger:" + diff, step);
  }
}

void PlayThrough::expectLeagueTableShown(const SuperLeagueViewController& screen, const std::string& step) {
  const SuperLeague* league = screen.displayedLeague();
  if (!league) return fault(step + ": the table shows no league", step);
  // In the money view the last eight texts of a row would not be the counts compared below.
  if (screen.showFinances()) return fault(step + ": the table shows the clubs' money, not their games", step);
  const std::map<int, Record> records = recordsOf(*league);
  if (records.empty()) return fault(step + ": " + league->name() + " has no clubs to rank", step);
  const std::vector<Team*> clubs = league->getTeams();
  const auto painted = PaintedRows::of(*screen.table());
  if (painted.size() != records.size())
    return fault(step + ": " + std::to_string(painted.size()) + " rows for " + std::to_string(records.size()) +
                     " clubs in " + league->name(),
                 step);
  // Played, won, drawn, lost, for, against, difference, points: the last
  // eight texts of a row; its place and name come first.
  constexpr std::size_t kCounts = 8;
  static constexpr const char* kCountNames[kCounts] = {"played", "won",     "drawn",      "lost",
                                                       "for",    "against", "difference", "points"};
  const Record* above = nullptr;
  for (std::size_t i = 0; i < painted.size(); ++i) {
    const auto& row = painted[i];
    const std::string where =
        step + ", " + league->name() + " row " + std::to_string(i + 1) + " [" + PaintedRows::joined(row) + "]";
    // Eight counts, a place and a name at the least. This also keeps the unsigned `row.size() -
    // kCounts` below from wrapping round.
    if (row.size() < kCounts + 2) return fault(where + ": not a table row", step);
    std::size_t nameAt = 0;
    const Team* club = nullptr;
    // Leaves `nameAt` one past the name, as the loop steps on once more after the match. With the
    // name as the second text it ends at 2.
    for (; nameAt < row.size() - kCounts && !club; ++nameAt) club = clubNamed(clubs, str(row[nameAt].text));
    if (!club) return fault(where + ": names no club of the league", step);
    QString place;
    // The place may be painted in several pieces, so everything before the name is joined: "1" and
    // "2" read as 12. The bound `t + 1 < nameAt` stops just short of the name.
    for (std::size_t t = 0; t + 1 < nameAt; ++t) place += row[t].text;
    if (numberOf(place) != static_cast<long long>(i + 1))
      fault(where + ": the place is not " + std::to_string(i + 1), step);
    // at() throws for a uuid without a record, so getTeams() and teamUUIDs() must tell of the same
    // clubs.
    const Record& record = records.at(club->uuid());
    const int counts[kCounts] = {record.played,   record.won,          record.drawn,        record.lost,
                                 record.goalsFor, record.goalsAgainst, record.difference(), record.points()};
    // Counted from the row's end, so the number of texts before the counts does not matter. In a
    // row of ten, played is at index 2 and points at index 9.
    for (std::size_t c = 0; c < kCounts; ++c)
      if (numberOf(row[row.size() - kCounts + c].text) != counts[c])
        return fault(where + ": " + kCountNames[c] + " of " + club->name() + " is " + std::to_string(counts[c]) +
                         " by its fixtures",
                     step);
    // Points first, then goal difference, then goals scored.
    if (above && std::make_tuple(above->points(), above->difference(), above->goalsFor) <
                     std::make_tuple(record.points(), record.difference(), record.goalsFor))
      return fault(where + ": ranked below a club it is ahead of", step);
    // Points into `records`, which does not change during the loop. Clubs level on points,
    // difference and goals scored may stand in either order, as the comparison above is strict.
    above = &record;
  }
}

void PlayThrough::expectFixturesShown(const FixturesViewController& screen, const SuperLeague& league, const Team* club,
                                      const std::string& step) {
  // Keyed by home club first, so the two meetings of the same pair remain separate fixtures.
  std::map<std::pair<std::string, std::string>, const FixtureEntry*> byNames;
  std::size_t expected = 0;
  for (const FixturePtr& fixture : league.getAllFixtures()) {
    const Team* home = fixture->getHomeTeam();
    const Team* away = fixture->getAwayTeam();
    // A fixture without both clubs is left out of the lookup and the count alike, so it is not
    // expected on the screen.
    if (!home || !away || (club && !fixture->involvesTeam(*club))) continue;
    byNames[{home->name(), away->name()}] = fixture.get();
    ++expected;
  }
  if (expected == 0) return fault(step + ": " + league.name() + " has no fixtures to list", step);
  std::size_t shown = 0;
  for (auto row : PaintedRows::of(*screen.table())) {
    // A matchday's heading stands above the first of its fixtures, in the
    // same row: the fixture is the lowest line, its two clubs and the
    // score or "v" between them.
    double lowest = 0;
    for (const PaintedText& text : row) lowest = std::max(lowest, text.at.y());
    // y grows downwards, so the lowest line has the largest value, and texts up to 12 above it
    // still belong to it. With the fixture at 40, a heading at 10 goes and a score at 38 stays.
    std::erase_if(row, [&](const PaintedText& text) { return text.at.y() < lowest - 12; });
    if (row.size() < 3) continue;
    ++shown;
    const std::string home = str(row.front().text), score = str(row[1].text), away = str(row.back().text);
    const FixtureEntry* fixture = nullptr;
    for (const auto& [names, candidate] : byNames)
      if (reads(home, names.first) && reads(away, names.second)) fixture = candidate;
    const std::string where = step + " [" + PaintedRows::joined(row) + "]";
    if (!fixture) return fault(where + ": no such fixture in " + league.name(), step);
    // An unplayed fixture's "v" makes scoreOf false, which must agree with isPlayed(); the goals
    // are compared only when a score was read.
    int homeGoals = -1, awayGoals = -1;
    const bool played = scoreOf(score, homeGoals, awayGoals);
    if (played != fixture->isPlayed() ||
        (played && (homeGoals != fixture->getHomeGoals() || awayGoals != fixture->getAwayGoals())))
      return fault(where + ": the fixture stands at " + std::to_string(fixture->getHomeGoals()) + " - " +
                       std::to_string(fixture->getAwayGoals()),
                   step);
  }
  if (shown != expected)
    fault(step + ": " + std::to_string(shown) + " fixtures listed of " + std::to_string(expected), step);
}

void PlayThrough::expectScorersShown(const GoalScorersViewController& screen, const std::string& step) {
  std::vector<Team*> clubs;
  // A selected club takes precedence; the whole league is searched only when no club is selected.
  if (Team* club = screen.selectedTeam())
    clubs.push_back(club);
  else if (SuperLeague* league = screen.selectedLeague())
    clubs = league->getTeams();
  if (clubs.empty()) return fault(step + ": the scorers are of no club or league", step);
  const bool goals = screen.displayMode() == ScorerRules::kGoals;
  // Picks the count that decides who is listed and in what order. Both columns are still checked
  // on every row, whichever mode is shown.
  const auto countOf = [goals](const FootyPlayer& player) {
    return goals ? player.statGoalsSuperLeague() : player.statAssistsSuperLeague();
  };
  std::size_t expected = 0;
  // Adds one for each player with at least one goal or assist in this mode; a player with none
  // must not be listed.
  for (const Team* club : clubs)
    for (const FootyPlayer* player : club->getPlayers()) expected += countOf(*player) > 0;
  const auto painted = PaintedRows::of(*screen.table());
  if (painted.size() != expected)
    fault(step + ": " + std::to_string(painted.size()) + " players listed, " + std::to_string(expected) + " have " +
              (goals ? "goals" : "assists"),
          step);
  // -1 means no row has been read yet, so the first row has nothing to be ranked against.
  int above = -1;
  for (const auto& row : painted) {
    const std::string where = step + " [" + PaintedRows::joined(row) + "]";
    // ... name, club, assists, goals.
    if (row.size() < 4) return fault(where + ": not a scorer's row", step);
    // Read from the end, where the columns are fixed: goals last, assists before them, then the
    // club. The name may be any of the texts before the club, so all of those are tried.
    const std::string clubName = str(row[row.size() - 3].text);
    const FootyPlayer* found = nullptr;
    for (const Team* club : clubs)
      if (reads(clubName, club->name()))
        for (const FootyPlayer* player : club->getPlayers())
          for (std::size_t t = 0; t + 3 < row.size() && !found; ++t)
            if (reads(str(row[t].text), player->getName())) found = player;
    if (!found) return fault(where + ": no such player at " + clubName, step);
    if (numberOf(row[row.size() - 2].text) != found->statAssistsSuperLeague() ||
        numberOf(row.back().text) != found->statGoalsSuperLeague())
      return fault(where + ": " + found->getName() + " has " + std::to_string(found->statAssistsSuperLeague()) +
                       " assists and " + std::to_string(found->statGoalsSuperLeague()) + " goals",
                   step);
    // Only a higher count below a lower one is a fault; players level on the count may come in any
    // order.
    if (above >= 0 && countOf(*found) > above) return fault(where + ": ranked below fewer", step);
    above = countOf(*found);
  }
}

void PlayThrough::expectResultsShown(const MatchSummaryViewController& screen, const std::string& step) {
  const SuperLeague* league = screen.displayedLeague();
  const auto* list = screen.findChild<const RowList*>(QStringLiteral("tblScores"));
  if (!league) return fault(step + ": the results are of no league", step);
  if (!list) return fault(step + ": no list of results", step);
  std::vector<const FixtureEntry*> week;
  int weekNo = -1;
  for (int i = 0; i < list->rowCount(); ++i) {
    const QWidget* row = list->rowAt(i);
    // Other rows of the list are passed over; only those named as fixture rows hold a result.
    if (!row || !row->objectName().startsWith(QStringLiteral("fixtureRow"))) continue;
    const std::string home = labelText(row, "lblHomeName"), away = labelText(row, "lblAwayName");
    const std::string score = labelText(row, "lblScore");
    const std::string where = step + " [" + home + " " + score + " " + away + "]";
    const FixtureEntry* fixture = nullptr;
    for (const FixturePtr& candidate : league->getAllFixtures())
      if (candidate->getHomeTeam() && candidate->getAwayTeam() && reads(home, candidate->getHomeTeam()->name()) &&
          reads(away, candidate->getAwayTeam()->name()))
        fixture = candidate.get();
    if (!fixture) return fault(where + ": no such fixture in " + league->name(), step);
    int homeGoals = -1, awayGoals = -1;
    // Here a text that is no score is a fault in itself, unlike in expectFixturesShown, where a
    // fixture may still be to play.
    if (!scoreOf(score, homeGoals, awayGoals) || homeGoals != fixture->getHomeGoals() ||
        awayGoals != fixture->getAwayGoals())
      return fault(where + ": it ended " + std::to_string(fixture->getHomeGoals()) + " - " +
                       std::to_string(fixture->getAwayGoals()),
                   step);
    // The first result sets the week, and the others must be of the same one.
    if (weekNo < 0) weekNo = fixture->getWeekNo();
    if (fixture->getWeekNo() != weekNo) return fault(where + ": of another week", step);
    week.push_back(fixture);
  }
  // The club has just played: its league's week has results to show.
  if (week.empty()) return fault(step + ": no result listed for " + league->name(), step);
  // Counts every fixture of that week, so a result missing from the list is noticed. The two
  // iterators come from separate calls, so getAllFixtures() must go on returning a reference to
  // one container.
  const auto played = std::count_if(league->getAllFixtures().begin(), league->getAllFixtures().end(),
                                    [&](const FixturePtr& fixture) { return fixture->getWeekNo() == weekNo; });
  if (static_cast<long>(week.size()) != played)
    fault(step + ": " + std::to_string(week.size()) + " results of " + std::to_string(played) + " in " + league->name(),
          step);
}

void PlayThrough::expectMarketShown(const PlayerSearchViewController& screen, const std::string& step) {
  const MarketTable& table = *screen.table();
  const std::vector<PersonRef> people = table.people();
  // The top of the list is what a player reads; the whole of it is the
  // world's every person.
  const auto painted = PaintedRows::of(table, 40);
  // Painted rows and people are paired by index below, so there must never be more rows than
  // people.
  if (painted.empty() || painted.size() > people.size())
    return fault(step + ": " + std::to_string(painted.size()) + " rows painted for " + std::to_string(people.size()) +
                     " people listed",
                 step);
  for (std::size_t i = 0; i < painted.size(); ++i) {
    const FootyPerson* person = people[i].resolve(career().gameData());
    if (!person) return fault(step + ": row " + std::to_string(i + 1) + " is no one of the world", step);
    const std::string row = PaintedRows::joined(painted[i]);
    // Formatted by the same helper in both checks of a valuation, so the row must hold the amount
    // in exactly this short form.
    const std::string price = Helper::moneyToShorthand(person->getValuation());
    const bool named = std::any_of(painted[i].begin(), painted[i].end(),
                                   [&](const PaintedText& text) { return reads(str(text.text), person->getName()); });
    if (!named || row.find(price) == std::string::npos)
      return fault(step + " [" + row + "]: " + person->getName() + " is valued at " + price, step);
  }
}

void PlayThrough::expectSquadShown(const SquadViewController& screen, const std::string& step) {
  // Needs a career in progress: the user's club is used without a test for null.
  const Team& club = *career().userPlayer().getTeam();
  // A multiset, since two people at a club may share a name and each needs a row of their own.
  std::multiset<std::string> expected;
  for (const FootyPlayer* player : club.getPlayers()) expected.insert(player->getName());
  if (const FootyManager* manager = club.getManager()) expected.insert(manager->getName());
  std::multiset<std::string> named;
  for (const auto& row : PaintedRows::of(*screen.table())) {
    const std::string text = PaintedRows::joined(row);
    const FootyPerson* person = nullptr;
    for (const FootyPlayer* player : club.getPlayers())
      for (const PaintedText& painted : row)
        if (reads(str(painted.text), player->getName())) person = player;
    if (!person) {
      // No player matched, so this is the manager's row or one that names nobody, such as a
      // heading. The manager counts towards the names listed, but his row's valuation is not
      // checked.
      if (const FootyManager* manager = club.getManager())
        for (const PaintedText& painted : row)
          if (reads(str(painted.text), manager->getName())) named.insert(manager->getName());
      continue;
    }
    named.insert(person->getName());
    if (text.find(Helper::moneyToShorthand(person->getValuation())) == std::string::npos)
      return fault(step + " [" + text + "]: " + person->getName() + " is valued at " +
                       Helper::moneyToShorthand(person->getValuation()),
                   step);
  }
  if (named != expected) {
    std::string missing;
    // Names absent altogether. When one of two namesakes is missing the list stays empty, and only
    // the two totals in the message tell of it.
    for (const std::string& name : expected)
      if (!named.count(name)) missing += " " + name + ";";
    fault(step + ": the squad lists " + std::to_string(named.size()) + " of the club's " +
              std::to_string(expected.size()) + " people; not:" + missing,
          step);
  }
}

}  // namespace kelvray::testing
