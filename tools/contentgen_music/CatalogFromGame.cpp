/*
 * Flattens the game's mod lists into one catalog entry per song and attaches the game's own song
 * lists and name parser.
 */
#include "MusicCatalog.h"
#include "game/core/GameConfig.h"
#include "game/core/ModsConfig.h"

namespace contentgen::music {

MusicCatalog CatalogFromGame() {
  MusicCatalog catalog;
  for (const ModEntry& mod : ModsConfig::Mods()) {
    // dads, bfs and gfs are read at the song's index, so they must be at least as long as songs.
    for (size_t i = 0; i < mod.songs.size(); ++i)
      catalog.songs.push_back({std::string(mod.key), mod.songs[i], mod.dads[i], mod.bfs[i], mod.gfs[i]});
  }
  catalog.songNoBG = GameConfig::listSongNoBG;
  catalog.charToSwap = GameConfig::listCharToSwap;
  catalog.parseSongname = [](const std::string& name) { return GameConfig::ParseSongname(name); };
  return catalog;
}

}  // namespace contentgen::music
