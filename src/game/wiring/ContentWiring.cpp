/*
 * Hands the content loaders their popup host and unload hook, then creates them.
 */
#include "game/wiring/ContentWiring.h"

#include "engine/assets/Resources.h"
#include "game/content/ContentLoaders.h"
#include "game/content/ContentPopups.h"
#include "game/content/PopupHostPopups.h"
#include "game/core/TestData.h"
#include "game/popups/PopupLoading.h"
#include "game/popups/PopupManager.h"

#include <memory>

void ConnectContentLoaders() {
  SetContentPopups(std::make_unique<PopupHostPopups<PopupManager>>());
  TestData::SetUnloadUnusedAssets([] { engine::assets::Resources::Instance().UnloadUnused(); });
  PopupManager::Ensure();
  // Comes last, so the popups, the unload hook and the manager are in place before any loader
  // exists.
  CreateContentLoaders();
}
