// The recording scenes' trees: a world camera, the controller with its tracks, the character's
// anchor or the crowd's parent, and for the one-character scenes a canvas with the note icons.
#include "game/capture/CaptureScenes.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "game/capture/CaptureNames.h"
#include "game/capture/CaptureStage.h"
#include "game/capture/VideoCap.h"
#include "game/capture/VideoCapCrowd.h"
#include "game/capture/VideoCapXXDelay.h"
#include "game/framework/Audio.h"
#include "game/ui/UiArt.h"
#include "game/ui/ImageAnimator.h"
#include "game/ui/UiBuild.h"

namespace {

using namespace engine;
using namespace capturenames;

constexpr Vec2 kCentre{0.5f, 0.5f};

void AddCamera(Scene& scene) {
  Node* cameraNode = scene.CreateRoot("Main Camera");
  auto* camera = cameraNode->AddComponent<ui::CameraComponent>();
  camera->background = {0.05f, 0.04f, 0.10f, 1};
  // Sets the orthographic size from the window every frame, so none is given here.
  cameraNode->AddComponent<capture::CaptureCamera>();
}

// An icon: an animated image with its burst layer as first child.
gameui::ImageAnimator* AddIcon(Node* parent, std::string name, float size, Vec2 pos) {
  auto* img = gameui::AddImage(parent, std::move(name), kCentre, {size, size}, pos, gameui::ClearPicture());
  auto* view = img->node().AddComponent<gameui::ImageAnimator>();
  // VideoCap finds the burst as Child(0) of the icon, so no other child may be added before it. It
  // is 1.65 times the icon's size, so a 66 unit icon gets a burst of 108.9.
  auto* fx =
      gameui::AddImage(&img->node(), "Effect", kCentre, {size * 1.65f, size * 1.65f}, {0, 0}, gameui::ClearPicture());
  fx->node().AddComponent<gameui::ImageAnimator>();
  return view;
}

// T must offer the voice, inst and charAnchor members that VideoCap::Start reads, so they have to
// be filled in before it runs. The two tracks are separate child nodes of the controller, which
// lets the scene pause and mute them independently.
template <typename T>
T* BuildOneCharacter(Scene& scene) {
  AddCamera(scene);
  Node* root = scene.CreateRoot(kController);
  auto* cap = root->AddComponent<T>();
  cap->voice = root->AddChild(Node::Create(kVoice))->AddComponent<sound::AudioSource>(Vask::Audio::kMusicOutput);
  cap->inst = root->AddChild(Node::Create(kInst))->AddComponent<sound::AudioSource>(Vask::Audio::kMusicOutput);
  cap->charAnchor = scene.CreateRoot(kCharacterAnchor);
  // PlaceCopy centres the character's first frame on this anchor and overwrites the anchor's
  // scale, so the position set here is kept but a scale would be lost.
  cap->charAnchor->localPosition = {0, 0.8f, 0};
  return cap;
}

Node* AddCanvas(Scene& scene) {
  Node* canvas = scene.CreateRoot("Canvas");
  canvas->AddComponent<ui::Canvas>();
  return canvas;
}

// T needs a crowd member. The parent starts without children; the copies are left to the
// controller.
template <typename T>
void BuildCrowd(Scene& scene) {
  AddCamera(scene);
  auto* cap = scene.CreateRoot(kController)->AddComponent<T>();
  cap->crowd = scene.CreateRoot(kCrowd);
}

}  // namespace

void BuildVideoCap(Scene& scene) {
  auto* cap = BuildOneCharacter<VideoCap>(scene);
  Node* row = gameui::AddRect(AddCanvas(scene), kNoteIcons, {0.5f, 0}, {1080, 120}, {0, 170});
  constexpr int kIcons = 15;  // the largest group
  constexpr float kStep = 70;
  // Icon i shows note i of the current group, so the list must be filled in this order. The
  // offsets run from -490 to 490, and with 66 unit icons the full row takes 1046 of the 1080
  // units.
  for (int i = 0; i < kIcons; ++i) {
    gameui::ImageAnimator* icon =
        AddIcon(row, kNoteIcon + std::to_string(i), 66, {(i - (kIcons - 1) / 2.f) * kStep, 0});
    // Hidden until ShowSection turns on as many icons as the group has notes.
    icon->node().SetActive(false);
    cap->listNoteNeedClick.push_back(icon);
  }
}

void BuildVideoCap4Arrow(Scene& scene) {
  // listNoteNeedClick stays empty in this scene; the receptors take the place of the note row.
  auto* cap = BuildOneCharacter<VideoCap4Arrow>(scene);
  Node* row = gameui::AddRect(AddCanvas(scene), "Receptors", {0.5f, 1}, {1080, 220}, {0, -220});
  // The position in the list is the lane number FlashNote looks up. Lanes 0 to 3 stand at -330,
  // -110, 110 and 330, with 50 units between neighbouring icons.
  for (int lane = 0; lane < 4; ++lane)
    cap->listReceptor.push_back(AddIcon(row, kReceptor + std::to_string(lane), 170, {-330.f + 220.f * lane, 0}));
}

void BuildVideoCapMultiverse(Scene& scene) { BuildCrowd<VideoCapMultiverse>(scene); }
void BuildVideoCapXX(Scene& scene) { BuildCrowd<VideoCapXX>(scene); }
void BuildVideoCapXXWithSound(Scene& scene) { BuildCrowd<VideoCapXXWithSound>(scene); }

// Builds the same tree as BuildCrowd, written out by hand, so a change to that template has to be
// repeated here.
void BuildVideoCapXXDelay(Scene& scene) {
  AddCamera(scene);
  auto* cap = scene.CreateRoot(kController)->AddComponent<VideoCapXXDelay>();
  cap->crowd = scene.CreateRoot(kCrowd);
}

// The controllers reload themselves by the name SceneName() returns. Both sides take it from
// capturenames, and a scene registered under another name could not be found again after K or L.
void RegisterCaptureScenes() {
  auto& scenes = SceneManager::Instance();
  scenes.Register(kVideoCap, BuildVideoCap);
  scenes.Register(kVideoCap4Arrow, BuildVideoCap4Arrow);
  scenes.Register(kVideoCapMultiverse, BuildVideoCapMultiverse);
  scenes.Register(kVideoCapXX, BuildVideoCapXX);
  scenes.Register(kVideoCapXXDelay, BuildVideoCapXXDelay);
  scenes.Register(kVideoCapXXWithSound, BuildVideoCapXXWithSound);
}
