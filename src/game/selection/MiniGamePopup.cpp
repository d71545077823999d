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
  y = btnMiniGameGroup->localPosition.y;
  btnMiniGameGroup->localPosition = {0, kParkedY, 0};
}

void MiniGamePopup::OnEnable() {
  if (!btnMiniGameGroup) return;
  engine::ui::DOLocalMove(btnMiniGameGroup, {0, y, 0}, kSlideSec).SetEase(engine::flow::Ease::OutCubic);
}

void MiniGamePopup::OnDisable() {
  if (!btnMiniGameGroup) return;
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
  PanelLook back;
  back.width = 820;
  back.height = 1000;
  back.radius = 60;
  back.top = {0.30f, 0.16f, 0.50f, 0.96f};
  back.bottom = {0.14f, 0.08f, 0.28f, 0.96f};
  back.border = {1, 0.82f, 0.25f, 1};
  group->AddComponent<engine::ui::Image>()->sprite = RoundedPanel(back);
  AddText(group, "MiniGameTitle", {0.5f, 0.5f}, {760, 110}, {0, 400}, "MINI GAMES", 76, Color{1, 0.9f, 0.3f, 1});

  struct Entry {
    const char* node;
    const char* label;
    const char* scene;
    Color top, bottom;
  };
  static const Entry kEntries[] = {
      {"BtnAlphabetGame", "ALPHABET", "AlphabetGame", {1.0f, 0.55f, 0.75f, 1}, {0.90f, 0.25f, 0.50f, 1}},
      {"BtnAlphabetSound", "SOUND TEST", "MainSceneAlphabetTestSound", {0.50f, 0.80f, 1.0f, 1}, {0.20f, 0.50f, 0.95f, 1}},
      {"BtnDotGame", "DOT GAME", "DotGame", {0.55f, 0.95f, 0.55f, 1}, {0.20f, 0.70f, 0.30f, 1}},
      {"BtnClawCrane", "CLAW CRANE", "GachaScene", {1.0f, 0.85f, 0.40f, 1}, {1.0f, 0.55f, 0.10f, 1}},
  };
  float at = 220;
  for (const Entry& e : kEntries) {
    PanelLook look;
    look.width = 600;
    look.height = 150;
    look.radius = 60;
    look.top = e.top;
    look.bottom = e.bottom;
    auto* b = AddButton(group, e.node, {0.5f, 0.5f}, {600, 150}, {0, at}, RoundedPanel(look), e.label, 60);
    const std::string scene = e.scene;
    bool ownEntry = AddAlphabetEntryButton(b->node(), scene);  // loads its scene itself
    if (scene == "DotGame") {
      // The dot game's own entry: its analytics event, then the scene through the loader.
      b->node().AddComponent<DotGameButton>();
      ownEntry = true;
    }
    b->onClick.AddListener([root, openScene, scene, ownEntry] {
      root->SetActive(false);
      if (openScene && !ownEntry) openScene(scene);
    });
    at -= 180;
  }
  auto* close = AddButton(group, "BtnMiniGameClose", {1, 1}, {110, 110}, {-20, -20},
                          PictureOr("UI/ButtonClose", [] { return Disc(110, {1, 0.23f, 0.23f, 1}, {1, 1, 1, 1}, 8); }),
                          Picture("UI/ButtonClose") ? "" : "X", 56);
  close->onClick.AddListener([root] { root->SetActive(false); });
  root->AddComponent<PopupKeys>()->back = close;
  menu->btnMiniGameGroup = group;
  return menu;
}
