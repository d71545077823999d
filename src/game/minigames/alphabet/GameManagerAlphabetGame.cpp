/*
 * Runs the dress-up game around one current letter. Start loads the config, writes the first-run
 * defaults and begins at the first letter. A change of letter rebuilds the cells and dresses the
 * rig, both from the stored selections, so the store is what links cells and character. SetMode
 * decides which controls are visible, and sharing goes through Capture and back to Normal.
 * Advertisement and capture callbacks are wrapped to do nothing once the game is gone.
 */
#include "game/minigames/alphabet/GameManagerAlphabetGame.h"

#include "engine/anim/Skeleton.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Owned.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Drawables.h"
#include "game/economy/AdNetworkManager.h"
#include "game/minigames/alphabet/Dresser.h"
#include "game/minigames/alphabet/EquipItem.h"
#include "game/minigames/share/ScreenshotManager.h"
#include "game/startup/SceneLoader.h"

GameManagerAlphabetGame* GameManagerAlphabetGame::instance = nullptr;

namespace {

void Show(engine::Node* n, bool on) {
  if (n) n->SetActive(on);
}

void ConnectFocusOnce() {
  // Once per run of the runtime (its shutdown clears the hooks).
  auto& rt = engine::platform::Runtime::Instance();
  // The starting value stands for "not connected yet". Comparing epochs adds the hook again after
  // a shutdown has cleared it, but not for each new game in the same run.
  static uint64_t connectedEpoch = UINT64_MAX;
  if (connectedEpoch == rt.HookEpoch()) return;
  connectedEpoch = rt.HookEpoch();
  // The hook holds no game pointer and looks up the current instance each time, so it can outlive
  // the scene that added it.
  rt.AddHook(engine::platform::Phase::Pause, [] {
    if (GameManagerAlphabetGame::instance)
      GameManagerAlphabetGame::instance->OnApplicationFocus(!engine::platform::Runtime::Instance().IsPaused());
  });
}

}  // namespace

void GameManagerAlphabetGame::Awake() {
  if (instance && instance != this) {
    engine::Destroy(&node());
    return;
  }
  instance = this;
  ConnectFocusOnce();
}

void GameManagerAlphabetGame::OnDestroy() {
  // A duplicate that destroys itself in Awake also gets here and must not clear the pointer to the
  // real game.
  if (instance == this) instance = nullptr;
}

void GameManagerAlphabetGame::Start() {
  // Keeps a rejected duplicate from loading the config and starting a second game.
  if (instance != this) return;
  auto text = engine::assets::Resources::Instance().LoadText("Data/Config");
  // This text is logged when there is no file to parse; otherwise Parse is given the string for
  // its own message.
  std::string error = "it is missing";
  auto config = text ? AlphabetConfig::Parse(*text, &error) : std::nullopt;
  if (!config) {
    engine::log::Error("alphabet game: Data/Config cannot be used: {}", error);
  } else {
    data = std::move(*config);
    // Must come before StartGame, whose cells and dressing read the selections from the store.
    WriteFirstRunDefaults(data, engine::store::Prefs());
    StartGame();
  }
  // Reached after a failed config too, so the loader is told to unload in either case.
  if (SceneLoader::instance) SceneLoader::instance->UnLoad();
}

void GameManagerAlphabetGame::StartGame() {
  // Leaving -1 marks the game as started; until then OnApplicationFocus does nothing.
  curSelectPos = 0;
  selectTabPos = 0;
  SetMode(GameHelper::MODE::Normal);
  if (alphabetAnim) alphabetAnim->SetColor(engine::Color::White());
  RebuildCells();
  Dress();
}

std::string GameManagerAlphabetGame::CurrentLetter() const {
  if (curSelectPos < 0 || curSelectPos >= static_cast<int>(data.letters.size())) return {};
  return data.letters[static_cast<size_t>(curSelectPos)];
}

// A category missing from the config gives an empty name, which clears that slot on the rig. With
// no current letter nothing is changed.
void GameManagerAlphabetGame::Dress() {
  const std::string letter = CurrentLetter();
  if (letter.empty()) return;
  const auto& store = engine::store::Prefs();
  const std::string eye = data.Eye() ? ReadSelection(store, letter, data.Eye()->id) : "";
  const std::string teeth = data.Mouth() ? ReadSelection(store, letter, data.Mouth()->id) : "";
  if (!dresser || !dresser->DressItem(letter, eye, teeth)) engine::log::Warn("Skin not ready!");
}

void GameManagerAlphabetGame::RebuildCells() {
  for (EquipItem* cell : listEquipItem) engine::Destroy(&cell->node());
  // The list holds plain pointers to cells that were just destroyed, so it is emptied before new
  // ones are added.
  listEquipItem.clear();
  const std::string letter = CurrentLetter();
  const auto& store = engine::store::Prefs();
  auto build = [&](const AlphabetConfig::Category* category, engine::Node* tmpl) {
    // The copies are added beside the template, so a template without a parent has nowhere to put
    // them and its category is skipped.
    if (!category || !tmpl || !tmpl->Parent()) return;
    const std::string selected = ReadSelection(store, letter, category->id);
    for (const std::string& item : category->items) {
      auto copy = tmpl->Clone();
      copy->SetName("Item_" + category->id + "_" + item);
      copy->localScale = {1, 1, 1};
      copy->localPosition = {0, 0, 0};
      copy->SetActive(true);
      engine::Node* n = tmpl->Parent()->AddChild(std::move(copy));
      auto* cell = n->GetComponent<EquipItem>();
      if (!cell) continue;
      cell->Init({letter, category->id, item, true, item == selected});
      listEquipItem.push_back(cell);
    }
  };
  build(data.Eye(), eyeItemTemplate);
  build(data.Mouth(), teethItemTemplate);
}

void GameManagerAlphabetGame::ShowNormalControls() {
  Show(topPanel, true);
  Show(btnHome, true);
  Show(controlPanel, true);
  if (alphabetAnim) alphabetAnim->SetColor(engine::Color::White());
  Show(btnUnlock, false);
}

void GameManagerAlphabetGame::OnNext() {
  // The position moves first because RebuildCells and Dress both ask CurrentLetter for the letter
  // to work on.
  curSelectPos = WrapIndex(curSelectPos, 1, static_cast<int>(data.letters.size()));
  ShowNormalControls();
  RebuildCells();
  Dress();
}

void GameManagerAlphabetGame::OnPrevious() {
  curSelectPos = WrapIndex(curSelectPos, -1, static_cast<int>(data.letters.size()));
  ShowNormalControls();
  RebuildCells();
  Dress();
}

void GameManagerAlphabetGame::OnChooseTab(int index) {
  if (index == selectTabPos) return;
  // Set before the advertisement so that ShowTabs, which runs from its callback, reads the new
  // tab. A second tap on the same tab meanwhile returns early.
  selectTabPos = index;
  AdNetworkManager::Instance()->ShowInterstitialAd(engine::WhileAlive(*this, [this] { ShowTabs(); }),
                                                   index == 0 ? "alphabet_game_tab_eye" : "alphabet_game_tab_mouth");
}

void GameManagerAlphabetGame::ShowTabs() {
  auto& res = engine::assets::Resources::Instance();
  const bool eye = selectTabPos == 0;
  if (tabEye) tabEye->sprite = res.LoadSprite(eye ? "Sprite/Frame_tab_select" : "Sprite/Frame_tab_unselect");
  if (tabTeeth) tabTeeth->sprite = res.LoadSprite(eye ? "Sprite/Frame_tab_unselect" : "Sprite/Frame_tab_select");
  if (eyeIcon) eyeIcon->sprite = res.LoadSprite(eye ? "Sprite/Icon_eye_frame_enable" : "Sprite/Icon_eye_frame_dis");
  if (teethIcon)
    teethIcon->sprite = res.LoadSprite(eye ? "Sprite/Icon_teeth_frame_dis" : "Sprite/Icon_teeth_frame_enable");
  Show(eyePanel, eye);
  Show(teethPanel, !eye);
}

// Only the way into the preview goes through an advertisement; the way back is immediate.
void GameManagerAlphabetGame::SwitchMode() {
  if (curMode == GameHelper::MODE::Normal) {
    AdNetworkManager::Instance()->ShowInterstitialAd(
        engine::WhileAlive(*this, [this] { SetMode(GameHelper::MODE::Preview); }), "view_button");
  } else {
    SetMode(GameHelper::MODE::Normal);
  }
}

void GameManagerAlphabetGame::SetMode(GameHelper::MODE mode) {
  curMode = mode;
  const bool normal = mode == GameHelper::MODE::Normal;
  Show(topPanel, mode != GameHelper::MODE::Capture);
  Show(btnHome, normal);
  Show(controlPanel, normal);
  Show(leftIcon, normal);
  Show(rightIcon, normal);
  // Hidden in every mode, so AfterCapture can show it only once its mode changes are done.
  Show(captureDismiss, false);
  // The view takes the root's position only in Normal mode with a root set; in the other cases it
  // goes to the origin. Preview and Capture both enlarge the letter to 1.3.
  if (gameView) gameView->localPosition = normal && rootView ? rootView->localPosition : engine::Vec3{0, 0, 0};
  if (alphabetAnim) {
    const float s = normal ? 1.f : kPreviewScale;
    alphabetAnim->node().localScale = {s, s, 1};
  }
}

void GameManagerAlphabetGame::OnScreenshotAndShare() {
  SetMode(GameHelper::MODE::Capture);
  // The wait of 0.2 s lets the screen be drawn without the controls before the picture is taken.
  engine::Invoke(*this, kCaptureDelaySec, [this] {
    ShareScreenshotManager::CaptureScreenshot(
        engine::WhileAlive(*this, [this] { Show(loading, true); }),
        engine::WhileAlive(*this, [this](std::shared_ptr<const engine::render::Sprite> picture) {
          AfterCapture(std::move(picture));
        }));
  });
}

void GameManagerAlphabetGame::AfterCapture(std::shared_ptr<const void> picture) {
  Show(loading, false);
  // Sharing is tried only when there is a picture. A failure of either step brings the controls
  // back at once.
  if (!picture || !ShareScreenshotManager::SharePicture()) {
    ShowNormalControls();
    SetMode(GameHelper::MODE::Normal);
    return;
  }
  // The sheet's window takes the focus and gives it back later; where it does not (or the player
  // stays), a tap on the screen brings the controls back.
  if (!ShareManager::Instance().LeavesApplication()) {
    // The application keeps the focus here, so no later focus event would restore the controls;
    // the handler is called directly.
    OnApplicationFocus(true);
    return;
  }
  Show(captureDismiss, true);
}

void GameManagerAlphabetGame::OnApplicationFocus(bool focus) {
  if (!focus || curSelectPos < 0) return;
  // Both calls are needed: the first resets the letter's colour and hides the unlock button, the
  // second restores position, scale and the side icons.
  ShowNormalControls();
  SetMode(GameHelper::MODE::Normal);
}

void GameManagerAlphabetGame::OnHome() {
  AdNetworkManager::Instance()->ShowInterstitialAd(engine::WhileAlive(*this,
                                                                      [] {
                                                                        if (SceneLoader::instance)
                                                                          SceneLoader::instance->LoadScene("SelectMod",
                                                                                                           true);
                                                                      }),
                                                   "alphabet_game_home_button");
}
