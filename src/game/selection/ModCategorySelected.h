#pragma once
// The category header of the selection hub: the selected category's name on its banner. Tapping it
// opens the category popup and silences the hub's preview (StopSong). On OnSelectCategory (listened
// from Awake to OnDestroy) it shows the new category and hides the popup.
#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class PopupSelectModCategory;
class SelectModSceneController;

class ModCategorySelected : public engine::Component {
 public:
  PopupSelectModCategory* m_PopupModCategory = nullptr;
  engine::ui::Text* m_ModCategoryName = nullptr;
  SelectModSceneController* m_SelectModController = nullptr;
  engine::ui::Image* m_Banner = nullptr;
  engine::ui::Button* button = nullptr;  // the header's button (OnClickShowCategory)

  // Name and banner of GameConfig::SelectingCategory.
  void UpdateUI();
  void OnSelectCategory();
  void OnClickShowCategory();

  void Awake() override;
};
