#include "rules/hub/WeekRunner.h"

#include "foundation/GameOptions.h"
#include "match/MatchSimulator.h"
#include "match/RTMatchScenarioFactory.h"
#include "model/career/GameFactory.h"
#include "model/world/NameBuilder.h"
#include "model/world/Team.h"
#include "platform/Console.h"

namespace kelvray {

FixtureList WeekRunner::getWeeklyFixtures() {
  GameFactory& career = GameFactory::sharedInstance();
  return career.gameData().getFixturesForWeekNo(career.userSeason().weekOfYearNo(), true);
}

bool WeekRunner::isSeasonOver() {
  GameFactory& career = GameFactory::sharedInstance();
  return career.userSeason().weekOfYearNo() > career.gameData().getLastWeekNo();
}

WeekRunner::Step WeekRunner::nextStep() {
  if (GameFactory::sharedInstance().userSeason().isReviewPaneNeeded()) return Step::ReviewNeeded;
  if (isSeasonOver()) return Step::SeasonOver;
  return Step::PlayWeek;
}

WeekRunner::Outcome WeekRunner::startWeek(const FixtureList& weeklyFixtures) {
  switch (nextStep()) {
    case Step::ReviewNeeded:
      return {Outcome::Kind::ReviewNeeded, nullptr, {}};
    case Step::SeasonOver:
      return {Outcome::Kind::SeasonOver, nullptr, {}};
    case Step::PlayWeek:
      break;
  }
  // From here until the match day is booked, a save would hold a week of
  // results with the calendar not yet moved on.
  GameOptions::setSaveOnBackground(false);
  const Team* club = GameFactory::sharedInstance().userPlayer().getTeam();
  MatchReportList reports = MatchSimulator::playFixtures(weeklyFixtures, true);
  MatchReportPtr userReport = club ? MatchReport::findReport(reports, *club) : nullptr;
  if (!userReport) {
    platform::Console::line("WeekRunner: the user's club has no match this week");
    return {Outcome::Kind::NoUserMatch, nullptr, std::move(reports)};
  }
  return {Outcome::Kind::Match, std::move(userReport), std::move(reports)};
}

void WeekRunner::finishWeekWithoutMatch() {
  // Booked and saved as after a match day.
  GameFactory::sharedInstance().processWeek();
  GameFactory::sharedInstance().saveAll();
  GameOptions::setSaveOnBackground(true);
}

void WeekRunner::prepareCommentary() { RTMatchScenarioFactory::sharedInstance(); }

void WeekRunner::prepareNameLists() {
  // Any list will do: the first request reads them all.
  NameBuilder::sharedInstance().readSurnamesForCountry("ENG");
}

}  // namespace kelvray
