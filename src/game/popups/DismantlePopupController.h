#pragma once
// The dismantle popup of the claw crane: a prize the player already owns is shown once more and turned
// into coins. Show(kind, index, song) picks the frame of the kind and the prize view (background picture,
// note skin or effect animation, or the song's name with its play picture) and the coins: 40 background,
// 20 effect, 10 note, 6 song kinds ("+40"). The claim button (GetDismantleClick) hides the popup and adds
// the coins with the item "dismantle". Built into the scene that uses it (BuildDismantlePopup).
#include "engine/flow/Scheduler.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/popups/RewardType.h"

#include <memory>
#include <vector>

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace gameui {
class ImageAnimator;
}

class DismantlePopupController : public engine::Component {
 public:
  using SpritePtr = std::shared_ptr<const engine::render::Sprite>;

  std::vector<SpritePtr> listFrameSprite;  // one frame per RewardType value
  engine::ui::Image* frame = nullptr;
  engine::ui::Image* songReward = nullptr;
  engine::ui::Image* bgReward = nullptr;
  gameui::ImageAnimator* noteReward = nullptr;
  gameui::ImageAnimator* effectReward = nullptr;
  engine::ui::Text* txtSongName = nullptr;
  engine::ui::Text* txtDismantleCount = nullptr;
  SpritePtr play1, play2;  // play pictures of the two battle routes
  int32_t dismantleToken = 0;

  void Show(RewardType rewardType, int rewardIdP, Vector2Int songRewardIdP);
  // The claim: hides the prize views and the popup, then adds dismantleToken coins ("dismantle").
  void GetDismantleClick();

 private:
  void HidePrizeViews();
  engine::flow::TaskHandle effectLoop_;
};

// Builds the popup (hidden, "DismantlePopup" with "BtnDismantle" and "TxtDismantleCount") under a canvas.
DismantlePopupController* BuildDismantlePopup(engine::Node* canvas);
