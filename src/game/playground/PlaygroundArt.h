#pragma once
// Pictures of the playground's interface: generated content where it has them ("UI/Lock",
// "UI/VideoIcon", "UI/Music", "UI/Coin", "UI/ButtonBack", "UI/ButtonGacha"), pictures drawn in code
// for the rest (tiles, covers, tabs, the play badges, speech bubbles). Cached; frame thread only.
#include "engine/core/Math.h"
#include "game/ui/UiArt.h"

namespace playground::art {

using gameui::SpritePtr;

// A rounded tile with a vertical gradient and a dark border.
SpritePtr Tile(int w, int h, engine::Color top, engine::Color bottom, float radius = 40);
// The dark see-through cover over a locked control.
SpritePtr Cover(int w, int h);
// The same cover without see-through: what lies under it (a tile's labels) does not show.
SpritePtr SolidCover(int w, int h);
// A pill-shaped tab, bright (on) or plain.
SpritePtr Tab(int w, int h, bool on);
// A round badge with a play triangle, in the colour of the side the battle is played as.
SpritePtr PlayBadge(int size, engine::Color colour);
// A speech bubble pointing down.
SpritePtr Bubble(int w, int h);
// A diagonal slash over the music icon (music switched off).
SpritePtr Slash(int size);
// The deck behind the tab's controls.
SpritePtr Deck(int w, int h);

// A fully transparent picture: what an animated image shows before its first frame.
SpritePtr Clear();

SpritePtr LockIcon();
SpritePtr VideoIcon();
SpritePtr MusicIcon();
SpritePtr CoinIcon();

}  // namespace playground::art
