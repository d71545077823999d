/*
 * Registers callbacks on the runtime that step the engine's services in the phases of a frame. The
 * installer does no frame work itself: it connects the scene tree, sets the scene-load hook and
 * adds lambdas for the runtime to call later. Several of these keep references to the runtime or
 * the shared services, so both must outlive the hooks.
 */
#include "engine/loop/FrameHooks.h"

#include "engine/assets/RemoteCatalog.h"
#include "engine/core/ViewFit.h"
#include "engine/net/Http.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/services/DeviceInfo.h"
#include "engine/sound/AudioSource.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/EventSystem.h"

#include <memory>

namespace engine::loop {

using platform::Phase;
using platform::Runtime;

void InstallFrameHooks(Runtime& rt, FrameHookOptions options) {
  ConnectServicesToScene();
  auto& sv = GetServices();
  SceneManager::Instance().SetSceneLoadedHook([&sv, loaded = std::move(options.sceneLoaded)](const std::string& scene) {
    sv.clock.OnSceneLoaded();
    ui::EventSystem::Instance().Reset();
    if (loaded) loaded(scene);
  });

  rt.AddHook(Phase::Time, [&sv, &rt] {
    const double dt = rt.Time().dt;
    sv.clock.Advance(dt);
    sound::System().Update(dt);
  });
  // The shared flag remembers the last wish passed to the backend across frames, so the setter is
  // called only on a change; as it starts at false, an initial wish of false makes no call.
  rt.AddHook(Phase::Time, [&rt, awake = std::make_shared<bool>(false)] {
    // Device facts follow the window; the frame-rate target and screen policy follow the game's wishes.
    auto& device = services::Device();
    auto size = rt.GetBackend().DrawableSize();
    const PixelRect view = FitPortrait(size.w, size.h);
    device.screenWidth = view.w;
    device.screenHeight = view.h;
    if (device.targetFrameRate != rt.TargetFps()) rt.SetTargetFps(device.targetFrameRate);
    if (device.keepScreenAwake != *awake) {
      *awake = device.keepScreenAwake;
      rt.GetBackend().SetKeepScreenAwake(*awake);
    }
  });
  rt.AddHook(Phase::Async, [wait = options.waitForTransfers] {
    // The wait comes before Poll so that whatever arrives meanwhile can be answered in this same
    // frame.
    if (wait && net::Http().ActiveRequests() > 0) net::Http().WaitForActivity(5);
    net::Http().Poll();
    if (assets::HasCatalog()) assets::Catalog().Poll();
    ui::EventSystem::Instance().Process();
  });
  rt.AddHook(Phase::Sequences, [&sv] { sv.scheduler.Update(); });
  rt.AddHook(Phase::Tweens, [&sv] { sv.tweens.Update(); });
  if (options.render) rt.AddHook(Phase::Render, std::move(options.render));
  rt.AddHook(Phase::EndOfFrame, [&sv, captures = std::move(options.captures)] {
    if (captures) captures();
    sv.scheduler.UpdateEndOfFrame();
  });
  // In the browser a commit that wrote something is also written to the page's lasting storage.
  rt.AddHook(Phase::Commit, [] {
    // Read before Commit, because the count afterwards would not tell whether this commit had
    // anything to write.
    const bool changed = store::Prefs().PendingChanges() > 0;
    if (store::Prefs().Commit() && changed) platform::PersistFiles();
  });
}

}  // namespace engine::loop
