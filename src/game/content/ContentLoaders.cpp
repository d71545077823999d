#include "game/content/ContentLoaders.h"

#include "engine/assets/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/content/CharacterLoader.h"
#include "game/content/ContentPopups.h"
#include "game/content/SongDataLoader.h"
#include "game/content/SongLoader.h"
#include "game/content/SongManager.h"
#include "game/core/TestData.h"
#include "game/popups/PopupManager.h"

namespace {

// Each on a child of its own: a duplicate singleton destroys its whole node, and must not take
// the others with it.
template <typename T>
T* AddOwn(engine::Node& parent, const char* name) {
  return parent.AddChild(engine::Node::Create(name))->AddComponent<T>();
}

}  // namespace

engine::Node* CreateContentLoaders() {
  // Built detached so the flags are set before the components wake.
  auto node = engine::Node::Create("ContentLoaders");
  AddOwn<CharacterLoader>(*node, "CharacterLoader")->isDestroyOnLoad = false;
  AddOwn<SongLoader>(*node, "SongLoader")->isDestroyOnLoad = false;
  AddOwn<SongDataLoader>(*node, "SongDataLoader")->isDestroyOnLoad = false;
  AddOwn<SongManager>(*node, "SongManager");
  return engine::SceneManager::Instance().Persistent().AddRoot(std::move(node));
}

void ConnectContentLoaders() {
  UsePopupHostForContent();
  TestData::SetUnloadUnusedAssets([] { engine::assets::Resources::Instance().UnloadUnused(); });
  PopupManager::Ensure();
  CreateContentLoaders();
}
