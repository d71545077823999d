#pragma once
// The category popup of the selection hub: one ModCategoryItem per category of the catalog, in its
// order. Each time it is shown the items take their categories anew (item i shows the i-th category;
// items beyond the catalog's categories stay hidden). ClosePopup runs on OnCloseCategoryPopup (the
// selected category tapped again, or the close button): an unnamed interstitial that nothing waits
// for, the popup hidden, and the hub's preview restarted when one had been playing. Choosing another
// category hides it through the header instead (OnSelectCategory), without the old preview.
// Listens to OnCloseCategoryPopup from its first show until it is destroyed.
#include "engine/scene/Component.h"

#include <vector>

class ModCategoryItem;
class SelectModSceneController;

class PopupSelectModCategory : public engine::Component {
 public:
  std::vector<ModCategoryItem*> lstItem;  // at least as many as the catalog has categories
  SelectModSceneController* m_SelectModController = nullptr;
  engine::Node* panel = nullptr;  // the framed panel, popped in at each show

  void ClosePopup();

  void Awake() override;
  void OnEnable() override;
};
