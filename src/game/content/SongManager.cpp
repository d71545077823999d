/*
 * Scans listSong from the front on every call, so edits to the list take effect without any index
 * to rebuild.
 */
#include "game/content/SongManager.h"

engine::audio::ClipPtr SongManager::GetSong(std::string_view name) const {
  for (const auto& song : listSong)
    if (song.name == name) return song.clip;
  return nullptr;
}

std::optional<std::string> SongManager::GetData(std::string_view name) const {
  for (const auto& song : listSong)
    if (song.name == name) return song.data;
  return std::nullopt;
}
