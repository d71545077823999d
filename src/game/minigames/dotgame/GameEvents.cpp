/*
 * Defines the storage for the dot game's three static signals, declared in the header.
 */
#include "game/minigames/dotgame/GameEvents.h"

Signal<int> GameEvents::OnCountChange;
Signal<int> GameEvents::OnLevelComplete;
Signal<const std::string&> GameEvents::PlaySound;
