#include "rules/office/StatsRules.h"

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/SortHelper.h"
#include "model/career/StatType.h"
#include "model/career/UserStats.h"
#include "platform/Console.h"
#include "rules/common/Palette.h"

namespace kelvray {

namespace {

using Row = StatsRules::Row;
using Kind = StatsRules::Kind;

std::uint32_t stripe(std::size_t index) { return index % 2 == 1 ? palette::kRowOdd : palette::kRowEven; }

Row header(const char* titleKey) {
  return {Kind::Header, StatsRules::kHeaderHeight, {LanguageHelper::get(titleKey)}, 0, 0};
}

void addSeasonHistory(const UserStats& stats, std::vector<Row>& rows) {
  const auto& history = stats.seasonHistory();
  if (history.empty()) return;
  Row titles{Kind::SeasonHistoryHeader, StatsRules::kHeaderHeight, {}, 0, 0};
  for (const char* key : {"Stats_SeasonNo", "Stats_League", "Stats_Pos", "Stats_Apps", "Stats_Assists", "Stats_Goals"})
    titles.texts.push_back(LanguageHelper::get(key));
  rows.push_back(std::move(titles));
  int seasonNo = 0;
  for (const auto& season : history) {
    rows.push_back({Kind::SeasonHistory,
                    StatsRules::kSeasonRowHeight,
                    {std::to_string(++seasonNo), platform::format("%s %d", StatsRules::kLeagueName, season->leagueNo()),
                     Helper::suffix(season->pos() + 1), season->apps(), season->assists(), season->goals()},
                    0,
                    stripe(rows.size())});
  }
}

void addGroup(const UserStats& stats, std::int32_t group, const char* titleKey, std::vector<Row>& rows) {
  rows.push_back(header(titleKey));
  const UserStats::Entries* entries = stats.getGroup(group);
  if (!entries) return;
  std::vector<const StatEntry*> listed;
  for (const auto& entry : *entries) listed.push_back(entry.get());
  listed = SortHelper::sortStatByDisplayName(std::move(listed), [](StatType type) {
    return UserStats::getStatEntryDisplayName(type).value_or("");
  });
  for (const StatEntry* entry : listed) {
    rows.push_back({Kind::Stat,
                    StatsRules::kRowHeight,
                    {UserStats::getStatEntryDisplayName(entry->statType()).value_or(""), entry->toValueString()},
                    entry->isNegative() ? Helper::getColourForMoneyVal(-1) : palette::kText,
                    stripe(rows.size())});
  }
}

}  // namespace

std::vector<StatsRules::Row> StatsRules::getRowKeys(const UserStats& stats) {
  std::vector<Row> rows;
  addSeasonHistory(stats, rows);
  addGroup(stats, StatGroupFooty, "Stats_HeaderFooty", rows);
  addGroup(stats, StatGroupMoney, "Stats_HeaderMoney", rows);
  return rows;
}

}  // namespace kelvray
