/*
 * Checks the parser for tables of "key" = "text"; entries, from well-formed input to broken input.
 * A parse returns one result that carries the entries, the repeated keys, and the error with its
 * line, so the tests look at all of these together. A malformed table must yield no entries, even
 * when good ones came before the fault.
 */
#include "foundation/StringsFile.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvray {
namespace {

TEST(StringsFile, ReadsEscapesCommentsAndLooseSpacing) {
  const auto result = StringsFile::parse(
      "\xEF\xBB\xBF"  // a byte-order mark some editors add
      "/* header\n   over two lines */\n"
      "\"Quote\" = \"Say \\\"hi\\\" \\\\ now\";  // trailing comment\n"
      "\"Lines\"=\"a\\nb\\tc\\rd\\'e\";\n"
      "  \"Spaced\"\n =\n /* between */ \"x\"\n ;\n"
      "\"Accents\" = \"Caf\xC3\xA9 \\U00e9\\u00C9\";\n"
      "\"Emoji\" = \"\\UD83D\\UDE00\";\n"
      "\"Http\" = \"http://not/a/comment\";\n"
      "Plain_Key.1 = plain-value;\n"
      "\"Empty\" = \"\";\n");
  ASSERT_TRUE(result.ok()) << result.errorLine << ": " << result.error;
  const StringTable expected{
      {"Quote", "Say \"hi\" \\ now"}, {"Lines", "a\nb\tc\rd'e"},
      {"Spaced", "x"},                {"Accents", "Caf\xC3\xA9 \xC3\xA9\xC3\x89"},
      {"Emoji", "\xF0\x9F\x98\x80"},  {"Http", "http://not/a/comment"},
      {"Plain_Key.1", "plain-value"}, {"Empty", ""},
  };
  EXPECT_EQ(result.entries, expected);
  EXPECT_TRUE(result.duplicateKeys.empty());
}

TEST(StringsFile, RepeatedKeyKeepsTheLastTextAndIsReported) {
  const auto result = StringsFile::parse("\"A\" = \"1\";\n\"B\" = \"2\";\n\"A\" = \"3\";\n");
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.entries.at("A"), "3");
  // The key is listed once for its one repetition, and the parse still counts as a success.
  EXPECT_EQ(result.duplicateKeys, std::vector<std::string>{"A"});
}

TEST(StringsFile, EmptyOrCommentOnlyTextIsAnEmptyTable) {
  for (const char* text : {"", "  \n", "// nothing yet\n", "/* */"}) {
    const auto result = StringsFile::parse(text);
    EXPECT_TRUE(result.ok()) << text;
    EXPECT_TRUE(result.entries.empty()) << text;
  }
}

TEST(StringsFile, MalformedTableGivesTheLineOfTheFaultAndNoEntries) {
  const struct {
    std::string text;
    int line;
    std::string fault;
  } cases[] = {
      {"\"A\" = \"1\";\n\"B\" = \"2\"\n\"C\" = \"3\";\n", 2, "expected ';' after the text of \"B\""},
      {"\"A\" = \"1\";\n\n\"B\" \"2\";\n", 3, "expected '=' after the key \"B\""},
      {"\"A\" = \"1\";\n\"B\" = \"open\n\nstill open;\n", 2, "never closed"},
      {"\"A\" = \"1\";\n/* open\n\"B\" = \"2\";\n", 2, "comment is never closed"},
      {"\"A\" = \"1\";\n\"B\" = \"bad \\q\";\n", 2, "unknown escape \\q"},
      {"\"A\" = \"\\U12G4\";\n", 1, "four hexadecimal digits"},
      {"\"A\" = \"1\";\n\"B\" = \"\\UD83D alone\";\n", 2, "high surrogate"},
      {"\"A\" = \"\\UDE00\";\n", 1, "low surrogate"},
      {"\"A\" = \"1\";\n\"B\" = \"\xC3\";\n", 2, "not valid UTF-8"},
      {"\"A\" = \"\xC0\xAF\";\n", 1, "not valid UTF-8"},  // overlong '/'
      {"\xFF\xFE\"\0A\0\"\0", 1, "UTF-16"},
      {"\"A\" = \"1\";\n\"B\" =", 2, "file ends where the text of \"B\" should be"},
      {"\"A\" = \"1\";\n= \"2\";\n", 2, "expected a key in double quotes"},
      {"\"A\" = \"1\";\n\"B\" = \"x\\", 2, "ends inside an escape"},
  };
  for (const auto& c : cases) {
    const auto result = StringsFile::parse(c.text);
    EXPECT_FALSE(result.ok()) << c.text;
    EXPECT_EQ(result.errorLine, c.line) << c.text << " -> " << result.error;
    // Only a part of the message is looked for, so its wording may grow around that part.
    EXPECT_NE(result.error.find(c.fault), std::string::npos) << c.text << " -> " << result.error;
    EXPECT_TRUE(result.entries.empty()) << c.text;
  }
}

TEST(StringsFile, UnreadableFileIsAnErrorWithTheFileNamed) {
  const std::filesystem::path missing = "/nonexistent/en.lproj/Localizable.strings";
  const auto result = StringsFile::load(missing);
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(StringsFile::describeError(missing, result), missing.string() + ":0: cannot be read");
}

}  // namespace
}  // namespace kelvray
