#pragma once
// Builders of the game's scenes (registered by RegisterGameScenes).
namespace engine {
class Scene;
}

// The start-up scene: the start-up controller, the scene loader with its overlay, the ad manager.
void BuildStartScene(engine::Scene& scene);
