/*
 * Keeps scores in a text file that is parsed afresh for each query and rewritten whole for each
 * report, so no copy stays in memory to fall out of step. Callbacks are posted to the main queue
 * instead of being called directly, while scores() returns its answer at once.
 */
#include "platform/GameCenterBackend.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "platform/AtomicFile.h"
#include "platform/Platform.h"

namespace kelvray::platform {
namespace {

// One score a line: "<leaderboard> <value> <context>".
std::vector<std::pair<std::string, GameCenterBackend::Score>> readAll(const std::filesystem::path& file) {
  std::vector<std::pair<std::string, GameCenterBackend::Score>> all;
  const auto bytes = readWholeFile(file, nullptr);
  if (!bytes) return all;
  const std::string text(bytes->begin(), bytes->end());
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a newline still counts; start then passes the end and the loop stops.
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    start = end + 1;
    const std::size_t first = line.find(' ');
    // In "a 120 1700" the blanks are at 1 and 5, so the value is read from 2 up to 5 and the
    // context from 6 to the end.
    const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos) continue;
    GameCenterBackend::Score score;
    // from_chars throws nothing: text that is no number, or one too large for the field, shows in
    // ec.
    const auto value = std::from_chars(line.data() + first + 1, line.data() + second, score.value);
    const auto context = std::from_chars(line.data() + second + 1, line.data() + line.size(), score.context);
    if (value.ec != std::errc() || context.ec != std::errc()) continue;  // a damaged line is skipped
    all.emplace_back(std::string(line.substr(0, first)), score);
  }
  return all;
}

}  // namespace

LocalGameCenter::LocalGameCenter(std::filesystem::path file) : file_(std::move(file)) {}

void LocalGameCenter::setAuthenticateHandler(std::function<void(SignIn)> handler) {
  Platform::dispatcher().postMain([handler = std::move(handler)] {
    if (handler) handler(SignIn{false, true});
  });
}

void LocalGameCenter::loadDefaultLeaderboardId(std::function<void(std::optional<std::string>, std::string)> done) {
  Platform::dispatcher().postMain([done = std::move(done)] {
    if (done) done(std::string(kLeaderboard), {});
  });
}

void LocalGameCenter::reportScore(const std::string& leaderboard, std::int64_t value, std::uint64_t context,
                                  std::function<void(std::string)> done) {
  // Built from the parsed scores, so lines readAll skipped are not carried into the new file.
  std::string text;
  for (const auto& [board, score] : readAll(file_))
    text += board + " " + std::to_string(score.value) + " " + std::to_string(score.context) + "\n";
  // The name is ours and never holds a blank; one from outside could break
  // a line apart.
  std::string board = leaderboard;
  // "top ten" is stored as "top_ten"; with the blank kept, readAll would take "ten" for the value
  // and skip the line.
  std::replace_if(board.begin(), board.end(), [](char c) { return c == ' ' || c == '\n' || c == '\r'; }, '_');
  text += board + " " + std::to_string(value) + " " + std::to_string(context) + "\n";
  std::string error;
  writeFileAtomically(file_, Bytes(text.begin(), text.end()), false, &error);
  // The error is copied, because the local is gone by the time a queued task runs.
  Platform::dispatcher().postMain([done = std::move(done), error] {
    if (done) done(error);
  });
}

std::vector<GameCenterBackend::Score> LocalGameCenter::scores(const std::string& leaderboard) const {
  std::vector<Score> found;
  for (const auto& [board, score] : readAll(file_))
    if (board == leaderboard) found.push_back(score);
  // Stable, so equal values stay in the order reported: 50, 80, 50 gives 80, the earlier 50, then
  // the later one.
  std::stable_sort(found.begin(), found.end(), [](const Score& a, const Score& b) { return a.value > b.value; });
  return found;
}

}  // namespace kelvray::platform
