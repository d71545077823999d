#pragma once
// The loading screen of the dot-game package. When created it gives a first run its defaults (store
// "FirstTime", "Sound" and "Vibration" = 1 when "FirstTime" is 0 or absent); when started it loads the
// scene "Menu" with activation held back, shows the progress in m_LoadingImage's fill amount and lets
// the scene activate once the progress reaches 0.9.
#include "engine/scene/Component.h"

namespace engine::ui {
class Graphic;
}

class Splash : public engine::Component {
 public:
  engine::ui::Graphic* m_LoadingImage = nullptr;  // progress bar image, filled 0..1

  // Stores the first run's defaults ("FirstTime", "Sound", "Vibration" = 1) when "FirstTime" is 0 or absent.
  static void StoreFirstRunDefaults();
  void Awake() override;
  void Start() override;
};
