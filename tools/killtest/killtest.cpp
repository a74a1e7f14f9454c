// Plays a career headless, for the kill test.
//
//   kelvray_killtest [--steps N]   load the saved career (or start a new
//                                  club), then play and save week after week;
//                                  N saves and it stops, else it runs until
//                                  killed
//   kelvray_killtest --week-loop [--steps N]
//                                  the same weeks with only the game's own
//                                  saves: the week loop as the screens run
//                                  it, which saves each booked week
//   kelvray_killtest --verify      load the saved career and check it whole
//
// KELVRAY_HOME and KELVRAY_BUNDLE must be set. Standard output carries only
// the lines the kill test reads, each flushed as soon as it is true:
//   saving <season> <week>   a save is about to start
//   saved <season> <week>    the save returned (the game ends the process
//                            when a save fails, so this line means on disk)
//   playing <season> <week>  --week-loop: a week is about to be played
//   booked <season> <week>   --week-loop: the week before this one is booked
//                            and the hub would be back: the game has saved
//   loaded <season> <week>   --verify: the career loaded and looks whole
//   none                     --verify: there is no saved career
// The game's own console lines go to standard error.
// Exit status of --verify: 0 whole, 1 the load failed, 3 nothing saved,
// 4 loaded but faulty.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "CareerCheck.h"
#include "foundation/FileHelper.h"
#include "foundation/GameOptions.h"
#include "foundation/LanguageHelper.h"
#include "match/TeamSelection.h"
#include "model/career/GameFactory.h"
#include "model/career/NewClubSetup.h"
#include "model/career/UserVault.h"
#include "model/world/CountryFactory.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "rules/hub/WeekRunner.h"
#include "rules/menu/NewCareer.h"
#include "rules/summaries/MatchDayBooking.h"
#include "rules/summaries/SeasonEndService.h"

namespace kelvray::killtest {
namespace {

using platform::Console;
using platform::Platform;

void say(const char* what, GameFactory& hub) {
  std::printf("%s %d %d\n", what, hub.userSeason().seasonsPlayed(), hub.userSeason().weekOfYearNo());
  std::fflush(stdout);
}

bool environmentSet() {
  for (const char* name : {"KELVRAY_HOME", "KELVRAY_BUNDLE"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) {
      std::fprintf(stderr, "kelvray_killtest: %s must be set\n", name);
      return false;
    }
  }
  return true;
}

// What the program does at start that a career needs: the documents folders,
// the country list and the language. No server is asked for the time, so
// the vault simply has nothing to pay out.
void startUp() {
  FileHelper::createDirectoryIfRequired(FileHelper::getGameDataFolder(), true);
  CountryFactory::sharedInstance().preLoad();
  if (!GameOptions::isLangaugeAvailable()) GameOptions::setLangauge(LanguageHelper::getPreferedLanguage());
  LanguageHelper::setLanguage(GameOptions::getLanguage());
  TeamSelection::installAsLineupBuilder();
  UserVault::setServerClock([]() -> std::optional<platform::Date> { return std::nullopt; });
}

bool newCareer() {
  if (!NewCareer::prepareFiles(Platform::paths().bundleRoot).ok) return false;
  NewCareer::adopt();
  const NewClubSetup::Inputs inputs{-1, "ENG", {"1414FF", "BadgeBlue"}, "Kill Rovers", "Signal Park"};
  return NewClubSetup(inputs).startGame() != nullptr;
}

void save(GameFactory& hub) {
  say("saving", hub);
  hub.saveAll();
  say("saved", hub);
}

// One press of the hub's next-match button and the summary's Next after it,
// as the screens make them. False when the week could not be booked.
bool playStep(GameFactory& hub) {
  using Kind = WeekRunner::Outcome::Kind;
  const WeekRunner::Outcome outcome = WeekRunner::startWeek(WeekRunner::getWeeklyFixtures());
  switch (outcome.kind) {
    case Kind::ReviewNeeded:
      GameOptions::setGameReviewed(true);
      return true;
    case Kind::SeasonOver:
      SeasonEndService::newSeason(hub);
      break;
    case Kind::Match:
      outcome.userReport->generatePlayerRatings();
      if (!MatchDayBooking::bookReport(hub, *outcome.userReport)) {
        Console::line("kelvray_killtest: the user's match could not be booked");
        return false;
      }
      break;
    case Kind::NoUserMatch:
      WeekRunner::finishWeekWithoutMatch();
      break;
  }
  // What the hub does when it appears again.
  GameOptions::setSaveOnBackground(true);
  return true;
}

// With `ownSaves`, a save after every step as well as the game's own;
// without, only the game's, as a player at the screens gets.
int play(long steps, bool ownSaves) {
  GameFactory& hub = GameFactory::sharedInstance();
  if (GameFactory::isLoadAvailable()) {
    hub.loadAll();
    hub.continueGame();
  } else {
    if (!newCareer()) {
      Console::line("kelvray_killtest: a new career could not be made");
      return 1;
    }
    // The new club saved itself.
    ownSaves ? save(GameFactory::sharedInstance()) : say("booked", GameFactory::sharedInstance());
  }
  for (long done = 0; steps < 0 || done < steps; ++done) {
    GameFactory& current = GameFactory::sharedInstance();
    if (!ownSaves) say("playing", current);
    if (!playStep(current)) return 1;
    ownSaves ? save(current) : say("booked", current);
  }
  GameFactory::closeFactory();
  return 0;
}

int verify() {
  if (const std::string why = Platform::defaults().readError(); !why.empty()) {
    Console::line("kelvray_killtest: the store could not be read: " + why);
    return 1;
  }
  if (!GameFactory::isLoadAvailable()) {
    std::printf("none\n");
    std::fflush(stdout);
    return 3;
  }
  GameFactory& hub = GameFactory::sharedInstance();
  // A save that cannot be loaded ends the process here, with status 1.
  hub.loadAll();
  hub.continueGame();
  const auto faults = findCareerFaults(hub);
  for (const std::string& fault : faults) Console::line("kelvray_killtest: " + fault);
  if (!faults.empty()) return 4;
  say("loaded", hub);
  GameFactory::closeFactory();
  return 0;
}

}  // namespace
}  // namespace kelvray::killtest

int main(int argc, char** argv) {
  bool verify = false;
  bool weekLoop = false;
  long steps = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--verify") {
      verify = true;
    } else if (arg == "--week-loop") {
      weekLoop = true;
    } else if (arg == "--steps" && i + 1 < argc) {
      steps = std::strtol(argv[++i], nullptr, 10);
    } else {
      std::fprintf(stderr, "usage: %s [--verify | [--week-loop] [--steps N]]\n", argv[0]);
      return 2;
    }
  }
  if (!kelvray::killtest::environmentSet()) return 2;
  kelvray::killtest::startUp();
  return verify ? kelvray::killtest::verify() : kelvray::killtest::play(steps, !weekLoop);
}
