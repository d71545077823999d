#include "game/minigames/dotgame/GameEvents.h"

GameEvent<int> GameEvents::OnCountChange;
GameEvent<int> GameEvents::OnLevelComplete;
GameEvent<std::string> GameEvents::PlaySound;
