/*
 * Copies the category held in GameConfig onto the header and switches the category popup's node on
 * and off; OnSelectCategory brings no value, so its sender must store the new category first.
 */
#include "game/selection/ModCategorySelected.h"

#include "engine/scene/Node.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameConfig.h"
#include "game/framework/GameSignals.h"
#include "game/selection/CategoryBanner.h"
#include "game/selection/PopupSelectModCategory.h"
#include "game/selection/SelectModSceneController.h"

void ModCategorySelected::Awake() {
  // Inside the class the plain name finds the member function, so the leading :: is needed to
  // reach the signal.
  Signals::Get<::OnSelectCategory>().Listen(this, &ModCategorySelected::OnSelectCategory, engine::Until::Destroyed);
  if (button) button->onClick.AddListener([this] { OnClickShowCategory(); });
}

void ModCategorySelected::UpdateUI() {
  if (m_ModCategoryName) m_ModCategoryName->text = GameConfig::SelectingCategory;
  if (m_Banner) m_Banner->sprite = CategoryBannerPicture(GameConfig::SelectingCategory);
}

void ModCategorySelected::OnSelectCategory() {
  UpdateUI();
  // Bypasses ClosePopup, so this path neither asks for its interstitial nor calls RePlaySong.
  if (m_PopupModCategory) m_PopupModCategory->node().SetActive(false);
}

void ModCategorySelected::OnClickShowCategory() {
  if (m_PopupModCategory) m_PopupModCategory->node().SetActive(true);
  if (m_SelectModController) m_SelectModController->StopSong();
}
