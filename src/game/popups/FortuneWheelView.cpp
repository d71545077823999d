#include "game/popups/FortuneWheelView.h"

#include "engine/assets/Resources.h"
#include "engine/audio/Clip.h"
#include "engine/flow/Ease.h"
#include "engine/scene/Node.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameUtils.h"
#include "game/framework/Audio.h"
#include "game/popups/FortuneWheel.h"
#include "game/popups/WheelItem.h"
#include "game/popups/WheelLanterns.h"
#include "game/popups/WheelOutcome.h"
#include "game/ui/UiArt.h"
#include "game/ui/UiBuild.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using engine::Color;
using engine::Vec2;
constexpr int kItems = 8;
constexpr float kPi = 3.14159265f;

gameui::SpritePtr SideCharacterPicture() {
  // Through the icon library, which reads only the pictures asked for (it names hundreds).
  if (auto icon = GameUtils::LoadIcon("gf", false)) return icon;
  return gameui::Picture("UI/Wheel/SideCharacter");
}

engine::audio::ClipPtr ClipOr(const char* path, engine::audio::ClipPtr (*make)()) {
  auto& res = engine::assets::Resources::Instance();
  if (!res.Root().empty() && res.Exists(path, engine::assets::ResourceKind::Audio))
    if (auto clip = res.LoadClip(path)) return clip;
  return make();
}

// A short bright click for every few degrees of turn.
engine::audio::ClipPtr SynthTick() {
  const int rate = 48000, n = rate / 40;
  std::vector<float> stereo(static_cast<size_t>(n) * 2);
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate;
    float v = static_cast<float>(0.3 * std::exp(-t * 180) * std::sin(2 * M_PI * 2400 * t));
    stereo[2 * static_cast<size_t>(i)] = stereo[2 * static_cast<size_t>(i) + 1] = v;
  }
  return engine::audio::Clip::FromSamples("wheel tick", rate, std::move(stereo));
}

// A cheerful bell tune for the side character (the phrase twice, about 15 s, in C major at 132 bpm).
engine::audio::ClipPtr SynthTune() {
  static const int kMelody[] = {72, 76, 79, 84, 83, 79, 76, 79, 77, 81, 84, 88, 86, 83, 79, 83,
                                76, 79, 84, 88, 86, 84, 81, 79, 77, 76, 74, 72, 74, 76, 79, 84};
  const int rate = 44100;
  const double beat = 60.0 / 132.0 / 2;  // eighth notes
  const size_t notes = 2 * std::size(kMelody);
  const size_t n = static_cast<size_t>((notes * beat + 1.0) * rate);
  std::vector<float> stereo(n * 2, 0.f);
  for (size_t k = 0; k < notes; ++k) {
    const double f = 440.0 * std::pow(2.0, (kMelody[k % std::size(kMelody)] - 69) / 12.0);
    const size_t start = static_cast<size_t>(k * beat * rate);
    for (size_t i = 0; i < static_cast<size_t>(0.9 * rate) && start + i < n; ++i) {
      const double t = static_cast<double>(i) / rate;
      const double env = std::exp(-t * 4.5) * std::min(1.0, t * 300);
      const double v = env * (0.22 * std::sin(2 * M_PI * f * t) + 0.07 * std::sin(2 * M_PI * 2 * f * t) +
                              0.03 * std::sin(2 * M_PI * 3.01 * f * t));
      stereo[2 * (start + i)] += static_cast<float>(v * (k % 2 ? 0.9 : 1.0));
      stereo[2 * (start + i) + 1] += static_cast<float>(v * (k % 2 ? 1.0 : 0.9));
    }
  }
  return engine::audio::Clip::FromSamples("padoru", rate, std::move(stereo));
}

}  // namespace

FortuneWheel* BuildFortuneWheel(engine::Node* parent, engine::Node* characterParent, const FortuneWheelViewOptions& o) {
  using namespace gameui;
  const float size = o.diameter, r = size / 2;

  // Assembled detached and added at the end, so the wheel wakes (and is shown) complete.
  auto holder = engine::Node::Create("Wheel");
  holder->AddComponent<engine::ui::RectTransform>()->SetAnchored({0.5f, 0.5f}, {0.5f, 0.5f}, {size, size}, o.position);
  engine::Node* wheelNode = holder.get();
  auto* wheel = wheelNode->AddComponent<FortuneWheel>();
  wheel->rotationSpeed = o.rotationSpeed;
  wheel->spinCurve = [](float t) { return engine::flow::Evaluate(engine::flow::Ease::OutCubic, t); };

  auto* disc = AddImage(wheelNode, "WheelDisc", {0.5f, 0.5f}, {size, size}, {0, 0}, Picture("UI/Wheel/Disc"));
  wheel->rotationRoot = &disc->node();

  const SpritePtr coin = Picture("UI/Coin");
  const SpritePtr glow = Picture("UI/Wheel/Glow");
  for (int i = 0; i < kItems; ++i) {
    // Item i sits in the middle of its sector, clockwise from the top, upright towards the rim.
    const float deg = (i + 0.5f) * 45.f;
    const float rad = deg * kPi / 180.f;
    const Vec2 at(std::sin(rad) * r * 0.64f, std::cos(rad) * r * 0.64f);
    engine::Node* itemNode = AddRect(&disc->node(), fmt::format("WheelItem{}", i), {0.5f, 0.5f}, {170, 230}, at);
    itemNode->localEulerDegrees.z = -deg;
    auto* item = itemNode->AddComponent<WheelItem>();
    item->reward = EightSectorReward(i);
    item->id = fmt::format("coin{}", item->reward);
    auto* fx = AddImage(itemNode, "Highlight", {0.5f, 0.5f}, {170, 170}, {0, 10}, glow, Color{1, 1, 0.8f, 0});
    item->appearFX = fx;
    const float coinSize = item->reward == 25 ? 118.f : 96.f;
    item->image = &AddImage(itemNode, "Picture", {0.5f, 0.5f}, {coinSize, coinSize}, {0, 40}, coin)->node();
    item->text = &AddText(itemNode, "Label", {0.5f, 0.5f}, {170, 90}, {0, -48}, std::to_string(item->reward),
                          item->reward == 25 ? 76.f : 64.f)
                      ->node();
    // Turned with the wheel a 6 reads as a 9: a bar under the digit tells which way up it is. It
    // belongs to the label, so it appears (and is scaled) with it.
    if (item->reward == 6 || item->reward == 9)
      AddImage(item->text, "LabelMark", {0.5f, 0.5f}, {46, 8}, {0, -38}, nullptr, Color{1, 1, 1, 1});
    wheel->items.push_back(item);
  }

  // Lamps on a ring that does not turn.
  engine::Node* ring = AddRect(wheelNode, "WheelLanterns", {0.5f, 0.5f}, {size, size}, {0, 0});
  auto* lanterns = ring->AddComponent<WheelLanterns>();
  const SpritePtr lamp = Picture("UI/Wheel/Lamp");
  for (int k = 0; k < 16; ++k) {
    const float a = (k + 0.25f) * 2 * kPi / 16;
    lanterns->lamps.push_back(AddImage(ring, fmt::format("Lamp{}", k), {0.5f, 0.5f}, {34, 34},
                                       {std::sin(a) * (r - 24), std::cos(a) * (r - 24)}, lamp));
  }
  wheel->lanterns = lanterns;

  AddImage(wheelNode, "WheelPointer", {0.5f, 1.0f}, {110, 120}, {0, -20}, Picture("UI/Wheel/Pointer"));
  AddImage(wheelNode, "WheelHub", {0.5f, 0.5f}, {140, 140}, {0, 0}, Picture("UI/Wheel/Hub"));

  // The side character rests below the bottom edge of `characterParent` and rises into its corner.
  engine::Node* gf = nullptr;
  if (characterParent) {
    auto* img =
        AddImage(characterParent, "PadoruGF", o.characterAnchor, {300, 300}, o.characterRest, SideCharacterPicture());
    img->preserveAspect = true;
    gf = &img->node();
  }
  wheel->padoruGF = gf;

  auto* tick = wheelNode->AddComponent<engine::sound::AudioSource>();
  tick->SetClip(ClipOr("Sounds/tick", &SynthTick));
  tick->SetVolume(0.5f);
  wheel->rotationSource = tick;
  auto* music = (gf ? gf : wheelNode)->AddComponent<engine::sound::AudioSource>(Vask::Audio::kMusicOutput);
  music->SetClip(ClipOr("Musics/padoru", &SynthTune));
  wheel->padoru = music;
  parent->AddChild(std::move(holder));
  if (gf) gf->SetAsLastSibling();  // in front of the wheel
  return wheel;
}
