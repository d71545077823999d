/*
 * Deals the catalog's categories out to a fixed set of items whenever its node is enabled, and on
 * closing hides that node and hands the preview back to the hub controller.
 */
#include "game/selection/PopupSelectModCategory.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/core/GameConfig.h"
#include "game/economy/AdNetworkManager.h"
#include "game/framework/GameSignals.h"
#include "game/selection/ModCategoryItem.h"
#include "game/selection/SelectModSceneController.h"
#include "game/ui/UiBuild.h"

void PopupSelectModCategory::Awake() {
  Signals::Get<OnCloseCategoryPopup>().Listen(this, &PopupSelectModCategory::ClosePopup, engine::Until::Destroyed);
}

void PopupSelectModCategory::OnEnable() {
  const auto& categories = GameConfig::listCategory;
  if (categories.size() > lstItem.size())
    engine::log::Error("category popup: {} items for {} categories; the last ones are not shown", lstItem.size(),
                       categories.size());
  // Runs over the items, not the categories: with 5 items and 3 categories, items 3 and 4 are
  // hidden; with 6 categories the sixth is only logged.
  for (size_t i = 0; i < lstItem.size(); ++i) {
    if (i < categories.size()) lstItem[i]->Populate(categories[i].name);
    else lstItem[i]->node().SetActive(false);
  }
  if (panel) gameui::PopIn(panel);
}

void PopupSelectModCategory::ClosePopup() {
  AdNetworkManager::Instance()->ShowInterstitialAd(nullptr, "", false);
  node().SetActive(false);
  // Counterpart of the StopSong call made when the header opened the popup.
  if (m_SelectModController) m_SelectModController->RePlaySong();
}
