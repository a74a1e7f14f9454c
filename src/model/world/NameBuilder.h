#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelvray {

// Random male first names and surnames by nationality, drawn from the name
// lists in the bundle ("<CODE>_FirstnamesMale.txt", "<CODE>_Surnames.txt")
// for the 51 countries that have them. All lists are read on the first
// request and kept for the life of the process. Main thread only.
//
// A country without a list, or with an empty one, is answered from another
// supported country picked at random.
class NameBuilder {
 public:
  static NameBuilder& sharedInstance();
  static void closeHandler();

  std::string getMaleFirstNameFromCountry(const std::string& code);
  std::string getSurnameFromCountry(const std::string& code);
  // From a supported country picked at random.
  std::string getMaleFirstName();
  std::string getSurname();

  static const std::vector<std::string>& getSupportedCountries();
  static bool isCountrySupported(std::string_view code);
  static std::string pickRandomCountry();
  // "ENG_FirstnamesMale.txt" or "ENG_Surnames.txt".
  static std::string getFilenameForCountryCode(const std::string& code, bool firstName);

  // The cached list of a code's file, or of a list file by name; nullptr
  // for a file the bundle's lists do not include. Builds the cache first
  // when it is empty.
  const std::vector<std::string>* readFirstMaleFromFile(const std::string& code);
  const std::vector<std::string>* readSurnamesForCountry(const std::string& code);
  const std::vector<std::string>* read(const std::string& fileName);

  // The names of a list file's lines: each line trimmed of surrounding white
  // space; blank lines and lines starting with "#" skipped.
  static std::vector<std::string> readNames(const std::vector<std::string>& lines);
  // Uniformly one of the names; nothing for an empty or absent list.
  static std::optional<std::string> pickRandomName(const std::vector<std::string>* names);

  // Reads every list afresh. A missing or unreadable list, or lists that
  // hold no first name or no surname at all, are corrupt bundle data and
  // end the process.
  void refreshCache();
  void clearCache() { cache_.clear(); }

  // One name a line; false when the file cannot be written.
  static bool exportToFile(const std::vector<std::string>& names, const std::filesystem::path& path);

 private:
  std::string pickFromAnySupported(bool firstName);

  std::unordered_map<std::string, std::vector<std::string>> cache_;
};

}  // namespace kelvray
