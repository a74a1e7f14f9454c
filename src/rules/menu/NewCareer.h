#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kelvray {

// The file work of a new career, in two halves so that the slow half stays
// off the main thread and a failure costs the player nothing.
//
// prepareFiles (any thread; it touches only files) extracts the bundle's 27
// region archives into a staging folder beside the game data and checks
// that each gave its region folder. Only when all did does it swap the
// staging folder in for the game data; otherwise the game data, and so the
// saved career's logos and regions, stay exactly as they were.
//
// adopt (main thread: the hub is the main thread's) drops the hub and builds
// the new world from the swapped-in files.
class NewCareer {
 public:
  struct Result {
    bool ok = false;
    // The first archive that could not be extracted or gave no region.
    std::string failedRegion;
    // It could not be extracted for want of room on the disk.
    bool noRoom = false;
  };

  static Result prepareFiles(const std::filesystem::path& bundle);
  static void adopt();

  // The free room a new career asks for beside the game's files: the world
  // it unpacks next to the one in use, and its first save.
  static std::uintmax_t roomNeeded(const std::filesystem::path& bundle);
  // Why a new career cannot start for want of room, for the player; nothing
  // when there is room, or when it cannot be told. Asked before anything
  // is unpacked, so that a full disk never ends a new career half-made.
  static std::optional<std::string> roomRefusal(const std::filesystem::path& bundle);
  // What the player is told of a failed prepareFiles.
  static std::string failureText(const Result& result, const std::filesystem::path& bundle);

  // Where the archives are extracted before the swap.
  static std::filesystem::path stagingFolder();
  // At start: removes a staging folder left by a new career that never
  // finished (the game was killed while unpacking), which would otherwise
  // hold its megabytes against the room the next one asks for. Not while
  // another copy of the game holds the data folder: it may be unpacking.
  static void removeLeftoverStaging();
};

}  // namespace kelvray
