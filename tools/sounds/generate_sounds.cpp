// Writes every sound file of the game into a folder: the effects and the
// eleven music tracks, synthesised from fixed seeds so each build produces
// the same bytes.
//
//   generate_sounds <output folder>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "Effects.h"
#include "Music.h"
#include "Synth.h"

namespace {

struct Job {
  std::string stem;
  std::function<kelvray::sounds::Signal()> make;
};

std::vector<Job> jobs() {
  std::vector<Job> all;
  // The tracks first: they take longest, so they start while effects fill in.
  for (int n = 1; n <= kelvray::sounds::kMusicTracks; ++n) {
    all.push_back({"GameMusic" + std::to_string(n), [n] { return kelvray::sounds::makeTrack(n); }});
  }
  for (const auto& stem : kelvray::sounds::effectStems()) {
    all.push_back({stem, [stem] { return kelvray::sounds::makeEffect(stem); }});
  }
  return all;
}

// Written under a temporary name and renamed, so an interrupted run never
// leaves a truncated file that looks finished.
bool write(const std::filesystem::path& folder, const Job& job) {
  const auto file = folder / (job.stem + ".wav");
  auto temporary = file;
  temporary += ".tmp";
  if (!kelvray::sounds::writeWav(temporary, job.make())) return false;
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "generate_sounds: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
    return 1;
  }

  const auto all = jobs();
  std::atomic<std::size_t> nextJob{0};
  std::atomic<bool> failed{false};
  const auto worker = [&] {
    for (std::size_t i = nextJob++; i < all.size(); i = nextJob++) {
      if (!write(folder, all[i])) {
        std::fprintf(stderr, "generate_sounds: cannot write %s.wav\n", all[i].stem.c_str());
        failed = true;
      }
    }
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (auto& thread : pool) thread.join();
  return failed ? 1 : 0;
}
