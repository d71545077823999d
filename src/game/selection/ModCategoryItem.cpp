/*
 * Shows one category as a selectable, lockable item and carries out its taps. Populate binds the
 * item to a category, and UpdateUI derives the visible state from the saved unlock flag, the
 * switched-on mods and the current selection. A tap on the item changes the selection in
 * GameConfig and announces it by signal, while a tap on the lock cover leads through a rewarded ad
 * to UnlockCategory.
 */
#include "game/selection/ModCategoryItem.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Owned.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameConfig.h"
#include "game/core/GameUtils.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/economy/AdNetworkManager.h"
#include "game/framework/GameSignals.h"
#include "game/selection/CategoryBanner.h"
#include "game/selection/SelectModNames.h"
#include "game/selection/SelectionOrder.h"

namespace {

std::string FirstMod(const std::string& category) {
  const StringList* mods = GameConfig::FindCategory(category);
  return mods ? selection::FirstSwitchedOnMod(*mods, GameConfig::listMod) : std::string();
}

// Counts the category's mods that are also in GameConfig::listMod; an unknown category gives 0.
int SwitchedOnCount(const std::string& category) {
  const StringList* mods = GameConfig::FindCategory(category);
  int n = 0;
  if (mods)
    for (const std::string& mod : *mods) n += selection::IndexOf(GameConfig::listMod, mod) >= 0 ? 1 : 0;
  return n;
}

}  // namespace

void ModCategoryItem::Awake() {
  // Listeners are added here and not in Populate, so refilling the item does not stack them.
  // button and lockGroup must be set before the item wakes, which holds because the popup is built
  // inactive.
  if (button) button->onClick.AddListener([this] { OnClickPlay(); });
  if (auto* cover = lockGroup ? lockGroup->GetComponent<engine::ui::Button>() : nullptr)
    cover->onClick.AddListener([this] { OnClickUnlock(); });
}

void ModCategoryItem::Populate(const std::string& category) {
  // Stored first, since UpdateUI works from m_category.
  m_category = category;
  node().SetName(selectnames::CategoryItem(category));
  if (lockGroup) lockGroup->SetName(selectnames::CategoryUnlock(category));
  if (selectingObj) selectingObj->SetName(selectnames::CategoryCheck(category));
  if (banner) banner->sprite = CategoryBannerPicture(category);
  node().SetActive(true);
  UpdateUI();
}

void ModCategoryItem::UpdateUI() {
  const int mods = SwitchedOnCount(m_category);
  const bool unlocked = Pelm::PelmPlayerPrefs::GetBool(Pelm::BoolPrefs::UNLOCK_CATEGORY, m_category, false);
  if (txtCategoryName) txtCategoryName->text = m_category;
  if (txtModCount) txtModCount->text = mods == 0 ? "COMING SOON" : mods == 1 ? "1 MOD" : std::to_string(mods) + " MODS";
  // A category without switched-on mods gets no cover, even when locked: it reads COMING SOON and
  // its button is disabled, so no ad is offered for it.
  if (lockGroup) lockGroup->SetActive(!unlocked && mods > 0);
  if (selectingObj) selectingObj->SetActive(m_category == GameConfig::SelectingCategory);
  if (button) button->interactable = mods > 0;
}

void ModCategoryItem::OnClickPlay() {
  if (m_category == GameConfig::SelectingCategory) {
    Signals::Get<OnCloseCategoryPopup>().Dispatch();
    return;
  }
  const std::string first = FirstMod(m_category);
  // The index is the mod's position in listMod, not in the category: if the category's first
  // switched-on mod is listMod[5], the selection becomes {5, 0}.
  const int index = selection::IndexOf(GameConfig::listMod, first);
  if (index < 0) {
    engine::log::Warn("category: no mod of '{}' is switched on; the selection stays", m_category);
    return;
  }
  // No continuation is passed, so the selection below goes ahead without waiting for the ad.
  AdNetworkManager::Instance()->ShowInterstitialAd(nullptr, "select_category_" + m_category, false);
  GameConfig::SelectingCategory = m_category;
  GameConfig::SelectingSongId = {index, 0};
  // Sent after both fields are set, so that listeners read the new selection.
  Signals::Get<OnSelectCategory>().Dispatch();
}

void ModCategoryItem::OnClickUnlock() {
  // The ad may end after this item is gone, so the callback is bound to the item's lifetime.
  AdNetworkManager::Instance()->ShowRewardedAds(engine::WhileAlive(*this, [this] { UnlockCategory(); }), "");
}

void ModCategoryItem::UnlockCategory() {
  Pelm::PelmPlayerPrefs::SetBool(Pelm::BoolPrefs::UNLOCK_CATEGORY, m_category, true);
  const std::string first = FirstMod(m_category);
  // The first switched-on mod is unlocked along with its category, so the player does not open it
  // to find that mod still locked.
  if (!first.empty()) Pelm::PelmPlayerPrefs::SetBool(Pelm::BoolPrefs::UNLOCK_MOD, first, true);
  // Runs after the flag is saved, because it reads the flag back to hide the cover.
  UpdateUI();
  GameUtils::LogDesignEvent("unlock_category_" + m_category, 0);
}
