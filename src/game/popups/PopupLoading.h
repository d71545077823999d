#pragma once
// The download popup: shown while the content loaders fetch a song's files, with the file being fetched
// ("2/5"), the progress of that file ("42.50%", a filled bar) and the song's opponent as its icon.
// Show() and Hide() pair up, but the popup stays at least minTimeToShow seconds of game time: a Hide
// asked for earlier is remembered and done when that time is over, so a fast download does not flash.
// The loaders call UpdateFileCount / UpdateProgress while it is up; PopupManager owns the instance.
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class PopupLoading : public engine::Component {
 public:
  float minTimeToShow = 0.5f;  // seconds the popup stays up at least
  float timeShow = 0;          // seconds of the minimum still to go
  bool isInMinTime = false;
  bool disableAfterEndTime = false;  // a hide was asked for during the minimum time
  engine::ui::Text* textPercent = nullptr;
  engine::ui::Image* imgProgress = nullptr;  // filled horizontally by the progress
  engine::ui::Image* shit = nullptr;         // the icon
  engine::ui::Text* m_textCount = nullptr;

  // Activates the popup and starts its minimum time.
  void Show();
  // Hides it now, or when the minimum time is over.
  void Hide();
  // p clamped to [0, 1]: the text shows it as a percentage with two decimals ("42.50%"), the bar fills.
  void UpdateProgress(float p);
  // "current/total".
  void UpdateFileCount(int current, int total);
  void SetIcon(std::shared_ptr<const engine::render::Sprite> sprite);
  void Update() override;

  // The text UpdateProgress shows for p (en-US digits: "100.00%", "0.00%").
  static std::string FormatPercent(float p);
};
