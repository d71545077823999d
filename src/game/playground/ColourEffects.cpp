/*
 * Turns a fixed table of looks into materials on the "character" shader, one per row and in row
 * order. The row position is the effect index that CharController looks up from the saved
 * CHAR_EFFECT, so inserting or reordering rows changes what saved choices show.
 */
#include "game/playground/ColourEffects.h"

#include "engine/core/Math.h"
#include "engine/render/Material.h"

#include <string>

namespace playground {
namespace {

struct Look {
  const char* name;
  float saturation = 1;
  float chromAberr = 0;
  float outlineAlpha = 0;
  engine::Color outline{1, 1, 1, 1};
  engine::Color tint{1, 1, 1, 1};
};

}  // namespace

std::vector<std::shared_ptr<engine::render::Material>> MakeColourEffects() {
  // Values fill Look in member order and omitted ones keep their defaults: "Glitch" sets
  // saturation 1 and aberration 0.025, and its outline alpha stays 0.
  static const Look kLooks[] = {
      {"Normal"},
      {"Grey", 0.f},
      {"Glitch", 1.f, 0.025f},
      {"Glow", 1.f, 0.f, 1.f, {1, 1, 1, 1}},
      {"Neon", 1.4f, 0.f, 1.f, {0.2f, 1, 0.95f, 1}, {0.75f, 0.85f, 1, 1}},
      {"Ghost", 0.6f, 0.f, 0.6f, {0.7f, 0.85f, 1, 1}, {0.85f, 0.95f, 1, 0.55f}},
      {"Fire", 1.2f, 0.f, 1.f, {1, 0.55f, 0.1f, 1}, {1, 0.62f, 0.38f, 1}},
      {"Shadow", 0.f, 0.f, 1.f, {0.85f, 0.2f, 1, 1}, {0.18f, 0.12f, 0.28f, 1}},
      {"Gold", 0.25f, 0.f, 0.6f, {1, 0.95f, 0.6f, 1}, {1, 0.82f, 0.32f, 1}},
  };
  std::vector<std::shared_ptr<engine::render::Material>> out;
  for (const Look& l : kLooks) {
    auto m = std::make_shared<engine::render::Material>("character", l.name);
    m->SetFloat("_HsvSaturation", l.saturation);
    m->SetFloat("_ChromAberrAmount", l.chromAberr);
    m->SetFloat("_OutlineAlpha", l.outlineAlpha);
    m->SetColor("_OutlineColor", l.outline);
    m->SetColor("_Color", l.tint);
    out.push_back(std::move(m));
  }
  return out;
}

}  // namespace playground
