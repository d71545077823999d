#pragma once
// The gacha scene ("GachaScene"): the claw-crane machine, its coin counter and its way out.
//
//   GachaSceneController   the loading overlay goes down at start; the menu button is shown only when
//                          the scene was opened from "SelectMod", the back button only from "TestScene"
//   GachaTokenController   the coin text, and the more-coins offer (15 coins for a rewarded video) on its
//                          button and on every NotEnoughCoinSignal
//
// Nodes scripts reach: ClawButton (press), GachaLever (drag; the arrow keys tilt it too), GachaMenuButton,
// GachaBackButton, GachaCoinButton, GachaCoinText, GachaCost, RewardClaim, RewardEquip, RewardClaimLabel,
// and the dismantle popup's BtnDismantle.
#include "engine/scene/Component.h"

namespace engine {
class Scene;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace gachanames {
inline constexpr const char* kScene = "GachaScene";
inline constexpr const char* kPressButton = "ClawButton";
inline constexpr const char* kLever = "GachaLever";
inline constexpr const char* kMenuButton = "GachaMenuButton";
inline constexpr const char* kBackButton = "GachaBackButton";
inline constexpr const char* kCoinButton = "GachaCoinButton";
inline constexpr const char* kCoinText = "GachaCoinText";
inline constexpr const char* kCost = "GachaCost";
inline constexpr const char* kClaim = "RewardClaim";
inline constexpr const char* kClaimLabel = "RewardClaimLabel";
inline constexpr const char* kEquip = "RewardEquip";
inline constexpr const char* kRewardWindow = "GachaRewardWindow";
}  // namespace gachanames

class GachaSceneController : public engine::Component {
 public:
  engine::ui::Button* btnMenu = nullptr;
  engine::ui::Button* btnBack = nullptr;

  void Start() override;
  void OnMenuClick();
  void OnBackClick();
};

class GachaTokenController : public engine::Component {
 public:
  engine::ui::Text* txtCoin = nullptr;

  void UpdateCoin();
  void OnGetCoinClick();
  void Awake() override;
  void Start() override { UpdateCoin(); }
};

// Builds the scene (registered as "GachaScene" by RegisterGachaScene).
void BuildGachaScene(engine::Scene& scene);
void RegisterGachaScene();
