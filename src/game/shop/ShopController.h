#pragma once
// The shop panel: three tabs (backgrounds, note skins, hit effects) in which the player browses, buys
// with coins and equips the cosmetic families (game/economy/Cosmetics.h).
//
// Life cycle: the panel is built hidden with its scene (ShopPanel.h); Open() shows it, and every showing
// (OnEnable) requests an interstitial, sends the click event "Shop", reads the equipped indices, builds
// the three browsing orders (equipped first, owned ascending, locked descending), shows the equipped
// items and puts every tab at rest. The orders stay as they are while the panel is open: a purchase
// does not move its item. Browsing onto an item clears its new-item mark at once. Buying pays through
// GameConfig::UpdateCoin and equips; too few coins dispatches NotEnoughCoinSignal and changes nothing.
// Every equip dispatches OnChangeSkinSignal once. The tab badges follow UpdateListNewItemSignal
// (listened from Awake to OnDestroy). The effect preview replays once a second while it is visible.
#include "engine/flow/Scheduler.h"
#include "engine/scene/Component.h"
#include "game/economy/Cosmetics.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
namespace assets {
struct StageTemplate;
}
namespace ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine
namespace gameui {
class ImageAnimator;
}
class ShopArtLoader;

class ShopController : public engine::Component {
 public:
  // --- state ---
  int bgIdx = 0, noteIdx = 0, effectIdx = 0;                        // equipped index per family
  int viewingBg = 0, viewingNote = 0, viewingEffect = 0;            // index shown per family
  std::vector<int> listBgSorted, listNoteSorted, listEffectSorted;  // browsing orders, built at opening

  // --- wired with the panel ---
  engine::ui::Toggle* bgToggle = nullptr;
  engine::ui::Toggle* noteToggle = nullptr;
  engine::ui::Toggle* effectToggle = nullptr;
  engine::ui::Button* btnUnlockBg = nullptr;
  engine::ui::Button* btnSelectBg = nullptr;
  engine::Node* selectBgText = nullptr;
  engine::ui::Button* btnUnlockNote = nullptr;
  engine::ui::Button* btnSelectNote = nullptr;
  engine::Node* selectNoteText = nullptr;
  engine::ui::Button* btnUnlockEffect = nullptr;
  engine::ui::Button* btnSelectEffect = nullptr;
  engine::Node* selectEffectText = nullptr;
  engine::ui::Image* imgBg = nullptr;            // flat picture of the viewed background
  engine::Node* bgHolder = nullptr;              // holds exactly one live background object
  std::vector<gameui::ImageAnimator*> noteTest;  // one note preview per lane
  gameui::ImageAnimator* effect = nullptr;       // the effect preview
  engine::Node* newBgTabbarNoti = nullptr;
  engine::Node* newNoteTabbarNoti = nullptr;
  engine::Node* newEffectTabbarNoti = nullptr;
  std::vector<engine::Node*> newBgNextNoti, newNoteNextNoti, newEffectNextNoti;  // on next and previous
  engine::Node* newBgSelectNoti = nullptr;
  engine::Node* newNoteSelectNoti = nullptr;
  engine::Node* newEffectSelectNoti = nullptr;
  // Beyond the fields above: the pages the tabs show and each page's item name.
  engine::Node* pages[3] = {nullptr, nullptr, nullptr};
  engine::ui::Text* itemName[3] = {nullptr, nullptr, nullptr};
  ShopArtLoader* artLoader = nullptr;  // reads the items next to the viewed ones ahead of time

  // --- panel ---
  void Open();   // shows the panel (each showing runs the opening)
  void Close();  // hides it
  bool IsOpen() const;

  // --- bound to the controls ---
  void OnBGChange(int change);
  void OnNoteChange(int change);
  void OnEffectChange(int change);
  void OnUnlockBgClick();
  void OnUnlockNoteClick();
  void OnUnlockEffectClick();
  void OnSelectBgClick();
  void OnSelectNoteClick();
  void OnSelectEffectClick();
  void OnSelectBackgroundToggle(bool on);
  void OnSelectNoteToggle(bool on);
  void OnSelectEffectToggle(bool on);

  // Badges of the tabs and the next/previous buttons (visible while the family has new items).
  void UpdateBadges();

  void Awake() override;
  void OnEnable() override;

 private:
  struct Family;  // the fields of one family, by reference
  Family Of(cosmetics::Family f);
  void Opening(cosmetics::Family f);
  void Change(cosmetics::Family f, int change);
  void Unlock(cosmetics::Family f);
  void Select(cosmetics::Family f);
  void ShowItem(cosmetics::Family f);
  void ShowButtons(cosmetics::Family f);
  void ShowPage(cosmetics::Family f);
  void PlayNotePreview(int skin);
  void PlayEffectOnce(int index);
  void RestartEffectRepeat();
  void ShowBackground(int index);
  void PrefetchNeighbours(cosmetics::Family f);

  engine::flow::TaskHandle effectRepeat_;
  engine::flow::TaskHandle stageBuild_;
};
