/*
 * Adds a press animation to the Button on the same node and passes its taps on through onClick.
 * Without a Button, Awake connects nothing.
 */
#include "game/minigames/alphabet/CommonButton.h"

#include "engine/flow/Ease.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/ui/Tweens.h"

void CommonButton::Awake() {
  auto* button = node().GetComponent<engine::ui::Button>();
  if (!button) return;
  button->onClick.AddListener([this] { OnTap(); });
  button->onDown.AddListener([this](const engine::ui::PointerEvent&) { state = 1; });
  button->onUp.AddListener([this](const engine::ui::PointerEvent&) { state = 0; });
}

void CommonButton::OnTap() {
  if (!IsPunching()) {
    engine::Node* n = &node();
    // Read only while no punch is running; a scale taken in mid-punch would become the new resting
    // size and the node would drift.
    const engine::Vec3 rest = n->localScale;
    punch_ = engine::ui::DOVirtual(0, 1, kPunchSec, [n, rest](float t) {
      n->localScale = rest + engine::Vec3(kPunch) * engine::flow::Punch(t, 10, 1);
    });
    punch_.SetTarget(n).OnComplete([n, rest] { n->localScale = rest; });
  }
  onClick.Invoke();
}

void LoadingAlphabetGame::Update() { node().localEulerDegrees.z -= rotateSpeed * engine::DeltaTime(); }
