/*
 * Passes the tap straight on to the engine's shared haptics object.
 */
#include "game/battle/Haptics.h"

#include "engine/input/Haptics.h"

namespace battle {

void LightImpactTap() { engine::input::Haptics::Instance().LightImpact(); }

}  // namespace battle
