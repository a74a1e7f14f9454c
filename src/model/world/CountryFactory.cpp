/*
 * Turns a fixed list of codes and names into owned Country objects and answers lookups and random
 * draws over them. Two members describe the same countries: table_ owns them in list order and
 * byCode_ maps a code to a raw pointer into it, so a change to one has to be matched in the other.
 * One factory lives behind instance(), built on demand and dropped by closeFactory. A new factory
 * is empty: until countries are added, lookups and draws give nullptr. The weighted draw first
 * picks a code from a short list, then looks it up in the table.
 */
#include "model/world/CountryFactory.h"

#include <utility>

#include "foundation/HelperMaths.h"
#include "foundation/SortHelper.h"
#include "platform/Platform.h"

namespace kelvray {
namespace {

// Holds plain string literals, so the list is a compile-time constant; std::string objects are
// first made in the call to addCountry.
struct CountryEntry {
  const char* code;
  const char* name;
};

// Code and English name, in the order the table has always had.
constexpr CountryEntry kCountries[] = {
      {"AFG", "Afghanistan"},
      {"AHO", "Netherlands Antilles"},
      {"ALB", "Albania"},
      {"ALG", "Algeria"},
      {"AND", "Andorra"},
      {"ANG", "Angola"},
      {"ANT", "Antigua and Barbuda"},
      {"ARG", "Argentina"},
      {"ARM", "Armenia"},
      {"ARU", "Aruba"},
      {"ASA", "American Samoa"},
      {"AUS", "Australia"},
      {"AUT", "Austria"},
      {"AZE", "Azerbaijan"},
      {"BAH", "Bahamas"},
      {"BAN", "Bangladesh"},
      {"BAR", "Barbados"},
      {"BDI", "Burundi"},
      {"BEL", "Belgium"},
      {"BEN", "Benin"},
      {"BER", "Bermuda"},
      {"BHU", "Bhutan"},
      {"BIH", "Bosnia and Herzegovina"},
      {"BIZ", "Belize"},
      {"BLR", "Belarus"},
      {"BOL", "Bolivia"},
      {"BOT", "Botswana"},
      {"BRA", "Brazil"},
      {"BRN", "Bahrain"},
      {"BRU", "Brunei"},
      {"BUL", "Bulgaria"},
      {"BUR", "Burkina Faso"},
      {"CAF", "Central African Republic"},
      {"CAM", "Cambodia"},
      {"CAN", "Canada"},
      {"CAY", "Cayman Islands"},
      {"CGO", "Republic of the Congo"},
      {"CHA", "Chad"},
      {"CHI", "Chile"},
      {"CHN", "China"},
      {"CIV", "Cote d'Ivoire"},
      {"CMR", "Cameroon"},
      {"COD", "Democratic Republic of the Congo"},
      {"COK", "Cook Islands"},
      {"COL", "Colombia"},
      {"COM", "Comoros"},
      {"CPV", "Cape Verde"},
      {"CRC", "Costa Rica"},
      {"CRO", "Croatia"},
      {"CUB", "Cuba"},
      {"CYP", "Cyprus"},
      {"CZE", "Czech Republic"},
      {"DEN", "Denmark"},
      {"DJI", "Djibouti"},
      {"DMA", "Dominica"},
      {"DOM", "Dominican Republic"},
      {"ECU", "Ecuador"},
      {"EGY", "Egypt"},
      {"ENG", "England"},
      {"ERI", "Eritrea"},
      {"ESA", "El Salvador"},
      {"ESP", "Spain"},
      {"EST", "Estonia"},
      {"ETH", "Ethiopia"},
      {"FIJ", "Fiji"},
      {"FIN", "Finland"},
      {"FRA", "France"},
      {"FSM", "Micronesia"},
      {"GAB", "Gabon"},
      {"GAM", "Gambia"},
      {"GBS", "Guinea-Bissau"},
      {"GEO", "Georgia"},
      {"GEQ", "Equatorial Guinea"},
      {"GER", "Germany"},
      {"GHA", "Ghana"},
      {"GRE", "Greece"},
      {"GRN", "Grenada"},
      {"GUA", "Guatemala"},
      {"GUI", "Guinea"},
      {"GUM", "Guam"},
      {"GUY", "Guyana"},
      {"HAI", "Haiti"},
      {"HKG", "Hong Kong"},
      {"HON", "Honduras"},
      {"HUN", "Hungary"},
      {"INA", "Indonesia"},
      {"IND", "India"},
      {"IRI", "Iran"},
      {"IRL", "Ireland"},
      {"IRQ", "Iraq"},
      {"ISL", "Iceland"},
      {"ISR", "Israel"},
      {"ISV", "United States Virgin Islands"},
      {"ITA", "Italy"},
      {"IVB", "British Virgin Islands"},
      {"JAM", "Jamaica"},
      {"JOR", "Jordan"},
      {"JPN", "Japan"},
      {"KAZ", "Kazakhstan"},
      {"KEN", "Kenya"},
      {"KGZ", "Kyrgyzstan"},
      {"KIR", "Kiribati"},
      {"KOR", "South Korea"},
      {"KSA", "Saudi Arabia"},
      {"KUW", "Kuwait"},
      {"LAO", "Laos"},
      {"LAT", "Latvia"},
      {"LBA", "Libya"},
      {"LBR", "Liberia"},
      {"LCA", "Saint Lucia"},
      {"LES", "Lesotho"},
      {"LIB", "Lebanon"},
      {"LIE", "Liechtenstein"},
      {"LTU", "Lithuania"},
      {"LUX", "Luxembourg"},
      {"MAD", "Madagascar"},
      {"MAR", "Morocco"},
      {"MAS", "Malaysia"},
      {"MAW", "Malawi"},
      {"MDA", "Moldova"},
      {"MDV", "Maldives"},
      {"MEX", "Mexico"},
      {"MGL", "Mongolia"},
      {"MHL", "Marshall Islands"},
      {"MKD", "Macedonia"},
      {"MLI", "Mali"},
      {"MLT", "Malta"},
      {"MNE", "Montenegro"},
      {"MON", "Monaco"},
      {"MOZ", "Mozambique"},
      {"MRI", "Mauritius"},
      {"MTN", "Mauritania"},
      {"MYA", "Myanmar"},
      {"NAM", "Namibia"},
      {"NCA", "Nicaragua"},
      {"NED", "Netherlands"},
      {"NEP", "Nepal"},
      {"NGR", "Nigeria"},
      {"NIG", "Niger"},
      {"NIR", "Northern Ireland"},
      {"NOR", "Norway"},
      {"NRU", "Nauru"},
      {"NZL", "New Zealand"},
      {"OMA", "Oman"},
      {"PAK", "Pakistan"},
      {"PAN", "Panama"},
      {"PAR", "Paraguay"},
      {"PER", "Peru"},
      {"PHI", "Philippines"},
      {"PLE", "Palestine"},
      {"PLW", "Palau"},
      {"PNG", "Papua New Guinea"},
      {"POL", "Poland"},
      {"POR", "Portugal"},
      {"PRK", "North Korea"},
      {"PUR", "Puerto Rico"},
      {"QAT", "Qatar"},
      {"ROU", "Romania"},
      {"RSA", "South Africa"},
      {"RUS", "Russia"},
      {"RWA", "Rwanda"},
      {"SAM", "Samoa"},
      {"SCO", "Scotland"},
      {"SEN", "Senegal"},
      {"SEY", "Seychelles"},
      {"SGP", "Singapore"},
      {"SKN", "Saint Kitts and Nevis"},
      {"SLE", "Sierra Leone"},
      {"SLO", "Slovenia"},
      {"SMR", "San Marino"},
      {"SOL", "Solomon Islands"},
      {"SOM", "Somalia"},
      {"SRB", "Serbia"},
      {"SRI", "Sri Lanka"},
      {"STP", "Sao Tome and Principe"},
      {"SUD", "Sudan"},
      {"SUI", "Switzerland"},
      {"SUR", "Suriname"},
      {"SVK", "Slovakia"},
      {"SWE", "Sweden"},
      {"SWZ", "Swaziland"},
      {"SYR", "Syria"},
      {"TAN", "Tanzania"},
      {"TGA", "Tonga"},
      {"THA", "Thailand"},
      {"TJK", "Tajikistan"},
      {"TKM", "Turkmenistan"},
      {"TLS", "Timor-Leste"},
      {"TOG", "Togo"},
      {"TPE", "Republic of China"},
      {"TRI", "Trinidad and Tobago"},
      {"TUN", "Tunisia"},
      {"TUR", "Turkey"},
      {"TUV", "Tuvalu"},
      {"TWN", "Taiwan"},
      {"UAE", "United Arab Emirates"},
      {"UGA", "Uganda"},
      {"UKR", "Ukraine"},
      {"URU", "Uruguay"},
      {"USA", "United States"},
      {"UZB", "Uzbekistan"},
      {"VAN", "Vanuatu"},
      {"VEN", "Venezuela"},
      {"VIE", "Vietnam"},
      {"VIN", "Saint Vincent and the Grenadines"},
      {"WAL", "Wales"},
      {"YEM", "Yemen"},
      {"ZAM", "Zambia"},
      {"ZIM", "Zimbabwe"},
      {"FRO", "Faroe Islands"},
      {"GIB", "Gibraltar"},
      {"KOS", "Kosovo"},
};

// The static is constructed on the first call, so it is ready even for a caller running during
// static initialisation. It is a pointer rather than an object so that closeFactory can destroy
// the factory and a later sharedInstance can build another.
std::unique_ptr<CountryFactory>& instance() {
  static std::unique_ptr<CountryFactory> factory;
  return factory;
}

}  // namespace

// After closeFactory the next call builds a new factory with an empty table, which has to be
// filled again. References kept from before the close dangle.
CountryFactory& CountryFactory::sharedInstance() {
  auto& factory = instance();
  if (!factory) factory = std::make_unique<CountryFactory>();
  return *factory;
}

void CountryFactory::closeFactory() { instance().reset(); }

// Clearing first makes a repeated call end with exactly the built-in list: countries added
// separately are gone and renamed ones have their built-in name back.
void CountryFactory::addCountries() {
  tidyUp();
  for (const CountryEntry& entry : kCountries) addCountry(entry.code, entry.name);
}

void CountryFactory::addCountry(const std::string& code, const std::string& name) {
  auto country = std::make_unique<Country>(code, name);
  const auto found = byCode_.find(code);
  // A new code skips the linear search; only a replacement pays for it.
  if (found != byCode_.end()) {
    for (auto& slot : table_) {
      // The index holds the address of the owned object, so comparing addresses finds its slot.
      if (slot.get() == found->second) {
        // Assigning into the slot keeps the list position but frees the old Country. The index is
        // repointed straight after, or getCountry would return the freed object.
        slot = std::move(country);
        found->second = slot.get();
        return;
      }
    }
  }
  // The raw pointer is read before the move, which leaves country null. The Country keeps its heap
  // address when table_ grows, so the indexed pointer stays good.
  byCode_[code] = country.get();
  table_.push_back(std::move(country));
}

void CountryFactory::tidyUp() {
  // The index goes first, so it never holds pointers to freed countries.
  byCode_.clear();
  table_.clear();
}

const Country* CountryFactory::getCountry(std::string_view code) const {
  // The map is keyed by std::string without a transparent hash, so the view has to be copied into
  // a string to search.
  const auto found = byCode_.find(std::string(code));
  return found == byCode_.end() ? nullptr : found->second;
}

// Scans in table order, since only codes are indexed. The comparison is exact, so "england" does
// not find "England", and the first of two equal names wins.
const Country* CountryFactory::getCountryByName(std::string_view name) const {
  for (const auto& country : table_)
    if (country->name() == name) return country.get();
  return nullptr;
}

// The code is not checked against the table and its letter case is kept in the file name.
std::filesystem::path CountryFactory::getFlagForCountry(const std::string& code) {
  return platform::Platform::paths().bundleRoot / kFlagFolder / (code + kFlagExtension);
}

const Country* CountryFactory::getRandomCountry() const {
  // A negative index means the table is empty.
  const int index = HelperMaths::randomIndxFromList(table_);
  return index < 0 ? nullptr : table_[static_cast<std::size_t>(index)].get();
}

// The list must not be empty, because the drawn index is used unchecked. A listed code that is not
// in the table falls back to a draw over the whole table, so the result is nullptr only when the
// table is empty.
const Country* CountryFactory::pickFrom(const std::vector<std::string>& codes) const {
  const std::string& code = codes[static_cast<std::size_t>(HelperMaths::randomIndxFromList(codes))];
  const Country* country = getCountry(code);
  return country ? country : getRandomCountry();
}

const Country* CountryFactory::getRandomCountryFootballBased() const {
  // Compared as floats: a draw that lands exactly on a threshold float
  // belongs to the band below it.
  const float x = HelperMaths::randomFloat0to1();
  // One draw selects the band: 0.3 picks from the primary list, 0.55 from the secondary and 0.9
  // from the whole table. Within the primary band each of the nine codes has a chance of about 0.4
  // / 9, or 4.4%; in the secondary each of the 34 has about 1.2%. The last band includes the
  // listed nations too, so they can also come up there.
  if (x <= 0.4f) return pickFrom(getPrimaryFootyNationalities());
  if (x <= 0.8f) return pickFrom(getSecondaryFootyNationalities());
  return getRandomCountry();
}

const std::vector<std::string>& CountryFactory::getPrimaryFootyNationalities() {
  // Built once and kept until the program ends, so the returned reference can be held. The codes
  // must match table codes exactly, or pickFrom draws from everywhere instead.
  static const std::vector<std::string> codes = {"ARG", "BRA", "ENG", "ESP", "FRA", "GER", "ITA", "NED", "POR"};
  return codes;
}

// Shares no code with the primary list; a code in both would be drawn from both bands.
const std::vector<std::string>& CountryFactory::getSecondaryFootyNationalities() {
  static const std::vector<std::string> codes = {
      "AUS", "AUT", "BEL", "BIH", "CHI", "CHN", "CMR", "CRO", "CZE", "DEN", "EST", "FIN",
      "GRE", "IRL", "ISL", "JPN", "KOR", "MEX", "NGR", "NIR", "NOR", "POL", "ROU", "RUS",
      "SCO", "SEN", "SRB", "SUI", "SWE", "TUR", "UKR", "URU", "USA", "WAL"};
  return codes;
}

// Returns bare codes without folder or extension; getFlagForCountry makes a path from one.
std::vector<std::string> CountryFactory::getAllFlagsFilenames(bool sortedByName) const {
  std::vector<const Country*> ordered = countries();
  // Only this local list of pointers is reordered; table_ keeps its order.
  if (sortedByName) ordered = SortHelper::sortCountriesByDisplayName(std::move(ordered));
  std::vector<std::string> codes;
  codes.reserve(ordered.size());
  for (const Country* country : ordered) codes.push_back(country->code());
  return codes;
}

// The pointers are not owning and the list is a snapshot: countries added later do not appear in
// it.
std::vector<const Country*> CountryFactory::countries() const {
  std::vector<const Country*> list;
  list.reserve(table_.size());
  for (const auto& country : table_) list.push_back(country.get());
  return list;
}

}  // namespace kelvray
