/*
 * Archives small object graphs to bytes and reads them back, checking that values, absent fields
 * and concrete classes survive, and that unexpected content is refused with an exact message.
 * Ledger is the root and owns its entries, which may be of a subclass. Each object writes its
 * fields under string keys and reads them by the same keys, while the allow list passed to the
 * decoder decides which class names it accepts.
 */
#include "platform/KeyedArchive.h"

#include <gtest/gtest.h>

#include <bit>

namespace kelvray::platform {
namespace {

class Entry : public Archivable {
 public:
  std::int64_t value = 0;
  std::string archiveClassName() const override { return "Entry"; }
  // The key prefix is the virtual class name, so a BonusEntry writes "BonusEntry.0". Only an
  // object reporting the same class name finds that value again, which is why decoding has to
  // create the right subclass first.
  void encodeWithCoder(KeyedArchiver& coder) const override { coder.encodeInt64(archiveClassName() + ".0", value); }
  void initWithCoder(const KeyedUnarchiver& coder) override { value = coder.decodeInt64(archiveClassName() + ".0"); }
  // Subclasses are decoded by the name they were saved under.
  static std::unique_ptr<Entry> makeForClass(const std::string& name);
};

class BonusEntry : public Entry {
 public:
  std::string archiveClassName() const override { return "BonusEntry"; }
};

// Returns a new object for a saved class name, or null for a name it does not know. A further
// subclass needs a branch here as well as a place in the allow list.
std::unique_ptr<Entry> Entry::makeForClass(const std::string& name) {
  if (name == "Entry") return std::make_unique<Entry>();
  if (name == "BonusEntry") return std::make_unique<BonusEntry>();
  return nullptr;
}

class Ledger : public Archivable {
 public:
  float rate = 0;
  std::optional<std::string> owner;
  std::optional<Date> since;
  std::unique_ptr<Entry> best;
  std::vector<std::unique_ptr<Entry>> entries;

  std::string archiveClassName() const override { return "Ledger"; }
  void encodeWithCoder(KeyedArchiver& coder) const override {
    coder.encodeFloat("Ledger.rate", rate);
    coder.encodeString("Ledger.owner", owner);
    coder.encodeDate("Ledger.since", since);
    coder.encodeObject("Ledger.best", best.get());
    coder.encodeObjects("Ledger.entries", entries);
  }
  void initWithCoder(const KeyedUnarchiver& coder) override {
    rate = coder.decodeFloat("Ledger.rate");
    owner = coder.decodeString("Ledger.owner");
    since = coder.decodeDate("Ledger.since");
    best = coder.decodeObject<Entry>("Ledger.best");
    entries = coder.decodeObjects<Entry>("Ledger.entries");
  }
};

AllowedClasses allowed() {
  AllowedClasses classes{archive_class::kArray, archive_class::kString, archive_class::kNumber, archive_class::kDate,
                         "Ledger", "Entry"};
  // The second name is the base: this lets a BonusEntry stand where an Entry is asked for.
  classes.allowSubclass("BonusEntry", "Entry");
  return classes;
}

Ledger sample() {
  Ledger ledger;
  // These bits are the float nearest to 0.1, which has no exact binary form, so comparing bits
  // later reveals even the smallest rounding.
  ledger.rate = std::bit_cast<float>(0x3DCCCCCDu);
  ledger.since = Date{1'765'000'000.25};
  ledger.entries.push_back(std::make_unique<Entry>());
  ledger.entries.push_back(std::make_unique<BonusEntry>());
  ledger.entries[0]->value = -50'000;
  // Too large for 32 bits, so a narrowed integer would not come back equal.
  ledger.entries[1]->value = 9'999'999'999;
  return ledger;
}

TEST(KeyedArchiveTest, ObjectsComeBackWithTheirClassesAndExactValues) {
  const Ledger original = sample();
  std::string error;
  auto copy = unarchiveObject<Ledger>(KeyedArchiver::archivedData(original), allowed(), &error);
  ASSERT_TRUE(copy) << error;
  EXPECT_EQ(std::bit_cast<std::uint32_t>(copy->rate), 0x3DCCCCCDu);
  EXPECT_FALSE(copy->owner);  // nil stays nil
  EXPECT_FALSE(copy->best);
  EXPECT_EQ(copy->since, original.since);
  ASSERT_EQ(copy->entries.size(), 2u);
  EXPECT_EQ(copy->entries[0]->archiveClassName(), "Entry");
  EXPECT_EQ(copy->entries[1]->archiveClassName(), "BonusEntry");
  EXPECT_EQ(copy->entries[1]->value, 9'999'999'999);
}

TEST(KeyedArchiveTest, RefusesWhatTheListDoesNotAllowOrWhatIsMalformed) {
  const Bytes bytes = KeyedArchiver::archivedData(sample());
  struct Case {
    const char* name;
    AllowedClasses classes;
    const char* error;
  } cases[] = {
      {"subclass not registered",
       AllowedClasses{archive_class::kArray, archive_class::kNumber, archive_class::kDate, "Ledger", "Entry"},
       "class BonusEntry is not allowed"},
      {"value kind not listed", AllowedClasses{archive_class::kArray, archive_class::kDate, "Ledger", "Entry"},
       "class Number is not allowed"},
  };
  for (auto& c : cases) {
    // An unrelated subclass of Entry is registered in both cases, so BonusEntry is refused for its
    // own name and not because the list holds no subclasses at all.
    c.classes.allowSubclass("Other", "Entry");
    std::string error;
    EXPECT_FALSE(unarchiveObject<Ledger>(bytes, c.classes, &error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }

  std::string error;
  // Every class in the data is allowed here; only the requested root type differs from the saved
  // one.
  EXPECT_FALSE(unarchiveObject<Entry>(bytes, allowed(), &error));
  EXPECT_EQ(error, "unexpected class Ledger in Ledger");

  // A number where text belongs is damage, not an empty field.
  class WrongKind : public Ledger {
    // The class name is inherited, so this is saved as a Ledger holding a single field. The
    // missing rate is read before owner and raises no error, which leaves the wrong kind as the
    // one reported.
    void encodeWithCoder(KeyedArchiver& coder) const override { coder.encodeInt32("Ledger.owner", 3); }
  };
  EXPECT_FALSE(unarchiveObject<Ledger>(KeyedArchiver::archivedData(WrongKind()), allowed(), &error));
  EXPECT_EQ(error, "field Ledger.owner of Ledger is not text");
}

}  // namespace
}  // namespace kelvray::platform
