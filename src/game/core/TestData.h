#pragma once
// Carrier of the current song's loaded content, from the selection hub to the playground and the battle.
// The loaders fill it; the selection hub calls Clear() before loading another song.
#include <functional>
#include <memory>

namespace engine {
class Node;
namespace audio {
class Clip;
}
}  // namespace engine

class TestData {
 public:
  std::shared_ptr<const engine::audio::Clip> voiceClip;  // vocal track
  std::shared_ptr<const engine::audio::Clip> instClip;   // instrumental track
  std::shared_ptr<engine::Node> dadObject;               // opponent character template
  std::shared_ptr<engine::Node> bfObject;                // player character template

  // Drops all four references, then asks the runtime to unload assets nothing refers to any more.
  void Clear();

  // Set once by the runtime: unloads unreferenced assets. Until then Clear() only drops the references.
  static void SetUnloadUnusedAssets(std::function<void()> hook);

 private:
  static std::function<void()>& UnloadHook();
};
