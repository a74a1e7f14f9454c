#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace kelvray {

namespace sort_detail {

// Elements may be plain objects or anything that dereferences to one: T*,
// const T*, std::shared_ptr<T>, ...
template <class T>
concept PointerLike = std::is_pointer_v<T> || requires(const T& t) {
  *t;
  static_cast<bool>(t);
};

template <class T>
decltype(auto) deref(const T& t) {
  if constexpr (PointerLike<T>) {
    return *t;
  } else {
    return (t);
  }
}

// A club looked up from a row or a fixture may be missing; it then sorts by
// an empty name instead of being dereferenced.
template <class T>
std::string nameOf(const T& club) {
  if constexpr (PointerLike<T>) {
    if (!club) return {};
  }
  return std::string(deref(club).name());
}

// Turns an ascending key into a descending one inside a key tuple.
template <class T>
struct Desc {
  T value;
  friend bool operator<(const Desc& a, const Desc& b) { return b.value < a.value; }
};
template <class T>
Desc(T) -> Desc<T>;

// Decorate, sort, undecorate: every key is read exactly once per element
// (some, like a valuation, walk the economy curves), then a stable sort over
// indices orders the elements by their keys. Keys compare with operator< and
// must form a strict weak ordering; elements whose keys are equal keep the
// order in which the caller passed them, so every machine gives one result.
template <class T, class KeyFn>
std::vector<T> sortByKey(std::vector<T> items, KeyFn key) {
  using Key = std::decay_t<std::invoke_result_t<KeyFn&, const T&>>;
  // The match engine sorts a squad, a line or a handful of takers thousands
  // of times a week: short lists of plain elements with plain keys are
  // sorted in place by insertion (stable too) without touching the heap.
  constexpr std::size_t kInPlaceLimit = 32;
  if constexpr (std::is_trivially_copyable_v<T> && std::is_trivially_copyable_v<Key> &&
                std::is_default_constructible_v<Key>) {
    if (items.size() <= kInPlaceLimit) {
      std::array<Key, kInPlaceLimit> keys;
      for (std::size_t i = 0; i < items.size(); ++i) {
        const Key itemKey = key(items[i]);
        const T item = items[i];
        std::size_t at = i;
        for (; at > 0 && itemKey < keys[at - 1]; --at) {
          keys[at] = keys[at - 1];
          items[at] = items[at - 1];
        }
        keys[at] = itemKey;
        items[at] = item;
      }
      return items;
    }
  }
  std::vector<Key> keys;
  keys.reserve(items.size());
  for (const T& item : items) keys.push_back(key(item));
  std::vector<std::size_t> order(items.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<T> sorted;
  sorted.reserve(items.size());
  for (std::size_t index : order) sorted.push_back(std::move(items[index]));
  return sorted;
}

// Players-first customisation point. An element type offers one of:
//  - `asPlayer()`: a pointer (or pointer-like) to the element as a player, null
//    for anyone else; for a class family whose base cannot hold the player's
//    counters (a manager is not a player). The counters and `surname()` are
//    read from what it returns.
//  - `isPlayer()`: true for a player; the counters and `surname()` are then
//    read from the element itself, and only ever for players.
template <class E>
concept HasAsPlayer = requires(const E& e) { e.asPlayer(); };

// Non-players all share one key after every player, so two managers are equal
// rather than each sorting after the other.
template <class T, class StatFn>
std::vector<T> sortPlayersFirst(std::vector<T> people, StatFn stat) {
  return sortByKey(std::move(people), [&stat](const T& item) {
    const auto& element = deref(item);
    if constexpr (HasAsPlayer<std::decay_t<decltype(element)>>) {
      const auto player = element.asPlayer();
      if (player) {
        const auto& p = deref(player);
        return std::make_tuple(0, Desc{static_cast<long long>(stat(p))}, std::string(p.surname()));
      }
    } else {
      if (element.isPlayer()) {
        return std::make_tuple(0, Desc{static_cast<long long>(stat(element))}, std::string(element.surname()));
      }
    }
    return std::make_tuple(1, Desc{0LL}, std::string());
  });
}

// Corrupt world data: the log line, then the process ends with a failure status.
[[noreturn]] void reportDuplicatePeople(const std::string& first, const std::string& second);
[[noreturn]] void reportDuplicateTeams(long long uuid);

}  // namespace sort_detail

// The game's orderings. Each takes the elements by value, returns them sorted
// as a new vector and leaves the caller's vector as it was. Element types may
// be plain objects or pointer-likes (T*, const T*, std::shared_ptr<T>).
//
// Every ordering is stable: elements it leaves equal keep the caller's order.
// Texts compare byte-wise as std::string does (case-sensitive, the same in
// every locale; UTF-8 sorts by code point). Reputations, ratings and the shop
// price compare in single precision.
//
// Above each ordering: the accessors its element type must offer.
class SortHelper {
 public:
  // Table rows. Needs `points()`, `won()`, `goalsFor()`, `goalsAgainst()`
  // and `getTeam()` (the club, pointer-like, with `name()`; a missing club
  // sorts as an empty name).
  // Points, goal difference, goals for (all higher first), goals against
  // (lower first), wins (higher first), club name.
  template <class Row>
  static std::vector<Row> sortLeagueEntries(std::vector<Row> rows) {
    using sort_detail::deref, sort_detail::Desc;
    return sort_detail::sortByKey(std::move(rows), [](const Row& item) {
      const auto& row = deref(item);
      return std::make_tuple(Desc{row.points()}, Desc{row.goalsFor() - row.goalsAgainst()},
                             Desc{row.goalsFor()}, row.goalsAgainst(), Desc{row.won()},
                             sort_detail::nameOf(row.getTeam()));
    });
  }

  // Clubs. Needs `getReputation()` and `name()`.
  // Reputation (higher first), then name.
  template <class Club>
  static std::vector<Club> sortTeamsByReputation(std::vector<Club> clubs) {
    using sort_detail::deref, sort_detail::Desc;
    return sort_detail::sortByKey(std::move(clubs), [](const Club& item) {
      const auto& club = deref(item);
      return std::make_tuple(Desc{static_cast<float>(club.getReputation())}, std::string(club.name()));
    });
  }

  // Clubs. Needs `name()`.
  template <class Club>
  static std::vector<Club> sortTeamsByName(std::vector<Club> clubs) {
    return sort_detail::sortByKey(std::move(clubs),
                                  [](const Club& item) { return std::string(sort_detail::deref(item).name()); });
  }

  // Clubs. Needs `uuid()`. Lower uuid first. Two clubs with one uuid mean the
  // world data is corrupt: logs "Team uuid same! - <uuid>" and ends the
  // process with a failure status.
  template <class Club>
  static std::vector<Club> sortTeamsByUUID(std::vector<Club> clubs) {
    auto sorted = sort_detail::sortByKey(
        std::move(clubs), [](const Club& item) { return static_cast<long long>(sort_detail::deref(item).uuid()); });
    for (std::size_t i = 1; i < sorted.size(); ++i) {
      const long long uuid = sort_detail::deref(sorted[i]).uuid();
      if (uuid == sort_detail::deref(sorted[i - 1]).uuid()) sort_detail::reportDuplicateTeams(uuid);
    }
    return sorted;
  }

  // People. Needs `uuid()` and `getName()` (the full name, for the log line).
  // Lower uuid first. Two people with one uuid mean the world data is
  // corrupt: logs "Two people have same UUID:<name> - <name>" (the earlier of
  // the two in the caller's order first) and ends the process with a failure
  // status.
  template <class Person>
  static std::vector<Person> sortPeopleByUUID(std::vector<Person> people) {
    using sort_detail::deref;
    auto sorted = sort_detail::sortByKey(
        std::move(people), [](const Person& item) { return static_cast<long long>(deref(item).uuid()); });
    for (std::size_t i = 1; i < sorted.size(); ++i) {
      const auto& previous = deref(sorted[i - 1]);
      const auto& current = deref(sorted[i]);
      if (static_cast<long long>(current.uuid()) == static_cast<long long>(previous.uuid())) {
        sort_detail::reportDuplicatePeople(std::string(previous.getName()), std::string(current.getName()));
      }
    }
    return sorted;
  }

  // People. Needs `surname()` and `firstName()`. Surname, then first name.
  template <class Person>
  static std::vector<Person> sortPeopleBySurname(std::vector<Person> people) {
    return sort_detail::sortByKey(std::move(people), [](const Person& item) {
      const auto& person = sort_detail::deref(item);
      return std::make_tuple(std::string(person.surname()), std::string(person.firstName()));
    });
  }

  // Football people. Needs `getReputation()`. Higher first; equal
  // reputations keep the caller's order.
  template <class Person>
  static std::vector<Person> sortFootyPersonByReputation(std::vector<Person> people) {
    return sort_detail::sortByKey(std::move(people), [](const Person& item) {
      return sort_detail::Desc{static_cast<float>(sort_detail::deref(item).getReputation())};
    });
  }

  // Football people. Needs `role()` (an integer or enum; 8 is the manager)
  // and `surname()`. The manager first, then roles 0 (GK) to 7 (AT)
  // ascending; equal roles by surname.
  template <class Person>
  static std::vector<Person> sortFootyPersonByRole(std::vector<Person> people) {
    return sort_detail::sortByKey(std::move(people), [](const Person& item) {
      const auto& person = sort_detail::deref(item);
      const auto role = static_cast<long long>(person.role());
      return std::make_tuple(role == kManagerRole ? 0 : 1, role, std::string(person.surname()));
    });
  }

  // Football people. Needs `getValuation()` (called once per person) and
  // `surname()`. Higher valuation first; equal valuations by surname.
  template <class Person>
  static std::vector<Person> sortFootyPersonByValue(std::vector<Person> people) {
    return sort_detail::sortByKey(std::move(people), [](const Person& item) {
      const auto& person = sort_detail::deref(item);
      return std::make_tuple(sort_detail::Desc{static_cast<std::int64_t>(person.getValuation())},
                             std::string(person.surname()));
    });
  }

  // Scorer lists. Needs the players-first point (`asPlayer()` or
  // `isPlayer()`, see sort_detail::HasAsPlayer) and, on players,
  // `statGoalsSuperLeague()` and `surname()`. Players first, by league goals
  // (higher first), then surname; everyone else after them in the caller's
  // order.
  template <class Person>
  static std::vector<Person> sortPlayersBySuperLeagueGoals(std::vector<Person> people) {
    return sort_detail::sortPlayersFirst(std::move(people),
                                         [](const auto& player) { return player.statGoalsSuperLeague(); });
  }

  // As sortPlayersBySuperLeagueGoals, by `statAssistsSuperLeague()`.
  template <class Person>
  static std::vector<Person> sortPlayersBySuperLeagueAssists(std::vector<Person> people) {
    return sort_detail::sortPlayersFirst(std::move(people),
                                         [](const auto& player) { return player.statAssistsSuperLeague(); });
  }

  // As sortPlayersBySuperLeagueGoals, by appearances for the club,
  // `statAppsClub()`.
  template <class Person>
  static std::vector<Person> sortPlayersBySuperLeagueApps(std::vector<Person> people) {
    return sort_detail::sortPlayersFirst(std::move(people), [](const auto& player) { return player.statAppsClub(); });
  }

  // Fixtures. Needs `getWeekNo()`. Earlier week first; equal weeks keep the
  // caller's order.
  template <class Fixture>
  static std::vector<Fixture> sortFixtureEntryByWeekNo(std::vector<Fixture> fixtures) {
    return sort_detail::sortByKey(std::move(fixtures),
                                  [](const Fixture& item) { return sort_detail::deref(item).getWeekNo(); });
  }

  // Fixtures. Needs `getWeekNo()` and `fixtureType()`. Week, then type, both
  // lower first.
  template <class Fixture>
  static std::vector<Fixture> sortFixturesByPlayOrder(std::vector<Fixture> fixtures) {
    return sort_detail::sortByKey(std::move(fixtures), [](const Fixture& item) {
      const auto& fixture = sort_detail::deref(item);
      return std::make_tuple(fixture.getWeekNo(), fixture.fixtureType());
    });
  }

  // Match events. Needs `time()` (the minute). Earlier first; events of one
  // minute keep the caller's order.
  template <class Event>
  static std::vector<Event> sortMatchEventsByTime(std::vector<Event> events) {
    return sort_detail::sortByKey(std::move(events),
                                  [](const Event& item) { return sort_detail::deref(item).time(); });
  }

  // Player ratings. Needs `rating()`. Higher first; equal ratings keep the
  // caller's order (so the first of equal ratings wins man of the match).
  template <class Rating>
  static std::vector<Rating> sortMatchRatingsByRating(std::vector<Rating> ratings) {
    return sort_detail::sortByKey(std::move(ratings), [](const Rating& item) {
      return sort_detail::Desc{static_cast<float>(sort_detail::deref(item).rating())};
    });
  }

  // Match reports. Needs `fixture()` (object or pointer-like) whose
  // `getHomeTeam()` gives the club (pointer-like, with `name()`; a missing
  // club sorts as an empty name). By the home club's name.
  template <class Report>
  static std::vector<Report> sortMatchReportsByHomeTeamName(std::vector<Report> reports) {
    using sort_detail::deref;
    return sort_detail::sortByKey(std::move(reports), [](const Report& item) {
      return sort_detail::nameOf(deref(deref(item).fixture()).getHomeTeam());
    });
  }

  // Inbox messages. Needs `yearNo()`, `weekNo()` and `from()`. Season, week
  // (both earlier first), then sender.
  template <class Message>
  static std::vector<Message> sortTextMessagesByFrom(std::vector<Message> messages) {
    return sort_detail::sortByKey(std::move(messages), [](const Message& item) {
      const auto& message = sort_detail::deref(item);
      return std::make_tuple(message.yearNo(), message.weekNo(), std::string(message.from()));
    });
  }

  // Statistic entries. Needs `statType()`; `displayName(type)` gives the
  // statistic's display name in the current language (the statistics
  // component's lookup), read once per entry at sort time.
  template <class Entry, class DisplayName>
  static std::vector<Entry> sortStatByDisplayName(std::vector<Entry> entries, DisplayName displayName) {
    return sort_detail::sortByKey(std::move(entries), [&displayName](const Entry& item) {
      return std::string(displayName(sort_detail::deref(item).statType()));
    });
  }

  // Finance types (plain numbers). `displayName(type)` gives the type's
  // display name in the current language (the ledger's lookup), read once
  // per type at sort time.
  template <class Type, class DisplayName>
  static std::vector<Type> sortFinanceTypesEntriesByDisplayName(std::vector<Type> types, DisplayName displayName) {
    return sort_detail::sortByKey(std::move(types), [&displayName](const Type& item) {
      return std::string(displayName(sort_detail::deref(item)));
    });
  }

  // Countries. Needs `name()`.
  template <class Country>
  static std::vector<Country> sortCountriesByDisplayName(std::vector<Country> countries) {
    return sort_detail::sortByKey(std::move(countries),
                                  [](const Country& item) { return std::string(sort_detail::deref(item).name()); });
  }

  // Store products. Needs `price()` (convertible to float) and
  // `localizedTitle()`. Cheaper first in single precision; equal prices by
  // title.
  template <class Product>
  static std::vector<Product> sortIApProductsByCost(std::vector<Product> products) {
    return sort_detail::sortByKey(std::move(products), [](const Product& item) {
      const auto& product = sort_detail::deref(item);
      return std::make_tuple(static_cast<float>(product.price()), std::string(product.localizedTitle()));
    });
  }

  // Store products. Needs `price()`, compared as it is (a decimal type needs
  // operator<). Cheaper first; equal prices keep the caller's order.
  template <class Product>
  static std::vector<Product> sortSKProductsByPrice(std::vector<Product> products) {
    return sort_detail::sortByKey(std::move(products),
                                  [](const Product& item) { return sort_detail::deref(item).price(); });
  }

  // Ascending by the texts' bytes, so the order is the same on every machine
  // whatever its locale; equal texts keep their order.
  static std::vector<std::string> sortStringsAlphabetically(std::vector<std::string> strings);

 private:
  static constexpr long long kManagerRole = 8;
};

}  // namespace kelvray
