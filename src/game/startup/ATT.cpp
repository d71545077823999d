/*
 * Logs one line when the component starts, and asks for nothing.
 */
#include "game/startup/ATT.h"

#include "engine/core/Log.h"

void ATT::Start() { engine::log::Info("ATT: app-tracking permission status not checked: the platform is not iOS"); }
