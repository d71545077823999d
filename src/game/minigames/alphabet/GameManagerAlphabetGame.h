#pragma once
// The dress-up game "AlphabetGame": one letter of the rig shown large, eye and mouth cells in two
// tabs, the choice stored per letter. Modes: Normal (every control), Preview (view button: the
// letter enlarged with only the top bar), Capture (share: nothing but the letter, then the picture
// goes to the share sheet). Interstitials sit on the tab switch, the view button and the way home.
//
// One per scene (a second one destroys its node). The scene builder wires the fields.
#include "engine/scene/Component.h"
#include "game/minigames/alphabet/AlphabetData.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine::anim {
class Skeleton;
}
namespace engine::ui {
class Image;
}
class Dresser;
class EquipItem;

class GameManagerAlphabetGame : public engine::Component {
 public:
  static constexpr int LETTER_SIZE = 26;
  static constexpr float kPreviewScale = 1.3f;
  static constexpr double kCaptureDelaySec = 0.2;
  static GameManagerAlphabetGame* instance;

  AlphabetConfig data;
  int curSelectPos = -1;
  int selectTabPos = 0;
  GameHelper::MODE curMode = GameHelper::MODE::Normal;
  std::vector<EquipItem*> listEquipItem;

  engine::anim::Skeleton* alphabetAnim = nullptr;
  Dresser* dresser = nullptr;
  engine::ui::Image* tabEye = nullptr;
  engine::ui::Image* tabTeeth = nullptr;
  engine::ui::Image* eyeIcon = nullptr;
  engine::ui::Image* teethIcon = nullptr;
  engine::Node* eyePanel = nullptr;
  engine::Node* teethPanel = nullptr;
  engine::Node* eyeItemTemplate = nullptr;
  engine::Node* teethItemTemplate = nullptr;
  engine::Node* rootView = nullptr;
  engine::Node* gameView = nullptr;
  engine::Node* topPanel = nullptr;
  engine::Node* controlPanel = nullptr;
  engine::Node* btnHome = nullptr;
  engine::Node* leftIcon = nullptr;
  engine::Node* rightIcon = nullptr;
  engine::Node* btnUnlock = nullptr;
  engine::Node* loading = nullptr;
  // Full-screen, invisible: after a share, a tap brings the controls back (as the focus returning does).
  engine::Node* captureDismiss = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnNext();
  void OnPrevious();
  void OnChooseTab(int index);
  void SwitchMode();
  void OnScreenshotAndShare();
  void OnHome();
  // The focus came back to the application (or left it, focus false).
  void OnApplicationFocus(bool focus);
  // Puts the shown letter's stored eye and mouth on the rig ("Skin not ready!" when refused).
  void Dress();
  void SetMode(GameHelper::MODE mode);
  // The letter shown now ("" before the game starts).
  std::string CurrentLetter() const;

 private:
  void StartGame();
  void RebuildCells();
  void ShowNormalControls();
  void ShowTabs();
  void AfterCapture(std::shared_ptr<const void> picture);
  // `fn` wrapped so that it does nothing once this game is gone (advertisement continuations).
};
