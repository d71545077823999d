#include "game/startup/SceneLoader.h"

#include "game/startup/SceneWarmUp.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameConfig.h"
#include "game/framework/Delegate.h"

SceneLoader* SceneLoader::instance = nullptr;

namespace {

constexpr double kLoadDelaySec = 0.5;
constexpr int kOverlaySortingOrder = 20000;  // over every screen and popup; advertisements go above it

std::function<void(std::function<void()>)>& InterstitialStep() {
  static std::function<void(std::function<void()>)> step;
  return step;
}

std::function<void(std::function<void()>)>& LoadErrorStep() {
  static std::function<void(std::function<void()>)> step;
  return step;
}

std::function<void()>& UnloadHook() {
  static std::function<void()> hook;
  return hook;
}

engine::Node* AddChild(engine::Node* parent, const char* name) {
  auto n = engine::Node::Create(name);
  n->AddComponent<engine::ui::RectTransform>()->Stretch();
  return parent->AddChild(std::move(n));
}

}  // namespace

SceneLoader* SceneLoader::CreateIn(engine::Scene& scene) {
  using namespace engine::ui;
  engine::Node* root = scene.CreateRoot("SceneLoader");
  root->AddComponent<Canvas>()->sortingOrder = kOverlaySortingOrder;
  engine::Node* overlay = AddChild(root, "LoadingOverlay");
  overlay->AddComponent<Blocker>();
  auto* backdrop = AddChild(overlay, "LoadingBackdrop")->AddComponent<Image>();
  backdrop->color = {0.07f, 0.05f, 0.16f, 0.94f};
  backdrop->raycastTarget = false;
  engine::Node* iconNode = AddChild(overlay, "LoadingIcon");
  iconNode->GetComponent<RectTransform>()->SetAnchored({0.5f, 0.55f}, {0.5f, 0.5f}, {320, 320}, {0, 0});
  auto* icon = iconNode->AddComponent<Image>();
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  icon->color = {1, 1, 1, 0};  // shown only while a screen has put an icon into it (Update)
  engine::Node* textNode = AddChild(overlay, "LoadingText");
  textNode->GetComponent<RectTransform>()->SetAnchored({0.5f, 0.4f}, {0.5f, 0.5f}, {900, 120}, {0, 0});
  auto* text = textNode->AddComponent<Text>();
  text->text = "LOADING...";
  text->style.size = 72;
  text->style.halign = engine::render::HAlign::Center;
  text->style.valign = engine::render::VAlign::Middle;
  text->bold = true;
  overlay->SetActive(false);

  auto* loader = root->AddComponent<SceneLoader>();
  loader->overlay = overlay;
  loader->fuck = icon;
  return loader;
}

void SceneLoader::Awake() {
  if (instance && instance != this) {
    engine::Destroy(&node());
    return;
  }
  instance = this;
  engine::SceneManager::Instance().KeepAcrossScenes(&node());
}

void SceneLoader::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SceneLoader::Update() {
  // Screens put an icon into `fuck` (or take it out); without one an image would draw a plain square.
  if (fuck) fuck->color.a = fuck->sprite ? 1.f : 0.f;
}

void SceneLoader::ShowLoadingOverlay(bool _show) {
  if (overlay) overlay->SetActive(_show);
}

void SceneLoader::Load(std::function<void()> onComplete, bool _showOverlay) {
  isLoading = true;
  if (_showOverlay) ShowLoadingOverlay(true);
  Vask::Delegate::Schedule(*this, static_cast<float>(kLoadDelaySec), std::move(onComplete));
}

void SceneLoader::LoadScene(const std::string& sceneName, bool) {
  SceneWarmUp::Begin(*this, sceneName);  // during the wait and the advertisement
  // The overlay always shows for a full change; the flag is kept for the callers' sake.
  Load(
      [this, sceneName] {
        auto done = [this, sceneName] {
          GameConfig::LastScene = engine::SceneManager::Instance().ActiveSceneName();
          LoadAsync(sceneName);
        };
        if (InterstitialStep()) InterstitialStep()(std::move(done));
        else done();
      },
      true);
}

void SceneLoader::StartSceneToSelectMod() { StartSceneTo("SelectMod"); }

void SceneLoader::StartSceneTo(const std::string& sceneName) {
  SceneWarmUp::Begin(*this, sceneName);
  Load(
      [this, sceneName] {
        GameConfig::LastScene = engine::SceneManager::Instance().ActiveSceneName();
        LoadAsync(sceneName);
      },
      true);
}

void SceneLoader::UnLoad() {
  if (!isLoading) return;
  UnloadUnusedAssets();
  isLoading = false;
  ShowLoadingOverlay(false);
  UnloadUnusedAssets();
}

void SceneLoader::LoadAsync(const std::string& sceneName) {
  engine::StartCoroutine(*this, [this, sceneName]() -> engine::flow::Task {
    auto op = engine::SceneManager::Instance().LoadSceneAsync(sceneName);
    // The predicate captures by reference: frame locals outlive the wait (and copies of shared
    // pointers inside a co_await temporary are destroyed twice by g++ 12).
    co_await engine::flow::Until([&op] { return op->isDone || op->failed; });
    if (op->failed) FailChange(sceneName);
  });
}

void SceneLoader::FailChange(const std::string& sceneName) {
  // No scene replaced the one that asked: it is still active. Close the change so the overlay never
  // stays up, tell the player, then rebuild the asking scene (it may have stopped its music or its
  // input on the way out).
  auto& scenes = engine::SceneManager::Instance();
  const std::string asking = scenes.ActiveSceneName();
  engine::log::Error("scene change to '{}' failed; back to '{}'", sceneName, asking);
  isLoading = false;
  ShowLoadingOverlay(false);
  if (fuck) fuck->sprite = nullptr;
  auto back = [this, asking] {
    if (!engine::SceneManager::Instance().IsRegistered(asking)) return;
    StartSceneTo(asking);
  };
  if (LoadErrorStep()) LoadErrorStep()(std::move(back));
  else back();
}

void SceneLoader::SetLoadErrorStep(std::function<void(std::function<void()>)> step) {
  LoadErrorStep() = std::move(step);
}

void SceneLoader::SetInterstitialStep(std::function<void(std::function<void()>)> step) {
  InterstitialStep() = std::move(step);
}

void SceneLoader::SetUnloadUnusedAssets(std::function<void()> hook) { UnloadHook() = std::move(hook); }

void SceneLoader::UnloadUnusedAssets() {
  if (UnloadHook()) UnloadHook()();
  else engine::assets::Resources::Instance().UnloadUnused();
}
