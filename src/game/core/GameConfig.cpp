/*
 * Holds the shared game state and moves through the active songs. SelectingSongId is the cursor,
 * with x the mod and y the song in it; the getters read the parallel lists at that position. Next
 * and Prev move it one song in a ring over the mods, and the battle versions repeat that until a
 * playable song turns up. Mods must be switched on first.
 */
#include "game/core/GameConfig.h"

#include "engine/core/Assert.h"
#include "game/core/PelmPlayerPrefs.h"

std::vector<int> GameConfig::listNewBg;
std::vector<int> GameConfig::listNewNotes;
std::vector<int> GameConfig::listNewEffects;
StringList GameConfig::listNewSongs;
int GameConfig::Coin = 0;
bool GameConfig::TurnOnBgMusic = false;
bool GameConfig::TurnOnBf = false;
bool GameConfig::EquiptOnGacha = true;
bool GameConfig::OnTest2 = false;
bool GameConfig::BattleAsDad = false;
Vector2Int GameConfig::SelectingSongId{0, 0};
std::string GameConfig::defaultCategory = "TRENDING";
std::string GameConfig::SelectingCategory = "TRENDING";
std::map<std::string, int> GameConfig::listPlayingDadSectionIdx;
std::map<std::string, int> GameConfig::listPlayingBfSectionIdx;
std::string GameConfig::LastScene;
bool GameConfig::BattlePause = false;
TestData GameConfig::CurrentTestData;

namespace {

// The casts come first, but the sign tests in the assertions still catch a negative index, which
// the cast would turn into a huge one.
const std::string& At(const ListRefs& lists, Vector2Int id) {
  const auto x = static_cast<size_t>(id.x);
  const auto y = static_cast<size_t>(id.y);
  ENG_ASSERT(id.x >= 0 && x < lists.size() && "SelectingSongId.x outside the active mods");
  ENG_ASSERT(id.y >= 0 && y < lists[x].size() && "SelectingSongId.y outside the current mod's songs");
  return lists[x][y];
}

int ModCount() {
  ENG_ASSERT(!GameConfig::listMod.empty() && "moving the selection before any mod is switched on");
  return static_cast<int>(GameConfig::listMod.size());
}

int SongCount(int mod) { return static_cast<int>(GameConfig::listSong[static_cast<size_t>(mod)].size()); }

int TotalSongCount() {
  int n = 0;
  for (const StringList& songs : GameConfig::listSong) n += static_cast<int>(songs.size());
  return n;
}

}  // namespace

const std::string& GameConfig::GetCurrentMod() {
  const auto x = static_cast<size_t>(SelectingSongId.x);
  ENG_ASSERT(SelectingSongId.x >= 0 && x < listMod.size() && "SelectingSongId.x outside the active mods");
  return listMod[x];
}
const std::string& GameConfig::GetCurrentSong() { return At(listSong, SelectingSongId); }
const std::string& GameConfig::GetCurrentDad() { return At(listDadChar, SelectingSongId); }
const std::string& GameConfig::GetCurrentBf() { return At(listBfChar, SelectingSongId); }
const std::string& GameConfig::GetCurrentGf() { return At(listGfChar, SelectingSongId); }

// The first match in mod order wins, so a title used by two mods would give the earlier mod's
// opponent; an unknown title gives "".
std::string GameConfig::GetDadBySong(std::string_view songName) {
  for (size_t i = 0; i < listSong.size(); ++i) {
    const StringList& songs = listSong[i];
    for (size_t j = 0; j < songs.size(); ++j)
      if (songs[j] == songName) return listDadChar[i][j];
  }
  return "";
}

// With mods of 4 and 6 songs, (0,3) goes to (1,0) and (1,5) wraps to (0,0).
void GameConfig::Next() {
  const int mods = ModCount();
  Vector2Int& id = SelectingSongId;
  id.y += 1;
  if (id.y < SongCount(id.x)) return;
  id.x += 1;
  if (id.x >= mods) id.x = 0;
  id.y = 0;
}

// x must be settled before y, whose last value depends on the mod entered: (0,0) goes to (1,5)
// with mods of 4 and 6 songs.
void GameConfig::Prev() {
  const int mods = ModCount();
  Vector2Int& id = SelectingSongId;
  id.y -= 1;
  if (id.y >= 0) return;
  id.x -= 1;
  if (id.x < 0) id.x = mods - 1;
  id.y = SongCount(id.x) - 1;
}

// Both flags are needed, and an unset one counts as locked.
bool GameConfig::CurrentBattleUnlocked() {
  return Pelm::PelmPlayerPrefs::GetBool(Pelm::BoolPrefs::UNLOCK_MOD, GetCurrentMod(), false) &&
         Pelm::PelmPlayerPrefs::GetBool(Pelm::BoolPrefs::UNLOCK_SONG, GetCurrentSong(), false);
}

namespace {

// Steps the selection until a song with a player character that the player has unlocked; after a
// full lap without one the selection stays where it was.
void StepToPlayableBattle(void (*step)()) {
  const Vector2Int start = GameConfig::SelectingSongId;
  // One step per song makes exactly one lap, so the starting song is tested last.
  for (int steps = TotalSongCount(); steps > 0; --steps) {
    step();
    if (!GameConfig::GetCurrentBf().empty() && GameConfig::CurrentBattleUnlocked()) return;
  }
  GameConfig::SelectingSongId = start;
}

}  // namespace

void GameConfig::NextBattle() { StepToPlayableBattle(&GameConfig::Next); }

void GameConfig::PrevBattle() { StepToPlayableBattle(&GameConfig::Prev); }
