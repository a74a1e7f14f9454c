/*
 * Checks trimmed() against a table: it strips characters from both ends while they belong to the
 * given set and stops at the first that does not, so a text of blanks alone ends up empty.
 */
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace kelvray::platform {
namespace {

TEST(TextTest, TrimmedDropsOnlyTheGivenBlanksAtEitherEnd) {
  struct Case {
    std::string_view text;
    std::string_view blanks;
    std::string_view expected;
  };
  const Case cases[] = {
      {"", " \t", ""},
      {" \t \t", " \t", ""},
      {"x", " ", "x"},
      {"  a b  ", " ", "a b"},           // blanks inside stay
      {"\r\n key \r", " \r", "\n key"},  // what is not listed is kept
      {"\tvalue\n", " \t\n", "value"},
  };
  for (const Case& c : cases) EXPECT_EQ(trimmed(c.text, c.blanks), c.expected) << '"' << c.text << '"';
}

}  // namespace
}  // namespace kelvray::platform
