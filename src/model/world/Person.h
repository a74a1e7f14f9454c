#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/KeyedArchive.h"

namespace kelvray {

// Who someone is: the index the world gave him, his age, his names and his
// nationality. Footballers and managers build on this.
//
// A person is saved as his class string: his own fields joined with "|",
// then his base class's string. Numbers in it are always written and read
// with "." as the decimal point, whatever the user's locale, so a save
// travels between machines unchanged.
class Person : public platform::Archivable {
 public:
  Person() = default;

  void setUuid(int uuid) { uuid_ = uuid; }
  void setAge(int age) { age_ = age; }
  void setCountryCode(std::string code) { countryCode_ = std::move(code); }
  void setName(std::string firstName, std::string surname);
  // "John Smith" -> John / Smith; "Pelé" -> (none) / Pelé; after the first
  // space everything, further spaces included, is the surname.
  void setFromFullName(const std::string& fullName);

  // "John Smith", or the surname alone without a first name.
  std::string getName() const;
  // The first name, or the surname without one.
  std::string getInformalName() const;
  // "J. Smith" with the dot, "JSmith" without; the surname alone without a
  // first name.
  std::string getInitialAndSurname(bool addDot) const;

  // "uuid|first|surname|country|age", after the fields of a subclass.
  std::string toClassString() const;
  // False when the text lacks fields: a corrupt save, and the person is then
  // not fit to use.
  virtual bool fromClassString(std::string_view text);

  // Logs the fields.
  virtual void debug() const;

  int uuid() const { return uuid_; }
  int age() const { return age_; }
  const std::string& firstName() const { return firstName_; }
  const std::string& surname() const { return surname_; }
  const std::string& countryCode() const { return countryCode_; }

  // Saved under one key, the class's own name, holding the class string.
  std::string archiveClassName() const override { return "Person"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;

 protected:
  // Appends this class's fields and then its base's, each followed by "|"
  // but the last. The whole world is saved as these texts, so they are
  // built in one buffer rather than from temporary pieces.
  virtual void appendClassString(std::string& out) const;
  // Helpers for the class strings of this family; each appends one field
  // and its "|".
  static void appendIntField(std::string& out, long long value);
  // A counter that is 0 is written as an empty field.
  static void appendCountField(std::string& out, long long value);
  // The "|"-separated fields of one level of a saved person: a handful, so
  // held in place rather than on the heap (a saved world has 23,000 people,
  // each read in three or four levels). Fields past the first kMax are left
  // out; no level has that many.
  class Fields {
   public:
    static constexpr std::size_t kMax = 8;
    std::size_t size() const { return count_; }
    std::string_view operator[](std::size_t i) const { return items_[i]; }
    void add(std::string_view field) {
      if (count_ < kMax) items_[count_++] = field;
    }

   private:
    std::array<std::string_view, kMax> items_{};
    std::size_t count_ = 0;
  };
  static Fields splitFields(std::string_view text);
  // The text before the n-th "|" and the text after it; false when the text
  // holds fewer than n of them.
  static bool splitAfterFields(std::string_view text, int n, std::string_view& own, std::string_view& rest);

 private:
  int uuid_ = -1;
  int age_ = 0;
  std::string firstName_;
  std::string surname_;
  std::string countryCode_;
};

}  // namespace kelvray
