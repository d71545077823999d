/*
 * Builds a menu of mini-game buttons and slides its group in and out as the menu's root is
 * switched on and off. Showing the root runs Awake the first time and OnEnable each time; the
 * entry and close buttons hide it by deactivating the root, which leads to OnDisable. The group's
 * resting height passes from Awake to OnEnable through y.
 */
#include "game/selection/MiniGamePopup.h"

#include "engine/scene/Node.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/Widgets.h"
#include "game/minigames/alphabet/AlphabetButtons.h"
#include "game/minigames/dotgame/DotGameButton.h"
#include "game/popups/PopupViews.h"
#include "game/ui/KeyFocus.h"
#include "game/ui/UiArt.h"
#include "game/ui/UiBuild.h"

void MiniGamePopup::Awake() {
  if (!btnMiniGameGroup) return;
  // The height must be read before parking, or the group would later slide to its parked place.
  y = btnMiniGameGroup->localPosition.y;
  btnMiniGameGroup->localPosition = {0, kParkedY, 0};
}

void MiniGamePopup::OnEnable() {
  if (!btnMiniGameGroup) return;
  engine::ui::DOLocalMove(btnMiniGameGroup, {0, y, 0}, kSlideSec).SetEase(engine::flow::Ease::OutCubic);
}

void MiniGamePopup::OnDisable() {
  if (!btnMiniGameGroup) return;
  // A slide still running would go on moving the group after it is parked, so it is stopped first.
  engine::ui::KillTweens(btnMiniGameGroup);
  btnMiniGameGroup->localPosition = {0, kParkedY, 0};
}

MiniGamePopup* BuildMiniGamePopup(engine::Node* canvas, std::function<void(const std::string& scene)> openScene) {
  using namespace gameui;
  using engine::Color;
  engine::Node* root = AddStretched(canvas, popupnames::kMiniGamePopup);
  root->SetActive(false);  // the menu wakes (and parks its group) when first shown, once it is complete
  root->AddComponent<engine::ui::Image>()->color = {0.02f, 0.0f, 0.06f, 0.6f};
  auto* menu = root->AddComponent<MiniGamePopup>();

  engine::Node* group = AddRect(root, popupnames::kBtnMiniGameGroup, {0.5f, 0.5f}, {820, 1000}, {0, 0});
  group->AddComponent<engine::ui::Image>()->sprite = Picture("UI/Popups/MiniGameBack");
  AddText(group, "MiniGameTitle", {0.5f, 0.5f}, {760, 110}, {0, 400}, "MINI GAMES", 76, Color{1, 0.9f, 0.3f, 1});

  struct Entry {
    const char* node;
    const char* label;
    const char* scene;
    const char* picture;
  };
  static const Entry kEntries[] = {
      {"BtnAlphabetGame", "ALPHABET", "AlphabetGame", "UI/Popups/MiniGamePink"},
      {"BtnAlphabetSound", "SOUND TEST", "MainSceneAlphabetTestSound", "UI/Popups/MiniGameBlue"},
      {"BtnDotGame", "DOT GAME", "DotGame", "UI/Popups/MiniGameGreen"},
      {"BtnClawCrane", "CLAW CRANE", "GachaScene", "UI/Popups/MiniGameGold"},
  };
  // The buttons step down by 180 from 220, to 40, -140 and -320; at 150 high they keep gaps of 30.
  float at = 220;
  for (const Entry& e : kEntries) {
    auto* b = AddButton(group, e.node, {0.5f, 0.5f}, {600, 150}, {0, at}, Picture(e.picture), e.label, 60);
    const std::string scene = e.scene;
    // True when the button already has a component that loads the scene; openScene is then
    // skipped, so the scene is not loaded twice.
    bool ownEntry = AddAlphabetEntryButton(b->node(), scene);  // loads its scene itself
    if (scene == "DotGame") {
      // The dot game's own entry: its analytics event, then the scene through the loader.
      b->node().AddComponent<DotGameButton>();
      ownEntry = true;
    }
    // The scene name and openScene are captured by value, because these locals are gone by the
    // time a button is clicked. The menu is hidden before the scene is requested, and an empty
    // openScene just closes it.
    b->onClick.AddListener([root, openScene, scene, ownEntry] {
      root->SetActive(false);
      if (openScene && !ownEntry) openScene(scene);
    });
    at -= 180;
  }
  auto* close = AddButton(group, "BtnMiniGameClose", {1, 1}, {110, 110}, {-20, -20}, Picture("UI/ButtonClose"),
                          FindPicture("UI/ButtonClose") ? "" : "X", 56);
  close->onClick.AddListener([root] { root->SetActive(false); });
  root->AddComponent<PopupKeys>()->back = close;
  // The group has to be assigned before the root is first shown: Awake returns early without it,
  // and y would stay 0.
  menu->btnMiniGameGroup = group;
  return menu;
}
