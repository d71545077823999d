#pragma once
// One category of the category popup. The popup hands each item its category every time it opens
// (Populate); the item's nodes are renamed after it (Category_<name>, CategoryUnlock_<name>,
// CategoryCheck_<name>).
//   UpdateUI       the lock cover while UNLOCK_CATEGORY is not stored for the category, the selection
//                  mark on the selected category, the name
//   OnClickPlay    the selected category: OnCloseCategoryPopup (the popup closes, the preview goes on);
//                  another one: a "select_category_" interstitial (nothing waits for it), the category
//                  and its first switched-on mod selected, OnSelectCategory. The lock is not tested
//                  here: the lock cover lies over the item and takes its taps.
//   OnClickUnlock  the lock cover: a rewarded video; watched to its end, UnlockCategory
//   UnlockCategory UNLOCK_CATEGORY for the category and UNLOCK_MOD for its first switched-on mod
//                  only, the item refreshed, the design event "unlock_category_" + name
// A category none of whose mods is switched on cannot be chosen: its item is dimmed, says so and takes
// no tap (choosing it would select no mod).
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class ModCategoryItem : public engine::Component {
 public:
  engine::ui::Button* button = nullptr;  // the item itself (OnClickPlay)
  engine::ui::Image* banner = nullptr;   // the category's banner picture
  engine::Node* lockGroup = nullptr;     // lock cover; a button itself (OnClickUnlock)
  engine::Node* selectingObj = nullptr;  // selection mark
  engine::ui::Text* txtCategoryName = nullptr;
  engine::ui::Text* txtModCount = nullptr;  // how many of its mods are switched on
  std::string m_category;

  // Shows `category` from now on and refreshes.
  void Populate(const std::string& category);
  void UpdateUI();
  void OnClickPlay();
  void OnClickUnlock();
  // Stores the unlock of this item's category and refreshes (the rewarded video's reward).
  void UnlockCategory();

  void Awake() override;
};
