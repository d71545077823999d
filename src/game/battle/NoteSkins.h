#pragma once
// Names and sizes that follow the equipped note skin and hit effect: the animation states of the
// receptors, travelling arrows and press effects, the index of a tail picture, and the scales some
// skins are drawn at (their art is drawn smaller), plus the keyboard keys of the four lanes.
#include <string>
#include <string_view>

namespace battle {

// "Note<skin> <lane>": a receptor at rest.
std::string ReceptorState(int skin, int lane);
// "Note<skin> <lane> click": a pressed receptor, and every travelling arrow.
std::string ArrowState(int skin, int lane);
// "effect<effect> <lane>": the burst on a pressed lane.
std::string EffectState(int effect, int lane);
// Index of a lane's tail picture among four per skin: lane + skin x 4.
int TailSpriteIndex(int skin, int lane);

// Scale of a travelling arrow: 1.4 for skins 4, 12, 13, 21; 1.6 for 11; 1.3 for 20, 24; else 1.
float ArrowScale(int skin);
// Scale of a pressed receptor: 1.6 for skins 4, 12, 13, 21; 1.5 for 20, 24; 1.8 for 11; else 1.2.
float ReceptorPressScale(int skin);
// Scale a receptor is set to on release, before it eases back to 1.
inline constexpr float kReceptorReleaseScale = 1.2f;

// Lane of a key: A or Left 0, S or Down 1, W or Up 2, D or Right 3; -1 for any other key.
int LaneOfKey(std::string_view key);

}  // namespace battle
