/*
 * Turns a generated region into a zip archive of small text files. regionFiles lays out the
 * folders, league files and team files in memory, and writeRegionArchive stores them in that order
 * under a partial name, then renames the finished archive. A failure at any step removes the
 * partial file and reports the reason through the error string.
 */
#include "RegionArchive.h"

#include <zip.h>

#include <cstdio>
#include <system_error>

namespace kelvray::worldgen {

namespace fs = std::filesystem;

namespace {

std::string tenth(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  return buffer;
}

// The kind is made a string first, since adding a char to a literal would move a pointer. Fields
// are not escaped, so they must contain no semicolon or newline.
std::string personLine(char kind, const Person& person) {
  return std::string(1, kind) + ";" + person.first + ";" + person.surname + ";" + std::to_string(person.age) + ";" +
         person.role + ";" + tenth(person.reputation) + ";" + person.country + "\n";
}

bool addEntry(zipFile archive, const std::string& name, const std::string& bytes) {
  zip_fileinfo info{};
  // A fixed date keeps the time of the run out of the archive's bytes.
  info.tmz_date.tm_year = 2024;
  info.tmz_date.tm_mon = 0;
  info.tmz_date.tm_mday = 1;
  // Stored, not deflated: the archives are small either way, and every new
  // career extracts all of them, so the game does not pay for inflating.
  if (zipOpenNewFileInZip64(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0) != ZIP_OK)
    return false;
  const bool written =
      bytes.empty() || zipWriteInFileInZip(archive, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
  // The entry is closed even after a failed write, and both results must be good.
  return zipCloseFileInZip(archive) == ZIP_OK && written;
}

}  // namespace

// One T line for the club, one M line, then a P line per player. substr(5) drops the first five
// characters of the badge name and throws if there are fewer.
std::string teamFileText(const Club& club, const std::string& countryCode) {
  std::string text = "T;" + club.name + ";" + club.stadium + ";" + std::to_string(club.capacity) + ";" + countryCode +
                     ";Logos/Logo" + club.badge.name.substr(5) + ".png;" + club.badge.colour + "\n";
  text += personLine('M', club.manager);
  for (const Person& player : club.players) text += personLine('P', player);
  return text;
}

std::string leagueFileText(const std::vector<Club>& clubs) {
  std::string text;
  for (const Club& club : clubs) {
    if (!text.empty()) text += ",";
    text += club.teamFile;
  }
  return text;
}

// Names ending in a slash are folder entries. leagueNames needs an entry for each division, and
// club.teamFile is both the path here and the text in the league file, so the two agree.
std::vector<ArchiveFile> regionFiles(const Region& region) {
  std::vector<ArchiveFile> files;
  files.emplace_back(region.name + "/", "");
  files.emplace_back(region.name + "/Leagues/", "");
  files.emplace_back(region.name + "/Teams/", "");
  for (std::size_t d = 0; d < region.divisions.size(); ++d)
    files.emplace_back(region.name + "/Leagues/" + region.leagueNames[d] + ".tms", leagueFileText(region.divisions[d]));
  for (const auto& division : region.divisions)
    for (const Club& club : division) files.emplace_back(club.teamFile, teamFileText(club, region.code));
  return files;
}

bool writeRegionArchive(const Region& region, const fs::path& folder, std::string& error) {
  const fs::path target = folder / (region.name + ".zip");
  const fs::path partial = folder / (region.name + ".zip.part");
  zipFile archive = zipOpen64(partial.c_str(), APPEND_STATUS_CREATE);
  if (!archive) {
    error = "cannot create " + partial.string();
    return false;
  }
  bool ok = true;
  for (const auto& [name, bytes] : regionFiles(region)) {
    if (!addEntry(archive, name, bytes)) {
      error = "cannot write " + name + " into " + partial.string();
      ok = false;
      break;
    }
  }
  // Closing happens even after a failed entry, to release the archive, but the first error message
  // is kept.
  if (zipClose(archive, nullptr) != ZIP_OK && ok) {
    error = "cannot finish " + partial.string();
    ok = false;
  }
  std::error_code ec;
  if (ok) {
    // Renamed into place only when complete, so the build never sees half
    // an archive.
    fs::rename(partial, target, ec);
    if (ec) {
      error = "cannot move " + partial.string() + " to " + target.string() + ": " + ec.message();
      ok = false;
    }
  }
  // Reusing ec ignores a failed removal; the error already set stays.
  if (!ok) fs::remove(partial, ec);
  return ok;
}

}  // namespace kelvray::worldgen
