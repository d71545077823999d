#include "MusicCatalog.h"

#include <algorithm>

namespace contentgen::music {
namespace {
// The loaders ship the first song of each built-in mod: charts "coward", "demise", "banban"
// and both of their tracks.
const char* const kBuiltinSongs[] = {"coward", "demise", "banban"};
}  // namespace

std::vector<ContentSong> GroupContent(const MusicCatalog& catalog) {
  std::vector<ContentSong> out;
  for (const CatalogSong& song : catalog.songs) {
    const std::string name = catalog.parseSongname ? catalog.parseSongname(song.name) : song.name;
    auto it = std::find_if(out.begin(), out.end(), [&](const ContentSong& c) { return c.name == name; });
    if (it == out.end()) {
      ContentSong content;
      content.name = name;
      // The loaders ask whether the list contains the name, exactly.
      content.hasInstrumental =
          std::find(catalog.songNoBG.begin(), catalog.songNoBG.end(), name) == catalog.songNoBG.end();
      content.builtin = IsBuiltinSong(name);
      out.push_back(std::move(content));
      it = out.end() - 1;
    }
    it->variants.push_back(song);
  }
  return out;
}

bool IsBuiltinSong(const std::string& name) {
  return std::find(std::begin(kBuiltinSongs), std::end(kBuiltinSongs), name) != std::end(kBuiltinSongs);
}

std::string ChartRemoteKey(const std::string& song) { return "Assets/_Resources_online/Data/" + song + ".json"; }
std::string ChartBuiltinPath(const std::string& song) { return "Prefabs/Data/" + song; }
std::string AudioRemoteKey(const std::string& file) { return "Assets/_Resources_online/Musics/" + file + ".mp3"; }
std::string AudioBuiltinPath(const std::string& file) { return "Prefabs/Musics/" + file; }
std::string InstrumentalFileName(const std::string& song) { return song + " bg"; }

}  // namespace contentgen::music
