/*
 * Keeps the inbox as an owned list and fills it with the game's own posts, built from language
 * keys. Texts are looked up before posting, so the list holds finished text, and both the welcome
 * and the tips go through addMessageFrom. The weekly step compares the calendar's week with one
 * fixed week, so it relies on UserSeason having moved on first.
 */
#include "model/career/UserMessages.h"

#include <algorithm>

#include "foundation/HelperMaths.h"
#include "foundation/LanguageHelper.h"
#include "foundation/RemoteSwitches.h"
#include "foundation/SortHelper.h"
#include "model/career/GameFactory.h"
#include "platform/Console.h"

namespace kelvray {

using platform::Console;

namespace {
constexpr int kTipCount = 32;
// Points to the logo packages, which are not always on offer.
constexpr const char* kLogoImportTip = "Tip_26";
constexpr const char* kTipIcon = "LightBuld";
// The week (0-based, just begun) in which the season's tip arrives.
constexpr std::int32_t kTipWeek = 20;
}  // namespace

TextMessage& UserMessages::addMessageFrom(const std::string& from, const std::string& fromTitle,
                                          const std::string& msg, const std::optional<std::string>& icon) {
  const UserSeason& season = GameFactory::sharedInstance().userSeason();
  // The calendar counts from 0, so season 0, week 20 is stamped as season 1, week 21.
  messages_.push_back(std::make_unique<TextMessage>(season.seasonsPlayed() + 1, season.weekOfYearNo() + 1, from,
                                                    fromTitle, msg, icon));
  // The message lives on the heap, so this reference survives growth of the list, but not the
  // message's removal.
  return *messages_.back();
}

void UserMessages::addStartingMessages() {
  addMessageFrom(kGameSender, "", LanguageHelper::get("Message_0001"), std::nullopt);
}

std::vector<std::string> UserMessages::getGameTipKeys() {
  std::vector<std::string> keys;
  for (int i = 1; i <= kTipCount; ++i) keys.push_back(platform::format("Tip_%02d", i));
  // The erase needs a key that is really in the list, because erasing end() is undefined. Tip 26
  // lies within 1 to 32; a tip count below 26 would break this.
  if (!RemoteSwitches::sharedInstance().allowLogoImport())
    keys.erase(std::find(keys.begin(), keys.end(), kLogoImportTip));
  return keys;
}

void UserMessages::addRandomGameTipMessage() {
  // At least 31 keys remain here, so the pick never starts from an empty list.
  const auto key = HelperMaths::pickRandomFromArray(getGameTipKeys());
  addMessageFrom(kGameSender, "", LanguageHelper::get(*key), kTipIcon);
}

void UserMessages::newGame() {
  messages_.clear();
  addStartingMessages();
}

void UserMessages::weeklyProcessing() {
  if (GameFactory::sharedInstance().userSeason().weekOfYearNo() == kTipWeek) addRandomGameTipMessage();
}

void UserMessages::debug() const {
  Console::line("UserMessages");
  std::vector<const TextMessage*> inOrder;
  for (const auto& message : messages_) inOrder.push_back(message.get());
  for (const TextMessage* message : SortHelper::sortTextMessagesByFrom(std::move(inOrder)))
    Console::line(message->toString());
}

void UserMessages::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeObjects("UserMessages.messages", messages_);
}

void UserMessages::initWithCoder(const platform::KeyedUnarchiver& coder) {
  messages_ = coder.decodeObjects<TextMessage>("UserMessages.messages");
}

}  // namespace kelvray
