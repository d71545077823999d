#pragma once
// The playground scene "TestScene" (TestSceneController.h): the stage in the world (background,
// the characters' holders), the canvas with the top bar, the three tabs and their panels.
// PlaygroundNames.h lists the nodes scripts use.
//
//   RegisterTestScene();   registers the builder under "TestScene" (after RegisterGameScenes)
namespace engine {
class Scene;
}

void BuildTestScene(engine::Scene& scene);
void RegisterTestScene();
