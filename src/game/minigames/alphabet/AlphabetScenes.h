#pragma once
// The two alphabet scenes for the scene manager: "AlphabetGame" (the dress-up game) and
// "MainSceneAlphabetTestSound" (the sound test).
namespace engine {
class Scene;
}

void BuildAlphabetGameScene(engine::Scene& scene);
void BuildAlphabetTestScene(engine::Scene& scene);
void RegisterAlphabetTestScene();
// Registers the alphabet scenes (replacing earlier builders of those names).
void RegisterAlphabetScenes();
