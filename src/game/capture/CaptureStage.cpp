/*
 * Sizes the world to the window, fits character copies into cells and handles changes of song and
 * scene. The camera and VisibleWorld both divide the canvas rectangle by kUnitPx, so a cell cut
 * from the visible rectangle has the same proportion on screen. SongKeys moves the selection in
 * GameConfig first and then reloads, because the new scene reads its song from there.
 */
#include "game/capture/CaptureStage.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "game/battle/AnimCharacter.h"
#include "game/core/GameConfig.h"
#include "game/startup/SceneLoader.h"

#include <algorithm>

namespace capture {

void CaptureCamera::LateUpdate() {
  // The orthographic size is half the visible height: a canvas 1920 units high gives 9.6.
  if (auto* camera = node().GetComponent<engine::ui::CameraComponent>())
    camera->orthographicSize = engine::ui::Canvas::ScreenRect().h * 0.5f / kUnitPx;
}

engine::Rect VisibleWorld() {
  const engine::Rect screen = engine::ui::Canvas::ScreenRect();
  const float w = screen.w / kUnitPx, h = screen.h / kUnitPx;
  return {-w / 2, -h / 2, w, h};
}

namespace {

// The first frame's rectangle of a template, in its node's units before the node's own scale.
engine::Rect FrameBounds(const engine::Node& tmpl) {
  // The template's own sprite comes first, then the current frame of an animator inside it. With
  // neither, a 2 x 2 box around the origin still gives PlaceCopy something to fit.
  const engine::render::Sprite* frame = nullptr;
  if (auto* sr = tmpl.GetComponent<engine::ui::SpriteRenderer>(); sr && sr->sprite) frame = sr->sprite.get();
  if (!frame)
    if (auto* animator = tmpl.GetComponentInChildren<engine::anim::Animator>(true)) frame = animator->CurrentFrame();
  if (!frame) return {-1, -1, 2, 2};
  return frame->LocalBounds();
}

}  // namespace

AnimCharacter* PlaceCopy(engine::Node& anchor, const engine::Node& tmpl, engine::Vec2 cell) {
  const engine::Rect b = FrameBounds(tmpl);
  // The absolute scale handles mirrored templates and the floor avoids a division by zero. A 4 x 5
  // frame at scale 0.5 measures 2 x 2.5; in a 4 x 4 cell the smaller ratio, 1.6, wins and the
  // whole frame fits.
  const float w = std::max(0.01f, b.w * std::abs(tmpl.localScale.x));
  const float h = std::max(0.01f, b.h * std::abs(tmpl.localScale.y));
  const float fit = std::min(cell.x / w, cell.y / h);
  anchor.localScale = {fit, fit, 1};
  std::shared_ptr<engine::Node> copy = tmpl.Clone();
  // Here the scale keeps its sign, since mirroring moves an off-centre frame to the other side.
  // The offset is in the anchor's units and is scaled by fit along with the copy.
  const engine::Vec2 centre{(b.x + b.w / 2) * tmpl.localScale.x, (b.y + b.h / 2) * tmpl.localScale.y};
  copy->localPosition = {-centre.x, -centre.y, 0};
  engine::Node* added = anchor.AddChild(std::move(copy));
  AnimCharacter* driver = AnimCharacter::AddTo(*added);
  // A rig whose animator sits on a child (some songs' characters) sings through that one.
  if (!driver->m_anim) driver->m_anim = added->GetComponentInChildren<engine::anim::Animator>(true);
  return driver;
}

void LoadScene(const std::string& scene) {
  static int lastFrame = -1;
  // Two keys in one frame (or a key and an automatic step) load once.
  const int frame = static_cast<int>(engine::Time().frameCount);
  if (frame == lastFrame) return;
  lastFrame = frame;
  if (SceneLoader::instance) {
    if (SceneLoader::instance->isLoading) return;
    SceneLoader::instance->StartSceneTo(scene);
  } else {
    engine::SceneManager::Instance().LoadScene(scene);
  }
}

bool SongKeys(const std::string& scene) {
  auto& input = engine::input::Input::Instance();
  if (input.GetKeyDown("K")) {
    GameConfig::Prev();
    LoadScene(scene);
    return true;
  }
  if (input.GetKeyDown("L")) {
    GameConfig::Next();
    LoadScene(scene);
    return true;
  }
  return false;
}

void HideLoading() {
  if (SceneLoader::instance) SceneLoader::instance->UnLoad();
}

bool AtCatalogEnd() {
  const auto id = GameConfig::SelectingSongId;
  // Both indices count from 0. With 3 mods and 4 songs in the last one, this holds at x = 2, y =
  // 3; the song list is looked up only once x is known to be the last mod.
  return id.x + 1 >= static_cast<int>(GameConfig::listMod.size()) &&
         id.y + 1 >= static_cast<int>(GameConfig::listSong[static_cast<size_t>(id.x)].size());
}

void QuitApplication() {
  engine::log::Info("capture: the recording is over");
  engine::platform::Runtime::Instance().RequestQuit(0);
}

}  // namespace capture
