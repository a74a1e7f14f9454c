/*
 * Calls the rules of club creation directly: the edits of a name field, the table of badges and
 * the form that joins them. The name rules take a text and hand back a verdict with the resulting
 * text, so their cases are plain tables and need no set-up. The form does keep state (its mode,
 * the fields, whether a setup has started), so the order of calls counts in its tests. The form
 * picks a badge by its place in the table and finds a taken-over club's badge by the logo's name,
 * so the form tests lean on places the table test pins, such as 97 for BadgeRedWhite.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/ImageLookup.h"
#include "support/UiTest.h"
#include "rules/clubcreation/ClubBadges.h"
#include "rules/clubcreation/ClubCreationForm.h"
#include "rules/clubcreation/NameFieldRules.h"

namespace kelvray::ui {
namespace {

using Verdict = NameFieldRules::Verdict;
using Field = ClubCreationForm::Field;
using Kind = ClubCreationForm::NextOutcome::Kind;

// One UTF-16 unit per letter, so n is exactly the length that the 26-unit limit counts.
std::u16string units(std::size_t n) { return std::u16string(n, u'a'); }

// ---- Edits of the name fields ----

TEST(NameFieldRulesTest, EditsFitTwentySixUnitsAndLineBreaksNeverGetIn) {
  // start and length mark the selection in UTF-16 units, with length 0 for a bare cursor. text is
  // the whole field afterwards: for Refuse and EndEditing it is current, untouched.
  struct Case {
    const char* name;
    std::u16string current;
    std::size_t start, length;
    std::u16string insertion;
    Verdict verdict;
    std::u16string text;
  } cases[] = {
      {"the 26th character", units(25), 25, 0, u"b", Verdict::Accept, units(25) + u"b"},
      {"a 27th character", units(26), 26, 0, u"b", Verdict::Refuse, units(26)},
      {"a paste that overflows is refused whole", units(20), 20, 0, u"1234567", Verdict::Refuse, units(20)},
      {"a paste over a selection counts what it replaces", units(26), 3, 5, u"XXXXX", Verdict::Accept,
       u"aaaXXXXX" + units(18)},
      {"an emoji counts two units", units(25), 25, 0, u"\U0001F3DF", Verdict::Refuse, units(25)},
      {"an emoji that fits", units(24), 24, 0, u"\U0001F3DF", Verdict::Accept, units(24) + u"\U0001F3DF"},
      {"deleting", u"Town", 0, 1, u"", Verdict::Accept, u"own"},
      {"a lone line break ends editing", u"Town", 4, 0, u"\n", Verdict::EndEditing, u"Town"},
      {"so does a lone CR LF", u"Town", 2, 0, u"\r\n", Verdict::EndEditing, u"Town"},
      {"line breaks inside a paste are dropped", u"", 0, 0, u"Harbour\nTown\r\n", Verdict::Accept, u"HarbourTown"},
      // Without the drop, a line break let any length through.
      {"a long paste holding a line break is still refused", u"", 0, 0, units(20) + u"\n" + units(10),
       Verdict::Refuse, u""},
      {"a paste that fits once its breaks are dropped", units(20), 20, 0, u"\u2028abcdef", Verdict::Accept,
       units(20) + u"abcdef"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The limit is on the result, not on the insertion: 26 units less 5 selected plus 5 pasted is
    // 26 and passes, while 20 plus 7 is 27 and is refused whole, not cut. Breaks go before the
    // count, so U+2028 and six letters on top of 20 units also make 26.
    const auto outcome = NameFieldRules::edit(c.current, c.start, c.length, c.insertion);
    EXPECT_EQ(outcome.verdict, c.verdict);
    EXPECT_TRUE(outcome.text == c.text);
  }
}

// A field reports only its text before and after; the insertion is found
// from them, even among repeated letters.
TEST(NameFieldRulesTest, AChangeIsReadFromTheTextsBeforeAndAfter) {
  // cursor is where the cursor stands in after, just behind what was inserted. For "Harbour" and
  // 5, one unit longer than before, the insertion is the unit at 4, the "o". For "aaa" the letters
  // alone could not tell which "a" is new; cursor 1 says the first.
  struct Case {
    const char* name;
    std::u16string before, after;
    std::size_t cursor;
    Verdict verdict;
    std::u16string text;
  } cases[] = {
      {"typed in the middle", u"Harbur", u"Harbour", 5, Verdict::Accept, u"Harbour"},
      {"a repeated letter", u"aa", u"aaa", 1, Verdict::Accept, u"aaa"},
      {"a pasted lone break", u"Town", u"To\nwn", 3, Verdict::EndEditing, u"Town"},
      {"a pasted break among letters", u"", u"Quay\nRoad", 9, Verdict::Accept, u"QuayRoad"},
      {"overflowing", units(26), units(27), 27, Verdict::Refuse, units(26)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto outcome = NameFieldRules::change(c.before, c.after, c.cursor);
    EXPECT_EQ(outcome.verdict, c.verdict);
    // A failure here prints only the expression, not the two texts, so the trace with the case's
    // name is what tells the rows apart.
    EXPECT_TRUE(outcome.text == c.text);
  }
}

TEST(NameFieldRulesTest, ThePlaceholderEmptiesOnEditAndComesBackForABlankName) {
  const std::u16string placeholder = u"Club Name";
  EXPECT_TRUE(NameFieldRules::onBeginEdit(placeholder, placeholder).empty());
  EXPECT_TRUE(NameFieldRules::onBeginEdit(u"Club", placeholder) == u"Club");
  // Blank covers more than the empty text: ASCII spaces, a tab and the wide U+3000 space that East
  // Asian keyboards type.
  for (const std::u16string& blank : {std::u16string(), std::u16string(u"   "), std::u16string(u"\u3000 \t")})
    EXPECT_TRUE(NameFieldRules::onEndEdit(blank, placeholder) == placeholder);
  // Spaces around a name are the player's: kept as typed.
  EXPECT_TRUE(NameFieldRules::onEndEdit(u" Town ", placeholder) == u" Town ");
  // The literal is split after \x9F because a hex escape takes every hex digit that follows, and
  // the "ba" of "ball" would be read as part of it.
  const std::string mixed = "Fu\xC3\x9F" "ball \xE5\xA4\xA7\xE9\x98\xAA \xF0\x9F\x8F\x9F";
  EXPECT_EQ(NameFieldRules::toUtf8(NameFieldRules::fromUtf8(mixed)), mixed);
  // Seven units for the first word, a space, two for the Chinese characters, a space and two for
  // the emoji's surrogate pair: 13.
  EXPECT_EQ(NameFieldRules::fromUtf8(mixed).size(), 13u);
}

// ---- The badges ----

class ClubBadgesTest : public testing::UiTest {};

TEST_F(ClubBadgesTest, TheBadgeTableIsOrderedWithColoursAndArtForEveryBadge) {
  const auto& badges = ClubBadges::getColoursAndTeamLogos();
  ASSERT_EQ(badges.size(), ClubBadges::kCount);
  for (std::size_t i = 0; i < badges.size(); ++i) {
    SCOPED_TRACE(badges[i].right);
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(badges[i].right.rfind("Badge", 0), 0u);
    if (i > 0) {
      // Strictly less, so a badge listed twice fails as well as one out of order.
      EXPECT_LT(badges[i - 1].right, badges[i].right);
    }
    ASSERT_EQ(badges[i].left.size(), 6u);
    EXPECT_EQ(badges[i].left.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_TRUE(ImageLookup::pathForImage(badges[i].right).has_value());
  }
  // Badges are picked by index, so an entry added or removed ahead of one of these moves it and
  // changes what a given pick means.
  struct Expected {
    std::size_t index;
    const char* colour;
    const char* image;
  } fixed[] = {{0, "151515", "BadgeBlack"},  {10, "454548", "BadgeBlackWhite"},
               {46, "B49C88", "BadgeCreamDark"}, {97, "FF1515", "BadgeRedWhite"},
               {127, "FFEC12", "BadgeYellowWhiteBlueLight"}};
  for (const Expected& e : fixed) {
    EXPECT_EQ(badges[e.index].left, e.colour);
    EXPECT_EQ(badges[e.index].right, e.image);
  }
}

// The folder and the extension are dropped and the rest must match a whole name: BadgeRedWhiteGold
// finds nothing although it begins with BadgeRedWhite.
TEST(ClubBadgesLookupTest, AClubLogoFindsItsBadgeByBaseName) {
  struct Case {
    const char* logo;
    const char* found;  // nullptr: none
  } cases[] = {
      {"BadgeRedWhite.png", "BadgeRedWhite"},
      {"/home/x/GameData/Regions/England/BadgeRedWhite.png", "BadgeRedWhite"},
      {"BadgeBlue", "BadgeBlue"},
      {"BadgeBlue.svg", "BadgeBlue"},
      {"BadgeRedWhiteGold.png", nullptr},
      {"Logo-0.png", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logo);
    const auto found = ClubBadges::findLogoEntry(c.logo);
    // Stops the test on a mismatch, so c.found is not null when it is compared below.
    ASSERT_EQ(found.has_value(), c.found != nullptr);
    if (found) {
      EXPECT_EQ(found->right, c.found);
    }
  }
  EXPECT_EQ(ClubBadges::findLogoEntry("BadgeRedWhite.png")->left, "FF1515");
}

// ---- The form ----

ClubCreationForm newForm() { return ClubCreationForm(u"Club Name", u"Stadium Name"); }

// setNewMode comes first because it clears the form; called after the setters it would wipe them.
// A field whose flag is false keeps its placeholder or stays unset.
void fill(ClubCreationForm& form, bool name, bool nat, bool stadium, bool badge) {
  form.setNewMode();
  if (name) form.setClubName(u"Harbour Town");
  if (nat) form.setSelectedNat("ENG");
  if (stadium) form.setStadiumName(u"Quay Road");
  if (badge) form.pickBadge(97);
}

TEST(ClubCreationFormTest, NextNamesTheFirstMissingFieldAndStartsTheSetupOnce) {
  struct Case {
    bool name, nat, stadium, badge;
    std::optional<Field> missing;
  } cases[] = {
      {false, false, false, false, Field::Name}, {false, true, true, true, Field::Name},
      {true, false, false, false, Field::Nationality}, {true, false, true, true, Field::Nationality},
      {true, true, false, false, Field::Stadium}, {true, true, false, true, Field::Stadium},
      {true, true, true, false, Field::Badge},  {true, true, true, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << c.nat << c.stadium << c.badge);
    ClubCreationForm form = newForm();
    fill(form, c.name, c.nat, c.stadium, c.badge);
    EXPECT_EQ(form.okToContinue(), c.missing);
  }
  // A typed name equal to the placeholder, or emptied, is no name.
  ClubCreationForm form = newForm();
  fill(form, true, true, true, true);
  form.setClubName(u"Club Name");
  EXPECT_EQ(form.okToContinue(), Field::Name);
  form.setClubName(u"");
  // A refused press does not count as the start: once the name is mended, the next press still
  // gives Start.
  const auto refused = form.pressNext();
  EXPECT_EQ(refused.kind, Kind::Refused);
  EXPECT_EQ(refused.missing, Field::Name);
  EXPECT_EQ(refused.sound, SoundEffect::Error);

  form.setClubName(u" Harbour Town ");
  const auto started = form.pressNext();
  EXPECT_EQ(started.kind, Kind::Start);
  EXPECT_EQ(started.sound, SoundEffect::Counter);
  // After a Start the form ignores Next, without a sound, until setupFailed is called, so a double
  // click cannot begin two setups.
  EXPECT_EQ(form.pressNext().kind, Kind::Ignored);
  EXPECT_EQ(form.pressNext().sound, std::nullopt);
  // A setup that found nothing to do leaves Next open again.
  form.setupFailed();
  EXPECT_EQ(form.pressNext().kind, Kind::Start);

  const NewClubSetup::Inputs in = form.inputs();
  EXPECT_EQ(in.existingTeamUUID, -1);
  // The outer spaces reach the setup as typed; nothing trims them on the way.
  EXPECT_EQ(in.clubName, " Harbour Town ");
  EXPECT_EQ(in.stadiumName, "Quay Road");
  EXPECT_EQ(in.selectedNat, "ENG");
  EXPECT_EQ(in.selectedLogo.left, "FF1515");
  EXPECT_EQ(in.selectedLogo.right, "BadgeRedWhite");
}

TEST(ClubCreationFormTest, ATakeOverFillsAndLocksTheFormAndNewClubClearsIt) {
  ClubCreationForm form = newForm();
  EXPECT_EQ(form.mode(), ClubCreationForm::Mode::Start);
  EXPECT_FALSE(form.panelShown());
  EXPECT_EQ(form.existingTeamUUID(), -1);
  // With no badge chosen all show in full; a choice dims the others to 0.25, as the two checks
  // after fill show.
  EXPECT_DOUBLE_EQ(form.badgeAlpha("BadgeRed"), 1.0);

  fill(form, true, true, true, true);
  EXPECT_DOUBLE_EQ(form.badgeAlpha("BadgeRedWhite"), 1.0);
  EXPECT_DOUBLE_EQ(form.badgeAlpha("BadgeRed"), 0.25);

  form.setExitingMode({42, "Eastbrook Rovers", "SCO", "Mill Lane", "BadgeGreenWhite.png"});
  EXPECT_EQ(form.mode(), ClubCreationForm::Mode::TakeOver);
  EXPECT_TRUE(form.inputsLocked());
  EXPECT_TRUE(form.panelShown());
  EXPECT_EQ(form.existingTeamUUID(), 42);
  EXPECT_TRUE(form.clubName() == u"Eastbrook Rovers");
  EXPECT_EQ(form.selectedNat(), "SCO");
  EXPECT_EQ(form.selectedLogo()->right, "BadgeGreenWhite");
  // While the form is locked a pick returns false and leaves the club's own badge chosen.
  EXPECT_FALSE(form.pickBadge(0));
  EXPECT_EQ(form.selectedLogo()->right, "BadgeGreenWhite");
  EXPECT_EQ(form.okToContinue(), std::nullopt);
  EXPECT_EQ(form.inputs().existingTeamUUID, 42);

  // A logo that is none of ours leaves no badge, and the locked grid cannot
  // give one: such a club cannot be taken over (the bundled world has none).
  form.setExitingMode({7, "Odd Logo FC", "WAL", "Pit Road", "/imports/odd.png"});
  // The badge of the club taken before must not linger: the second call replaces BadgeGreenWhite
  // with none.
  EXPECT_EQ(form.selectedLogo(), std::nullopt);
  EXPECT_EQ(form.okToContinue(), Field::Badge);

  form.setNewMode();
  EXPECT_EQ(form.mode(), ClubCreationForm::Mode::NewClub);
  EXPECT_FALSE(form.inputsLocked());
  EXPECT_EQ(form.existingTeamUUID(), -1);
  EXPECT_TRUE(form.clubName() == u"Club Name");
  EXPECT_TRUE(form.stadiumName() == u"Stadium Name");
  EXPECT_EQ(form.selectedNat(), std::nullopt);
  EXPECT_EQ(form.selectedLogo(), std::nullopt);
  EXPECT_TRUE(form.pickBadge(5));
  // One past the last index. The form is unlocked by now, as the pick of 5 shows, so it is the
  // range that refuses this one.
  EXPECT_FALSE(form.pickBadge(ClubBadges::kCount));
}

}  // namespace
}  // namespace kelvray::ui
