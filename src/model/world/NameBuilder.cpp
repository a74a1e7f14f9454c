/*
 * Answers name requests from lists held in memory, keyed by file name and all loaded by the first
 * read. A request turns the country code into a file name, finds the cached list and picks from
 * it; if that yields nothing, countries are drawn at random until one does. Loading ends the
 * process unless some first name and some surname exist, and that is what lets the random draw
 * finish.
 */
#include "model/world/NameBuilder.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "foundation/FileHelper.h"
#include "foundation/HelperMaths.h"
#include "platform/Console.h"
#include "platform/Text.h"

namespace kelvray {
namespace {

std::unique_ptr<NameBuilder>& instance() {
  static std::unique_ptr<NameBuilder> builder;
  return builder;
}

// The carriage return matters: files are split at "\n" alone, so lines ending in "\r\n" still
// carry it until they are trimmed.
constexpr std::string_view kBlanks = " \t\n\r\v\f";

bool anyNames(const std::unordered_map<std::string, std::vector<std::string>>& cache, bool firstName) {
  for (const std::string& code : NameBuilder::getSupportedCountries()) {
    const auto found = cache.find(NameBuilder::getFilenameForCountryCode(code, firstName));
    if (found != cache.end() && !found->second.empty()) return true;
  }
  return false;
}

}  // namespace

NameBuilder& NameBuilder::sharedInstance() {
  auto& builder = instance();
  if (!builder) builder = std::make_unique<NameBuilder>();
  return *builder;
}

// The cached lists go with the builder, so the next request makes a new one and reads the files
// again.
void NameBuilder::closeHandler() { instance().reset(); }

std::string NameBuilder::getMaleFirstNameFromCountry(const std::string& code) {
  // An unlisted code such as "XYZ" finds no cached list, which gives a null pointer, then no name,
  // and so the fallback. An empty list ends up there the same way.
  if (auto name = pickRandomName(readFirstMaleFromFile(code))) return *name;
  return getMaleFirstName();
}

std::string NameBuilder::getSurnameFromCountry(const std::string& code) {
  if (auto name = pickRandomName(readSurnamesForCountry(code))) return *name;
  return getSurname();
}

std::string NameBuilder::getMaleFirstName() { return pickFromAnySupported(true); }
std::string NameBuilder::getSurname() { return pickFromAnySupported(false); }

// The country is drawn first and the name second, so a name in a short list comes up more often
// than one in a long list.
std::string NameBuilder::pickFromAnySupported(bool firstName) {
  // Ends: refreshCache made sure some list of this kind holds a name.
  for (;;) {
    const std::string code = pickRandomCountry();
    const auto* names = firstName ? readFirstMaleFromFile(code) : readSurnamesForCountry(code);
    if (auto name = pickRandomName(names)) return *name;
  }
}

// Adding a code here obliges the bundle to hold both of its files, or refreshCache ends the
// process.
const std::vector<std::string>& NameBuilder::getSupportedCountries() {
  static const std::vector<std::string> codes = {
      "ALB", "ARG", "AUS", "AUT", "BEL", "BIH", "BRA", "CHN", "CIV", "CMR", "COD", "COL", "CRO",
      "CYP", "CZE", "DEN", "ENG", "ESP", "FIN", "FRA", "GER", "GHA", "GRE", "HUN", "IND", "IRL",
      "ISL", "ITA", "JPN", "MAR", "MLI", "MNE", "NED", "NGR", "NIR", "NOR", "POL", "POR", "ROU",
      "RUS", "SCO", "SEN", "SLO", "SRB", "SUI", "SVK", "SWE", "TUR", "UKR", "USA", "WAL"};
  return codes;
}

bool NameBuilder::isCountrySupported(std::string_view code) {
  const auto& codes = getSupportedCountries();
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::string NameBuilder::pickRandomCountry() {
  const auto& codes = getSupportedCountries();
  return codes[static_cast<std::size_t>(HelperMaths::randomIndxFromList(codes))];
}

// The result is also the cache key, so loading and lookup both have to build it here.
std::string NameBuilder::getFilenameForCountryCode(const std::string& code, bool firstName) {
  return code + "_" + (firstName ? "FirstnamesMale.txt" : "Surnames.txt");
}

const std::vector<std::string>* NameBuilder::readFirstMaleFromFile(const std::string& code) {
  return read(getFilenameForCountryCode(code, true));
}

const std::vector<std::string>* NameBuilder::readSurnamesForCountry(const std::string& code) {
  return read(getFilenameForCountryCode(code, false));
}

// The pointer leads into cache_ and is good only until clearCache, refreshCache or closeHandler.
const std::vector<std::string>* NameBuilder::read(const std::string& fileName) {
  if (cache_.empty()) refreshCache();
  const auto found = cache_.find(fileName);
  return found == cache_.end() ? nullptr : &found->second;
}

std::vector<std::string> NameBuilder::readNames(const std::vector<std::string>& lines) {
  std::vector<std::string> names;
  for (const std::string& line : lines) {
    // Tests the untrimmed line, so "#" marks a comment only in the first column.
    if (line.empty() || line.front() == '#') continue;
    // A line of spaces alone would give a person an empty name.
    const std::string_view name = platform::trimmed(line, kBlanks);
    if (!name.empty()) names.emplace_back(name);
  }
  return names;
}

std::optional<std::string> NameBuilder::pickRandomName(const std::vector<std::string>* names) {
  if (!names || names->empty()) return std::nullopt;
  return (*names)[static_cast<std::size_t>(HelperMaths::randomIndxFromList(*names))];
}

// Fills a local map and hands it over at the end, so cache_ only ever receives a full set that
// passed the checks.
void NameBuilder::refreshCache() {
  std::unordered_map<std::string, std::vector<std::string>> cache;
  for (const std::string& code : getSupportedCountries()) {
    for (const bool firstName : {true, false}) {
      const std::string fileName = getFilenameForCountryCode(code, firstName);
      const auto lines = FileHelper::readFileFromBundleStringLines(fileName, "\n");
      if (!lines) platform::fatal("Name list missing or unreadable: " + fileName);
      // A file without names is accepted here and stored as an empty list; only a missing or
      // unreadable one is fatal.
      cache[fileName] = readNames(*lines);
    }
  }
  if (!anyNames(cache, true)) platform::fatal("No first names in any name list");
  if (!anyNames(cache, false)) platform::fatal("No surnames in any name list");
  cache_ = std::move(cache);
}

bool NameBuilder::exportToFile(const std::vector<std::string>& names, const std::filesystem::path& path) {
  std::string text;
  for (const std::string& name : names) text += name + "\n";
  return FileHelper::writeTxt(text, path);
}

}  // namespace kelvray
