#pragma once
// Test3, the third tab of the playground: it dresses the stage with copies of the shown character
// and a colour effect (its items: Test3CharNumber, Test3CharEffect). The tab itself only asks for an
// interstitial ("select_note_test1", nothing waits for it) when it is switched on.
#include "engine/scene/Component.h"

class Test3Controller : public engine::Component {
 public:
  // The Test3 tab toggle's value change.
  void SwapTest3(bool value);
};
