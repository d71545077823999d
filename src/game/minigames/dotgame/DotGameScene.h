#pragma once
// The dot game's scenes: the board "DotGame" (also registered as "Game", the name the game's own menu
// asks for), its menu "Menu" and the level editor "DotLevelEditor" (an authoring screen).
#include <filesystem>

namespace engine {
class Scene;
}

void BuildDotGameScene(engine::Scene& scene);
void BuildDotMenuScene(engine::Scene& scene);
void BuildDotLevelEditorScene(engine::Scene& scene);
// The editor saves under dataFolder (the application's data folder).
void RegisterDotGameScenes(const std::filesystem::path& dataFolder);
