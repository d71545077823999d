#pragma once
// What the music generator needs to know about the game's song catalog, and the content names
// the game files charts and audio under. The catalog itself lives in the game (GameConfig);
// CatalogFromGame() copies it into this plain form so the generator stays testable with a
// hand-made catalog. GroupContent() turns the catalog into one ContentSong per content name:
// variants that share a chart and a pair of tracks (ParseSongname) are grouped together.
#include <functional>
#include <string>
#include <vector>

namespace contentgen::music {

// One song of one mod, with its opponent (dad), player character (bf) and side character (gf, may be "").
struct CatalogSong {
  std::string mod;
  std::string name;
  std::string dad;
  std::string bf;
  std::string gf;
};

struct MusicCatalog {
  std::vector<CatalogSong> songs;                                // every song of every mod, in catalog order
  std::vector<std::string> songNoBG;                             // songs with a vocal track only
  std::vector<std::string> charToSwap;                           // character keys a chart tag may swap in
  std::function<std::string(const std::string&)> parseSongname;  // full name -> content name
};

// Every content name with the catalog songs filed under it.
struct ContentSong {
  std::string name;                   // chart and audio are filed under this name
  std::vector<CatalogSong> variants;  // the catalog songs sharing it, in catalog order
  bool hasInstrumental = true;        // false for names in songNoBG: only the vocal track exists
  bool builtin = false;               // chart and tracks ship inside the application
};

// Groups the catalog by content name, in order of first appearance.
std::vector<ContentSong> GroupContent(const MusicCatalog& catalog);

// Whether `name` is one of the songs whose chart and tracks ship inside the application.
bool IsBuiltinSong(const std::string& name);

// Resource keys and built-in paths of a song's files (file = song name, or song name + " bg").
std::string ChartRemoteKey(const std::string& song);
std::string ChartBuiltinPath(const std::string& song);
std::string AudioRemoteKey(const std::string& file);
std::string AudioBuiltinPath(const std::string& file);
// Name of the instrumental track of a song.
std::string InstrumentalFileName(const std::string& song);

// The catalog as the game holds it: every mod of ModsConfig with GameConfig's lists and ParseSongname.
MusicCatalog CatalogFromGame();

}  // namespace contentgen::music
