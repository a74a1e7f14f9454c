/*
 * Pins down how a separated row of text is split into items, read back by type and archived. Rows
 * come from the builders and are compared through their accessors. The archive tests then send
 * rows through the keyed archiver and back, or hand the unarchiver an object put together by hand.
 */
#include "foundation/CSVContainer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

using Items = std::vector<std::string>;

class CSVContainerTest : public ::testing::Test {
 protected:
  testing::ScopedPlatform scoped;
};

TEST_F(CSVContainerTest, BuildKeepsEveryPieceBetweenSeparators) {
  struct Case {
    const char* name;
    CSVContainer row;
    // Optional because a default-built row has no separator at all, which is not the same as an
    // empty one.
    std::optional<std::string> separator;
    Items items;
  };
  // Each separator adds one item, so "a,,b" gives three and an empty text gives one empty item;
  // only the default-built row has none. Array elements are split as well: "b,c" becomes two
  // items. The blank after a comma inside "x, y" goes, while the one that opens the element " z"
  // stays.
  const Case cases[] = {
      {"empty row", CSVContainer(), std::nullopt, {}},
      {"empty text", CSVContainer::build(""), ",", {""}},
      {"two items", CSVContainer::build("a,b"), ",", {"a", "b"}},
      {"empty middle", CSVContainer::build("a,,b"), ",", {"a", "", "b"}},
      {"only a comma", CSVContainer::build(","), ",", {"", ""}},
      {"bar separator", CSVContainer::buildWithSeperator("|", "3|Goal|0|"), "|", {"3", "Goal", "0", ""}},
      {"long separator", CSVContainer::buildWithSeperator("::", "a::b:c"), "::", {"a", "b:c"}},
      {"array", CSVContainer::buildWithArray({"a", "b,c", "d"}), ",", {"a", "b", "c", "d"}},
      {"array with blanks", CSVContainer::buildWithArray({"x, y", " z"}), ",", {"x", "y", " z"}},
      {"empty array", CSVContainer::buildWithArray({}), ",", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.row.seperator(), c.separator);
    EXPECT_EQ(c.row.items(), c.items);
  }
}

TEST_F(CSVContainerTest, TypedReadsTakeTheLeadingValue) {
  // Seven items, so the valid indexes are 0 to 6. The last number is too big for an int:
  // getLongLong keeps it whole, while getInt stops at INT_MAX instead of wrapping round.
  const CSVContainer row = CSVContainer::build("7,-3, 12,abc,YES,2.5,99999999999");
  EXPECT_EQ(row.getInt(0), 7);
  EXPECT_EQ(row.getInt(1), -3);
  EXPECT_EQ(row.getInt(2), 12);
  EXPECT_EQ(row.getInt(3), 0);
  EXPECT_TRUE(row.getBool(4));
  EXPECT_FALSE(row.getBool(3));
  EXPECT_DOUBLE_EQ(row.getDouble(5), 2.5);
  EXPECT_FLOAT_EQ(row.getFloat(5), 2.5f);
  EXPECT_EQ(row.getLongLong(6), 99999999999);
  EXPECT_EQ(row.getInt(6), INT_MAX);
  EXPECT_EQ(row.getString(3), "abc");
  EXPECT_EQ(row.getString(7), "") << "an index past the row reads nothing";
  EXPECT_EQ(row.getInt(-1), 0);
  EXPECT_EQ(CSVContainer::build("a,b").toString(), "[a][b]");
}

TEST_F(CSVContainerTest, ArchiveKeepsSeparatorAndItemsExactly) {
  const platform::AllowedClasses allowed{platform::archive_class::kArray, platform::archive_class::kString,
                                         platform::archive_class::kNumber, "CSVContainer"};
  const CSVContainer rows[] = {CSVContainer(), CSVContainer::build(""), CSVContainer::buildWithSeperator("|", "a||b")};
  for (const CSVContainer& row : rows) {
    // Looks at the archived fields before decoding: both keys must be written even for the default
    // row, which has no separator and no items.
    const auto fields = platform::KeyedArchiver::valueOf(row).object()->fields;
    EXPECT_TRUE(fields.contains("CSVContainer.0"));
    EXPECT_TRUE(fields.contains("CSVContainer.1"));

    std::string error;
    const auto back = platform::unarchiveObject<CSVContainer>(platform::KeyedArchiver::archivedData(row), allowed, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->seperator(), row.seperator()) << "a missing separator differs from an empty one";
    EXPECT_EQ(back->items(), row.items());
  }
}

TEST_F(CSVContainerTest, AnItemThatIsNotTextFailsTheArchive) {
  // The first item is text and the second is the number 3. One bad item fails the whole row,
  // giving null and an error, not a row that holds just "a".
  platform::Object damaged{"CSVContainer",
                           {{"CSVContainer.0", platform::Value(",")},
                            {"CSVContainer.1", platform::Value(platform::Array{platform::Value("a"), platform::Value(3)})}}};
  std::string error;
  platform::KeyedUnarchiver coder(damaged, &error);
  EXPECT_EQ(coder.objectFrom<CSVContainer>(damaged), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace kelvray
