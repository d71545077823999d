/*
 * Keeps a set of cloned nodes in motion, each driven by its own endless coroutine. OnEnable clears
 * the clones of the last time, adds new ones beside the prototype and starts one Puff for each;
 * Puff draws new random values for every rise, then moves, sizes and tints its node once a frame.
 * The numbers come from one source that all instances share and SetRandom replaces.
 */
#include "game/minigames/Smoke.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <random>

namespace {
std::function<float(float, float)>& RandomSource() {
  static std::function<float(float, float)> source;
  return source;
}
}  // namespace

void Smoke::SetRandom(std::function<float(float, float)> random) { RandomSource() = std::move(random); }

float Smoke::Random(float min, float max) {
  if (RandomSource()) return RandomSource()(min, max);
  static std::mt19937 engine{std::random_device{}()};
  // The distribution leaves out its upper bound, so the bound moves one float above max to let max
  // itself come up.
  return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1))(engine);
}

void Smoke::OnEnable() {
  for (engine::Node* puff : puffs_)
    if (!puff->IsDestroyed()) engine::Destroy(puff);
  puffs_.clear();
  if (!prototype || !prototype->Parent()) return;
  prototype->SetActive(false);
  for (int i = 0; i < smokeParticlesCount; ++i) {
    auto copy = prototype->Clone();
    copy->SetActive(true);
    engine::Node* puff = prototype->Parent()->AddChild(std::move(copy));
    puff->SetAsFirstSibling();
    puffs_.push_back(puff);
    // The anchor is copied now, so moving the prototype later does not shift running puffs.
    engine::StartCoroutine(*this, [this, puff, anchor = prototype->localPosition] { return Puff(puff, anchor); });
  }
}

engine::flow::Task Smoke::Puff(engine::Node* puff, engine::Vec3 anchor) {
  auto* rect = puff->GetComponent<engine::ui::RectTransform>();
  auto* graphic = puff->GetComponent<engine::ui::Graphic>();
  while (true) {
    // A length drawn evenly along the radius makes starts denser near the anchor.
    const float angle = Random(0, 6.2831853f), length = Random(0, spawnShift);
    const engine::Vec3 start = anchor + engine::Vec3{std::cos(angle) * length, std::sin(angle) * length, 0};
    const float size = Random(minSize, maxSize), height = Random(minHeight, maxHeight);
    const float speed = Random(minSpeed, maxSpeed);
    // Starting at 0 runs the body at least once, so each round of the endless loop reaches the
    // co_await and gives the frame back.
    for (float progress = 0; progress < 1;) {
      const float k = std::min(progress, 1.f);
      puff->localPosition = start + engine::Vec3{0, height * k, 0};
      const float s = (sizeOverRatio ? sizeOverRatio(k) : 0.4f + 0.6f * k) * size;
      if (rect) rect->sizeDelta = {s, s};
      if (graphic) graphic->color = colorOverRatio ? colorOverRatio(k) : engine::Color{1, 1, 1, 1 - k};
      co_await engine::flow::NextFrame{};
      // A speed of 0.25 makes a rise of 4 seconds.
      progress += speed * engine::DeltaTime();
    }
  }
}
