#pragma once
// The reward popup: a title, a tinted frame, the prize picture, "+ N" and either an OK button or a
// Claim button that asks for a rewarded advertisement (with a decline button "No" shown 3 s later).
// Behind the picture a ray decoration turns once every 10 s. OK asks for a forced interstitial and,
// when it is over, runs the callback and hides the popup; Claim runs the callback and hides the popup
// only when the video was watched to the end (otherwise the popup stays and the no-video notice or
// nothing shows). Showing it again while it is open replaces its content, its buttons' listeners and
// the pending decline timer. PopupManager owns the instance; its Show* operations fill it.
#include "engine/core/Math.h"
#include "engine/flow/Scheduler.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class RewardPopupController : public engine::Component {
 public:
  static constexpr double kDeclineDelaySec = 3.0;

  engine::ui::Text* title = nullptr;
  engine::ui::Image* frame = nullptr;  // tinted per popup
  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Text* txtTokenReward = nullptr;
  engine::ui::Button* btnOk = nullptr;
  engine::ui::Text* txtBtnOk = nullptr;
  engine::ui::Button* btnClaim = nullptr;  // claim through a rewarded advertisement
  engine::ui::Button* btnNo = nullptr;     // decline, shown late
  engine::Node* spin = nullptr;            // the turning light rays
  engine::Node* panel = nullptr;           // what pops in when shown

  // Fills and shows the popup (frameColor as RGBA; eventName goes to the rewarded advertisement).
  void Show(const std::string& titleText, engine::Color frameColor,
            std::shared_ptr<const engine::render::Sprite> rewardSprite, int rewardCount, bool needViewRewardAds,
            const std::string& btnOkText, std::function<void()> callback, const std::string& eventName);
  // Hides the popup (the decline button's action).
  void Hide();
  bool IsShowing() const;

 private:
  // Runs the popup's callback, then hides it unless the callback opened it again.
  void Finish(const std::function<void()>& callback, int shownAt);
  engine::flow::TaskHandle declineTimer_;
  int shown_ = 0;
};
