#pragma once
// A persistent manager (SongManager::Instance) holding songs set up with a scene: records of a name,
// a vocal clip and a chart text, looked up by exact name. The loading flows do not use it.
#include "engine/audio/Clip.h"
#include "game/charts/SongClip.h"
#include "game/framework/ManagerSingleton.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SongManager : public Vask::ManagerSingleton<SongManager> {
 public:
  std::vector<SongClip<engine::audio::ClipPtr>> listSong;

  // The clip of the first record named `name`; nullptr when none is.
  engine::audio::ClipPtr GetSong(std::string_view name) const;
  // The chart text of the first record named `name`; none when no record is.
  std::optional<std::string> GetData(std::string_view name) const;
};
