#pragma once
// The recording scenes, outside the game's menus: each opens with --scene NAME (the song from
// --song) and is driven by the keyboard. CaptureNames.h lists their names and nodes.
//
//   RegisterCaptureScenes();   after RegisterGameScenes' own scenes
namespace engine {
class Scene;
}

void BuildVideoCap(engine::Scene& scene);
void BuildVideoCap4Arrow(engine::Scene& scene);
void BuildVideoCapMultiverse(engine::Scene& scene);
void BuildVideoCapXX(engine::Scene& scene);
void BuildVideoCapXXDelay(engine::Scene& scene);
void BuildVideoCapXXWithSound(engine::Scene& scene);
void RegisterCaptureScenes();
