#pragma once
// The new-song badge of a button that leads back to the song lists: newSongNotiImg shows exactly while
// GameConfig::listNewSongs holds a song not yet shown in the hub's list. Refreshed when the button
// starts and on every UpdateListNewItemSignal (listened from Awake to OnDestroy).
#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
}

class MenuButtonController : public engine::Component {
 public:
  engine::Node* newSongNotiImg = nullptr;  // the badge

  void UpdateBadge();

  void Awake() override;
  void Start() override;
};

// Puts a "new" badge named "NewSongBadge" on the button's top-right corner and a MenuButtonController
// that drives it.
MenuButtonController* AddNewSongBadge(engine::ui::Button* button);
