/*
 * Swaps old copies of a prototype for new ones: OnEnable clears copies_ at once, and the Spawn
 * coroutine fills it again over time.
 */
#include "game/minigames/Spawner.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"

void Spawner::OnEnable() {
  for (engine::Node* copy : copies_)
    if (!copy->IsDestroyed()) engine::Destroy(copy);
  copies_.clear();
  engine::StartCoroutine(*this, [this] { return Spawn(); });
}

engine::flow::Task Spawner::Spawn() {
  // The fields are read after this wait, so values set later in the enabling frame still count.
  co_await engine::flow::NextFrame{};
  if (!prototype || !prototype->Parent()) co_return;
  prototype->SetActive(false);
  engine::Node* parent = prototype->Parent();
  int index = prototype->SiblingIndex();
  for (int i = 0; i < spawnCount; ++i) {
    if (i > 0 && spawnDelay > 0) co_await engine::flow::Seconds(spawnDelay);
    auto copy = prototype->Clone();
    copy->SetActive(true);
    engine::Node* added = parent->AddChild(std::move(copy));
    // With the prototype at index 2 the copies take 3, 4, 5, in order.
    added->SetSiblingIndex(++index);
    copies_.push_back(added);
  }
}
