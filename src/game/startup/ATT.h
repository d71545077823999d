#pragma once
// App-tracking permission: asked for on iOS only. On this platform it writes one information line
// when its scene starts and shows nothing.
#include "engine/scene/Component.h"

class ATT : public engine::Component {
 public:
  void Start() override;
};
