#include "game/content/ContentLoaders.h"

#include "engine/scene/SceneManager.h"
#include "game/content/CharacterLoader.h"
#include "game/content/SongDataLoader.h"
#include "game/content/SongLoader.h"
#include "game/content/SongManager.h"

engine::Node* CreateContentLoaders() {
  // Built detached so the flags are set before the components wake.
  auto node = engine::Node::Create("ContentLoaders");
  node->AddComponent<CharacterLoader>()->isDestroyOnLoad = false;
  node->AddComponent<SongLoader>()->isDestroyOnLoad = false;
  node->AddComponent<SongDataLoader>()->isDestroyOnLoad = false;
  node->AddComponent<SongManager>();
  return engine::SceneManager::Instance().Persistent().AddRoot(std::move(node));
}
