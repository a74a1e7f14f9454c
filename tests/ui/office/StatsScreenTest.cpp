/*
 * Opens the statistics screen on a career prepared in code, then reads its rows back from the
 * widgets and compares them with the row list the screen holds or with texts built from the
 * career. Most checks pair an index in statRowKeys() with the widget rowAt() gives for it, so list
 * and display must stay in step. Each test changes the career first and opens the screen
 * afterwards. The last two tests switch language while the screen is open, bring it back into view
 * and take a picture in each language.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "foundation/Helper.h"
#include "model/career/StatType.h"
#include "office/OfficeScreen.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/screens/office/StatsViewController.h"
#include "rules/summaries/SeasonEndService.h"
#include "ui/framework/controls/SummaryWidgets.h"

namespace kelvray::ui {
namespace {

namespace s = stat_type;
using ::testing::ElementsAreArray;

class StatsScreenTest : public testing::OfficeScreenTest {
 protected:
  StatsViewController* openStats() { return open<StatsViewController>(GameViewFactory::statsView()); }

  // The texts a row's labels show, in layout order.
  static std::vector<std::string> rowTexts(const QWidget* row) {
    // fullText() gives the whole string even where the label shows it cut short, so comparisons do
    // not depend on the window's width. Labels nested deeper than the row's own children are left
    // out.
    std::vector<std::string> texts;
    for (const ElidedLabel* label : row->findChildren<ElidedLabel*>(Qt::FindDirectChildrenOnly))
      texts.push_back(label->fullText().toStdString());
    return texts;
  }
  // Packs the colour as red, green, blue, alpha from the high byte down, the layout of the
  // constants it is compared with: 0xFF6666FF is red 255, green and blue 102, alpha 255. The row
  // must have an lblValue, since the result of find is used unchecked.
  static std::uint32_t valueColour(const QWidget* row) {
    const QColor colour = find<QLabel>(row, "lblValue")->palette().color(QPalette::WindowText);
    return static_cast<std::uint32_t>(colour.red()) << 24 | static_cast<std::uint32_t>(colour.green()) << 16 |
           static_cast<std::uint32_t>(colour.blue()) << 8 | static_cast<std::uint32_t>(colour.alpha());
  }
};

// A new career: no history yet, so the football title leads; every
// statistic is a row under its group's title, shown as the rules say.
TEST_F(StatsScreenTest, ANewCareerStartsWithFootball) {
  career().userStats().incInt(s::kMatchesWon, 3);
  StatsViewController* screen = openStats();
  ASSERT_NE(screen, nullptr);
  // open() leaves a first-visit help panel standing, so no popup here means this screen brings
  // none.
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(text(screen, "lblTitle"), "Harbour Town");
  const auto& rows = screen->statRowKeys();
  // 39 is two group titles plus 14 football and 23 money statistics.
  ASSERT_EQ(rows.size(), 39u);
  EXPECT_EQ(rows.front().kind, StatsRules::Kind::Header);
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const QWidget* row = screen->rowAt(i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->height(), rows[static_cast<std::size_t>(i)].height) << i;
    EXPECT_THAT(rowTexts(row), ElementsAreArray(rows[static_cast<std::size_t>(i)].texts)) << i;
  }
  EXPECT_EQ(rowTexts(screen->rowAt(0)), std::vector<std::string>{"Football"});
  const std::string won = *UserStats::getStatEntryDisplayName(s::kMatchesWon);
  bool found = false;
  // Rows are sorted by displayed name within their group, so the row is searched for by its texts
  // instead of a fixed index.
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    if (rowTexts(screen->rowAt(i)) == std::vector<std::string>{won, "3"}) found = true;
  EXPECT_TRUE(found);

  // Drops the sounds made so far, so that the list below holds just the one from the back button.
  platform.sound->effects.clear();
  click(screen, "btnBack");
  settle();
  EXPECT_EQ(top(), base);
  EXPECT_THAT(platform.sound->effectNames(), ::testing::ElementsAre(effect(SoundEffect::Counter)));
}

// Two seasons played out in the bundled world: the history comes first,
// oldest first, then the statistics, a negative one in red.
TEST_F(StatsScreenTest, FinishedSeasonsLeadTheList) {
  // This local hides the fixture's member of the same name: here hub is the career itself.
  GameFactory& hub = career();
  SeasonEndService::newSeason(hub);
  SeasonEndService::newSeason(hub);
  ASSERT_EQ(hub.userStats().seasonHistory().size(), 2u);
  // The colour check below needs money out to be negative, and this is the only negative amount
  // the test books itself.
  hub.userFinance().addEntry(finance_type::kPlayersBought, -250'000);
  hub.userStats().incInt(s::kMatchesWon, 41);
  hub.userStats().incInt(s::kMatchesDrawn, 17);
  hub.userStats().findEntry(s::kRecordPurchase)->setStr("Sam Okafor", 1'250'000);

  StatsViewController* screen = openStats();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->rowAt(0)->property("cell").toString(), "SeasonHistoryHeaderCell");
  EXPECT_EQ(rowTexts(screen->rowAt(0)),
            (std::vector<std::string>{"Season", "League", "Pos", "Most Apps", "Top Assists", "Top Scorer"}));
  // Row 0 is the history header, so season 0 is at row 1, season 1 at row 2 and the football title
  // at row 3. Positions are stored from zero: 0 shows as 1st, 11 as 12th.
  for (int season = 0; season < 2; ++season) {
    const StatSeasonHistory& record = *hub.userStats().seasonHistory()[static_cast<std::size_t>(season)];
    const QWidget* row = screen->rowAt(1 + season);
    EXPECT_EQ(row->property("cell").toString(), "SeasonHistoryCell");
    EXPECT_EQ(rowTexts(row), (std::vector<std::string>{std::to_string(season + 1),
                                                       "Super League " + std::to_string(record.leagueNo()),
                                                       Helper::suffix(record.pos() + 1), record.apps(),
                                                       record.assists(), record.goals()}));
  }
  EXPECT_EQ(rowTexts(screen->rowAt(3)), std::vector<std::string>{"Football"});
  const std::string out = *UserStats::getStatEntryDisplayName(s::kMoneyOut);
  for (int i = 0; i < static_cast<int>(screen->statRowKeys().size()); ++i) {
    const QWidget* row = screen->rowAt(i);
    // Titles and history rows are skipped, as valueColour needs a row with a value label.
    if (row->property("cell").toString() != "StatsCell") continue;
    const bool negative = rowTexts(row).front() == out;
    EXPECT_EQ(valueColour(row), negative ? 0xFF6666FFu : 0xFFFFFFE6u) << rowTexts(row).front();
  }
  shoot(&window, "office_stats_history_en");
  // Down to the money, where the money out shows in red.
  find<RowList>(screen, "tblStats")->scrollToRow(static_cast<int>(screen->statRowKeys().size()) - 1, false);
  settle();
  shoot(&window, "office_stats_money_en");
}

// A season's three players share under a fifth each of the smallest
// window, which is also the default window on a common screen: the longest
// names show whole, written smaller on two lines, in the widest faces too.
TEST_F(StatsScreenTest, LongNamesInTheHistoryShowWhole) {
  // The names go in as goals, assists, appearances but show in the reverse order, so the last one
  // lands in the first name column. Position 23 shows as 24th.
  career().userStats().addSeasonHistory({52, 3, 23, "Epameinondas Papaconstantinou (38)",
                                         "Mawihmingthanga Ramachandran (21)", "Chrysovalantis Anastasopoulos (46)"});
  StatsViewController* screen = openStats();
  ASSERT_NE(screen, nullptr);
  for (const auto& [language, tag] : {std::pair{GameLanguage::Russian, "ru"}, std::pair{GameLanguage::Japanese, "ja"},
                                      std::pair{GameLanguage::Korean, "ko"}, std::pair{GameLanguage::Turkish, "tr"}}) {
    SCOPED_TRACE(tag);
    setLanguage(language);
    // A failed ASSERT inside reappear() only leaves that helper; the wrapper makes it end the test
    // before a picture of the wrong screen is taken.
    ASSERT_NO_FATAL_FAILURE(reappear());
    shoot(&window, std::string("office_stats_long_names_") + tag);
  }
}

TEST_F(StatsScreenTest, Screenshots) {
  GameFactory& hub = career();
  SeasonEndService::newSeason(hub);
  hub.userStats().incInt(s::kMatchesWon, 12);
  hub.userFinance().addEntry(finance_type::kPlayersBought, -250'000);
  StatsViewController* screen = openStats();
  ASSERT_NE(screen, nullptr);
  for (const auto& [language, tag] : {std::pair{GameLanguage::Korean, "ko"}, std::pair{GameLanguage::German, "de"},
                                      std::pair{GameLanguage::Russian, "ru"}, std::pair{GameLanguage::English, "en"}}) {
    // The language is set before the screen is left and shown again, so its return already happens
    // in the new one.
    setLanguage(language);
    ASSERT_NO_FATAL_FAILURE(reappear());
    shoot(&window, std::string("office_stats_") + tag);
  }
}

}  // namespace
}  // namespace kelvray::ui
