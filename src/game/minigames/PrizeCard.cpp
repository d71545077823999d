/*
 * Looks up what a prize card displays from the game's catalog and content. SongAt is the bounds
 * check for (mod, song) pairs, and both icon functions reach their character name through it by
 * way of CharAt.
 */
#include "game/minigames/PrizeCard.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/core/GameUtils.h"
#include "game/popups/RewardType.h"
#include "game/ui/UiArt.h"

#include <cctype>

namespace prizeart {

SpritePtr BackgroundPicture(int index) { return gameui::FindPicture(::BackgroundPicturePath(index)); }

std::shared_ptr<const engine::anim::AnimSet> LoadPrizeSet(const std::string& path) {
  auto& res = engine::assets::Resources::Instance();
  if (res.Root().empty() || !res.Exists(path, engine::assets::ResourceKind::Character)) {
    engine::log::Warn("prize animation {} is not in the content", path);
    return nullptr;
  }
  return res.LoadCharacter(path);
}

std::string SongAt(Vector2Int song) {
  // Negative indices are refused before the casts, so size_t only ever receives 0 or more.
  if (song.x < 0 || static_cast<size_t>(song.x) >= GameConfig::listSong.size()) return "";
  const auto& songs = GameConfig::listSong[static_cast<size_t>(song.x)];
  if (song.y < 0 || static_cast<size_t>(song.y) >= songs.size()) return "";
  return songs[static_cast<size_t>(song.y)];
}

std::string SongDisplayName(const std::string& song) {
  std::string out = song;
  // Works byte by byte; the unsigned char cast is needed because toupper is undefined for negative
  // char values.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

namespace {
std::string CharAt(const ListRefs& list, Vector2Int song) {
  // A non-empty SongAt proves both indices are non-negative, but the character list may be shorter
  // than the song list, so its sizes are checked separately.
  if (SongAt(song).empty() || static_cast<size_t>(song.x) >= list.size()) return "";
  const auto& chars = list[static_cast<size_t>(song.x)];
  return static_cast<size_t>(song.y) < chars.size() ? chars[static_cast<size_t>(song.y)] : "";
}
}  // namespace

SpritePtr OpponentIcon(Vector2Int song) { return GameUtils::LoadIcon(CharAt(GameConfig::listDadChar, song), false); }
SpritePtr PlayerIcon(Vector2Int song) { return GameUtils::LoadIcon(CharAt(GameConfig::listBfChar, song), true); }

}  // namespace prizeart
