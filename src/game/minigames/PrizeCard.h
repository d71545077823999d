#pragma once
// Pictures and names a prize card shows: the background picture "Background/week" + index, the note
// and effect animation sets, the song's title and its characters' icons. Missing content answers null
// (with one log line for an animation set), never throws.
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "game/core/GameConfig.h"

#include <memory>
#include <string>

namespace prizeart {

using SpritePtr = std::shared_ptr<const engine::render::Sprite>;

SpritePtr BackgroundPicture(int index);
std::shared_ptr<const engine::anim::AnimSet> LoadPrizeSet(const std::string& path);
// The full song name of a (mod, song) pair; "" outside the active catalog.
std::string SongAt(Vector2Int song);
// The title shown on a card: the full song name in capitals.
std::string SongDisplayName(const std::string& song);
SpritePtr OpponentIcon(Vector2Int song);
SpritePtr PlayerIcon(Vector2Int song);

}  // namespace prizeart
