#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "game/economy/AdNetworkManager.h"
#include "game/framework/AudioInitiator.h"
#include "game/scenes/SceneBuilders.h"
#include "game/scenes/SceneWidgets.h"
#include "game/startup/ATT.h"
#include "game/startup/SceneLoader.h"
#include "game/startup/StartSceneController.h"

void BuildStartScene(engine::Scene& scene) {
  auto* camera = scene.CreateRoot("Main Camera")->AddComponent<engine::ui::CameraComponent>();
  camera->background = {0.10f, 0.06f, 0.22f, 1};

  // First, so that every audio source made after it gets the player's switches.
  scene.CreateRoot("AudioInitiator")->AddComponent<Vask::AudioInitiator>();

  engine::Node* canvas = scene.CreateRoot("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  AddLabel(canvas, "StartTitle", {0.5f, 0.6f}, {1000, 200}, "BEATBOUT", 150);
  AddLabel(canvas, "StartStatus", {0.5f, 0.45f}, {1000, 100}, "<color=#5ce1e6>starting...</color>", 56);

  engine::Node* controller = scene.CreateRoot("StartSceneController");
  controller->AddComponent<StartSceneController>();
  controller->AddComponent<ATT>();

  SceneLoader::CreateIn(scene);

  // Values wired into the scene: the manager reads its settings file when the scene is built.
  scene.CreateRoot("AdNetworkManager")->AddComponent<AdNetworkManager>()->LoadSettings();
}
