#pragma once

#include <cstdint>
#include <string>

#include "platform/KeyedArchive.h"

namespace kelvray {

// One finished season of the user's club, as the statistics screen lists it.
class StatSeasonHistory final : public platform::Archivable {
 public:
  StatSeasonHistory() = default;
  // goals, assists and apps: "<name> (<count>)" of the club's top scorer,
  // top assister and most capped player.
  StatSeasonHistory(std::int32_t leagueNo, std::int32_t points, std::int32_t pos, std::string goals,
                    std::string assists, std::string apps);

  // 1-based league the season was played in.
  std::int32_t leagueNo() const { return leagueNo_; }
  std::int32_t points() const { return points_; }
  // 0-based final position.
  std::int32_t pos() const { return pos_; }
  const std::string& goals() const { return goals_; }
  const std::string& assists() const { return assists_; }
  const std::string& apps() const { return apps_; }

  std::string archiveClassName() const override { return "StatSeasonHistory"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;

  bool operator==(const StatSeasonHistory& other) const;

 private:
  std::int32_t leagueNo_ = 0;
  std::int32_t points_ = 0;
  std::int32_t pos_ = 0;
  std::string goals_;
  std::string assists_;
  std::string apps_;
};

}  // namespace kelvray
