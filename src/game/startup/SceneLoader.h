#pragma once
// The one scene changer and its loading overlay, kept across every scene change from start-up on.
//
//   SceneLoader::instance->LoadScene("TestScene", true);  // overlay, 0.5 s, interstitial, async load
//   ... the destination scene, once its content is ready:
//   SceneLoader::instance->UnLoad();                       // overlay down, unused assets released
//
// A change goes Load (overlay up, isLoading) -> 0.5 s -> optional interstitial -> LastScene recorded ->
// asynchronous load -> the destination calls UnLoad. A scene that cannot be loaded (not registered)
// closes the change at once: overlay down, the load-error step, then the scene that asked is loaded
// afresh. A destination that never calls UnLoad leaves the
// overlay up; the next Load keeps it up. A second SceneLoader arriving with a later scene destroys its
// whole object; the first one stays with its overlay.
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace engine {
class Scene;
namespace ui {
class Image;
}
}  // namespace engine

class SceneLoader : public engine::Component {
 public:
  engine::Node* overlay = nullptr;    // full-screen loading overlay (a child of this object)
  engine::ui::Image* fuck = nullptr;  // picture on the overlay: the coming opponent's or mod's icon
  static SceneLoader* instance;
  bool isLoading = false;

  // A SceneLoader with its overlay canvas ("SceneLoader", overlay "LoadingOverlay", icon "LoadingIcon")
  // as a root of `scene`.
  static SceneLoader* CreateIn(engine::Scene& scene);

  // Shows or hides the overlay; nothing else.
  void ShowLoadingOverlay(bool _show);
  // Marks a change as under way, optionally shows the overlay, runs onComplete (may be empty) 0.5 s later.
  void Load(std::function<void()> onComplete, bool _showOverlay);
  // Full change to the scene with an interstitial first; the overlay shows whatever _showOverlay says.
  void LoadScene(const std::string& sceneName, bool _showOverlay);
  // Change to "SelectMod" without an advertisement (start-up's hand-over).
  void StartSceneToSelectMod();
  // The same to another scene (start-up's hand-over when the command line asks for a scene).
  void StartSceneTo(const std::string& sceneName);
  // Closes a change: releases unused assets and hides the overlay. Nothing when no change is under way.
  void UnLoad();

  // The interstitial step of LoadScene: shows an advertisement and runs `done` when it closed or when
  // none was shown. Set at start-up; until then `done` runs at once.
  static void SetInterstitialStep(std::function<void(std::function<void()> done)> step);
  // The load-error step of a failed change: shows the error and runs `ok` when it is dismissed. Set at
  // start-up; until then `ok` runs at once.
  static void SetLoadErrorStep(std::function<void(std::function<void()> ok)> step);
  // Replaces how unused assets are unloaded (tests; empty: the built-in resources' UnloadUnused).
  static void SetUnloadUnusedAssets(std::function<void()> hook);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void LoadAsync(const std::string& sceneName);
  void FailChange(const std::string& sceneName);
  static void UnloadUnusedAssets();
};
