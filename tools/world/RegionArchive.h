#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "WorldGenerator.h"

namespace kelvray::worldgen {

// One file of a region archive: its path inside the archive and its bytes.
using ArchiveFile = std::pair<std::string, std::string>;

// A club's team file: the "T" line, the "M" line and one "P" line per
// player, fields separated by ";".
std::string teamFileText(const Club& club, const std::string& countryCode);
// A league file: the team-file paths joined by ",", nothing after the last
// (a trailing line break would become part of the last path).
std::string leagueFileText(const std::vector<Club>& clubs);

// Every file of the region under one top-level folder named after it.
std::vector<ArchiveFile> regionFiles(const Region& region);

// Writes `<folder>/<Region>.zip`; the archive holds the region folder and
// nothing else at its top. Entries carry a fixed date, so the same world
// gives the same bytes. False with a message on failure.
bool writeRegionArchive(const Region& region, const std::filesystem::path& folder, std::string& error);

}  // namespace kelvray::worldgen
