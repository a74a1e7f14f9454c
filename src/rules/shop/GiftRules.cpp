#include "rules/shop/GiftRules.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <set>

#include "foundation/GameOptions.h"
#include "foundation/Utf8.h"
#include "model/career/FinanceType.h"
#include "model/career/GameFactory.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "platform/Text.h"

namespace kelvray {
namespace {

using platform::Platform;
using platform::Value;

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

platform::Array appliedGrants() {
  const auto stored = Platform::defaults().object(GiftRules::kAppliedKey);
  return stored && stored->array() ? *stored->array() : platform::Array{};
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A grant without the blanks and line ends around it: a list served with
// "\r\n" line ends lists the same grants as one with "\n".
std::string trimmedGrant(const std::string& grant) { return std::string(platform::trimmed(grant, " \t\n\v\f\r")); }

// What the record says was applied, by key; grants recorded as they were
// listed, before keys, read the same.
std::set<std::string> appliedKeys() {
  std::set<std::string> keys;
  for (const Value& item : appliedGrants())
    if (item.string()) keys.insert(GiftRules::grantKey(*item.string()));
  if (const auto last = GameOptions::getLastRedeemCode()) keys.insert(GiftRules::grantKey(*last));
  keys.erase(std::string());
  return keys;
}

}  // namespace

std::optional<std::string> GiftRules::giftListUrl(const platform::Settings& settings) {
  const std::string url = settings.serverUrlFor(kGiftListPath);
  if (startsWithNoCase(url, "https://")) return url;
  if (settings.allowsPlainHttp() && startsWithNoCase(url, "http://")) return url;
  platform::Console::line("Gift list: the server is not https; not asked");
  return std::nullopt;
}

std::vector<std::string> GiftRules::grantsFor(const std::string& list, const std::string& installId) {
  std::vector<std::string> grants;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find('\n', start);
    if (end == std::string::npos) end = list.size();
    const std::string_view line(list.data() + start, end - start);
    start = end + 1;
    const std::size_t first = line.find(';');
    if (first == std::string_view::npos || line.substr(0, first) != installId) continue;
    const std::size_t second = line.find(';', first + 1);
    grants.emplace_back(line.substr(first + 1, second == std::string_view::npos ? std::string_view::npos
                                                                                 : second - first - 1));
  }
  return grants;
}

std::int32_t GiftRules::grantAmount(const std::string& grant) {
  std::size_t at = 0;
  while (at < grant.size() && isBlank(grant[at])) ++at;
  bool negative = false;
  if (at < grant.size() && (grant[at] == '+' || grant[at] == '-')) negative = grant[at++] == '-';
  // Past the 32-bit range the digits no longer matter: the value is a limit.
  constexpr std::int64_t kPastRange = std::int64_t{1} << 32;
  std::int64_t value = 0;
  for (; at < grant.size() && grant[at] >= '0' && grant[at] <= '9'; ++at)
    value = std::min(kPastRange, value * 10 + (grant[at] - '0'));
  if (negative) value = -value;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

std::string GiftRules::messageText(const std::string& grant) {
  const std::string text = grant.substr(std::min(grant.size(), std::string(kMessagePrefix).size()));
  std::string cut;
  std::size_t at = 0;
  for (std::size_t count = 0; at < text.size() && count < kMaxMessageCharacters; ++count)
    appendUtf8(cut, decodeUtf8OrReplacement(text, at));
  return cut;
}

GiftRules::Outcome GiftRules::classify(const std::string& grant) {
  Outcome outcome;
  const std::string trimmed = trimmedGrant(grant);
  if (trimmed.empty()) return outcome;
  if (trimmed.rfind(kMessagePrefix, 0) == 0) {
    outcome.kind = Outcome::Kind::Message;
    outcome.message = messageText(trimmed);
  } else {
    outcome.kind = Outcome::Kind::Money;
    outcome.amount = grantAmount(trimmed);
  }
  return outcome;
}

std::string GiftRules::grantKey(const std::string& grant) {
  const std::string trimmed = trimmedGrant(grant);
  if (trimmed.empty() || trimmed.rfind(kMessagePrefix, 0) == 0) return trimmed;
  return std::to_string(grantAmount(trimmed));
}

bool GiftRules::wasApplied(const std::string& grant) {
  const std::string key = grantKey(grant);
  return !key.empty() && appliedKeys().contains(key);
}

platform::DefaultsStore::Batch GiftRules::appliedRecord(const std::vector<std::string>& keys) {
  platform::Array applied = appliedGrants();
  for (const std::string& key : keys) applied.emplace_back(key);
  return {{GameOptions::kRedeemCode, Value(keys.back())}, {kAppliedKey, Value(std::move(applied))}};
}

std::vector<GiftRules::Outcome> GiftRules::handleRedeemEntries(const std::vector<std::string>& grants,
                                                               GameFactory& career) {
  std::set<std::string> applied = appliedKeys();
  std::vector<Outcome> shown;
  std::vector<std::string> taken;
  std::optional<std::size_t> money;  // where the one Money outcome stands in `shown`
  std::size_t messages = 0;
  for (const std::string& grant : grants) {
    const std::string key = grantKey(grant);
    if (key.empty() || applied.contains(key)) continue;
    const Outcome outcome = classify(grant);
    if (outcome.kind == Outcome::Kind::Message) {
      if (messages == kMaxMessagesPerVisit) continue;
      ++messages;
      shown.push_back(outcome);
    } else {
      career.userFinance().addEntry(finance_type::kCoinPacks, outcome.amount);
      if (money) {
        shown[*money].amount += outcome.amount;
      } else {
        money = shown.size();
        shown.push_back(outcome);
      }
    }
    applied.insert(key);
    taken.push_back(key);
  }
  if (taken.empty()) return shown;
  if (money) {
    career.saveAll(appliedRecord(taken));
  } else if (!Platform::defaults().commit(appliedRecord(taken))) {
    platform::Console::line("Gift: could not record the messages as shown");
  }
  return shown;
}

GiftRules::Outcome GiftRules::handleRedeemEntry(const std::string& grant, GameFactory& career) {
  const std::vector<Outcome> shown = handleRedeemEntries({grant}, career);
  return shown.empty() ? Outcome{} : shown.front();
}

}  // namespace kelvray
