/*
 * Builds a demonstration scene whose pictures and sounds are computed in memory. RegisterShowcase
 * only hands the builder to the scene manager; BuildShowcase runs when the scene is loaded,
 * generates the arrow, star animation, chime and pad, and places them on nodes. It then fills in
 * the pointers of a ShowcaseController and connects the button to it, so a press leads to a sound,
 * a scale tween and a new count.
 */
#include "Showcase.h"

#include "engine/anim/Animator.h"
#include "engine/platform/Runtime.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/Widgets.h"

#include <cmath>
#include <fmt/core.h>
#include <vector>

namespace app {
namespace {

using namespace engine;
using namespace engine::ui;

// A round arrow picture made in memory, so the showcase needs no content on disk.
std::shared_ptr<const render::Sprite> ArrowSprite() {
  const int n = 128;
  std::vector<uint8_t> rgba(n * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Maps pixel centres to -1..1 with v pointing up: the top left pixel gets u = 1/128 - 1,
      // about -0.992, and v about 0.992.
      float u = (x + 0.5f) / n * 2 - 1, v = 1 - (y + 0.5f) / n * 2;
      float r = std::sqrt(u * u + v * v);
      // A triangle with a half-width of 0.70 at v = 0.05 that shrinks to nothing at v = 0.75; the
      // stem continues below it down to -0.65.
      bool head = v > 0.05f && std::abs(u) < (0.75f - v);
      bool stem = v <= 0.05f && v > -0.65f && std::abs(u) < 0.22f;
      // The distance to the rim in pixels (64 per unit), clamped to 0..1, softens the edge over
      // one pixel: half a pixel inside the rim gives about half alpha.
      float disc = std::clamp((0.98f - r) * n / 2, 0.f, 1.f);
      uint8_t* p = &rgba[(y * n + x) * 4];
      bool arrow = head || stem;
      p[0] = arrow ? 255 : 200;
      p[1] = arrow ? 255 : 40;
      p[2] = arrow ? 255 : 140;
      p[3] = static_cast<uint8_t>(255 * disc);
    }
  auto tex = render::Texture::FromRgba(n, n, rgba, "showcase-arrow");
  if (!tex) return nullptr;
  return std::make_shared<render::Sprite>(render::Sprite::FromTexture(tex, 100));
}

// A short bell-like chime (two partials with a fast decay), synthesised at start.
audio::ClipPtr Chime() {
  // 48000 * 6 / 10 = 28800 frames, or 0.6 seconds, each with a left and a right sample.
  const int rate = 48000, n = rate * 6 / 10;
  std::vector<float> stereo(static_cast<size_t>(n) * 2);
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate;
    // The second factor rises from 0 to 1 in 2.5 ms, which avoids a click at the start; the decay
    // is down to about 0.015 at the end.
    double env = std::exp(-t * 7.0) * std::min(1.0, t * 400.0);
    float v = static_cast<float>(env * (0.35 * std::sin(2 * M_PI * 880 * t) + 0.15 * std::sin(2 * M_PI * 1320 * t)));
    stereo[2 * i] = stereo[2 * i + 1] = v;
  }
  return audio::Clip::FromSamples("chime", rate, std::move(stereo));
}

// A soft looping pad under the showcase, so the window run is audibly alive.
audio::ClipPtr Pad() {
  const int rate = 48000, n = rate * 4;
  std::vector<float> stereo(static_cast<size_t>(n) * 2);
  const double notes[] = {220.0, 277.18, 329.63};
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate;
    // The swell is 0 at the start, 1 at two seconds and 0 again at four. The loop therefore joins
    // in silence, although two of the notes do not complete whole cycles in that time.
    double swell = 0.5 - 0.5 * std::cos(2 * M_PI * t / 4.0);
    double v = 0;
    for (double f : notes) v += std::sin(2 * M_PI * f * t);
    // Three sines add up to 3 at most, so a sample stays within 0.15 of zero.
    stereo[2 * i] = stereo[2 * i + 1] = static_cast<float>(0.05 * swell * v);
  }
  return audio::Clip::FromSamples("pad", rate, std::move(stereo));
}

// Eight frames of a star that pulses and turns, packed in a strip, as an animation set.
std::shared_ptr<anim::AnimSet> StarAnimation() {
  const int n = 96, frames = 8;
  std::vector<uint8_t> rgba(static_cast<size_t>(n * frames) * n * 4, 0);
  std::string xml = "<TextureAtlas imagePath=\"star.png\">";
  for (int f = 0; f < frames; ++f) {
    // Each frame turns 9 degrees, so eight make 72, one fifth of a circle. A star with five arms
    // looks the same after that, and grow has also completed its cycle between 0.5 and 1, so the
    // loop has no jump.
    double turn = f * M_PI / 20, grow = 0.75 + 0.25 * std::sin(f * 2 * M_PI / frames);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        double u = (x + 0.5) / n * 2 - 1, v = (y + 0.5) / n * 2 - 1;
        double r = std::sqrt(u * u + v * v), a = std::atan2(v, u) + turn;
        // Positive inside the star. Its outline lies between 0.15 and 0.95 times grow from the
        // centre, with five peaks from cos(5 * a).
        double edge = grow * (0.55 + 0.4 * std::cos(5 * a)) - r;
        double cover = std::clamp(edge * n / 2, 0.0, 1.0);
        // A row spans the whole strip, 96 * 8 = 768 pixels, and frame 2 begins at x = 192 in it.
        uint8_t* p = &rgba[(static_cast<size_t>(y) * n * frames + f * n + x) * 4];
        p[0] = 255;
        // r reaches about 1.41 in the corners, so the value stays between about 165 and 250 and
        // fits a byte.
        p[1] = static_cast<uint8_t>(190 + 60 * (1 - r));
        p[2] = 60;
        p[3] = static_cast<uint8_t>(255 * cover);
      }
    // The padded numbers, star0000 to star0007, make name order equal to frame order, and the
    // shared prefix is what selects them below.
    xml += fmt::format("<SubTexture name=\"star{:04d}\" x=\"{}\" y=\"0\" width=\"{}\" height=\"{}\"/>", f, f * n, n, n);
  }
  xml += "</TextureAtlas>";
  auto set = std::make_shared<anim::AnimSet>();
  auto tex = render::Texture::FromRgba(n * frames, n, rgba, "showcase-star");
  if (!tex) return nullptr;
  set->atlas = render::TextureAtlas::ParseXml(xml, tex, "showcase-star.xml");
  if (!set->atlas) return nullptr;
  set->states.push_back({"idle", set->atlas->FramesWithPrefix("star"), 12, true, {0, 0}});
  return set;
}

Node* AddRect(Node* parent, const char* name, Vec2 anchor, Vec2 size, Vec2 pos) {
  auto n = Node::Create(name);
  n->AddComponent<RectTransform>()->SetAnchored(anchor, {0.5f, 0.5f}, size, pos);
  return parent->AddChild(n);
}

Text* AddText(Node* parent, const char* name, Vec2 anchor, Vec2 size, Vec2 pos, std::string s, float em) {
  Node* n = AddRect(parent, name, anchor, size, pos);
  auto* t = n->AddComponent<Text>();
  t->text = std::move(s);
  t->style.size = em;
  t->style.halign = render::HAlign::Center;
  t->style.valign = render::VAlign::Middle;
  t->bold = true;
  return t;
}

// Rocks the arrow with tweens, pops it on each button press and counts the presses.
class ShowcaseController : public Component {
 public:
  // BuildShowcase fills these after adding the component. Start and OnPress skip the parts whose
  // pointer is null.
  Node* arrow = nullptr;
  Text* counter = nullptr;
  sound::AudioSource* sfx = nullptr;
  audio::ClipPtr chime;
  int presses = 0;
  void Start() override {
    if (!arrow) return;
    // The tween starts from the current angle and Yoyo sends it back, so beginning at -20 gives an
    // even swing around upright.
    arrow->localEulerDegrees.z = -20;
    DOLocalRotate(arrow, {0, 0, 20}, 0.9).SetEase(flow::Ease::InOutSine).SetLoops(-1, flow::LoopType::Yoyo);
  }
  void OnPress() {
    ++presses;
    if (counter) counter->text = fmt::format("Presses: <color=#ffd23f>{}</color>", presses);
    if (sfx) sfx->PlayOneShot(chime, 0.8f);
    if (arrow) {
      // The scale jumps at once, so the press shows immediately; the tween then brings it back to
      // 1.
      arrow->localScale = {1.25f, 1.25f, 1};
      DOScale(arrow, 1.f, 0.35).SetEase(flow::Ease::OutBack);
    }
  }
};

void BuildShowcase(Scene& scene) {
  auto* camera = scene.CreateRoot("Main Camera")->AddComponent<CameraComponent>();
  camera->orthographicSize = 9.6f;
  camera->background = {0.16f, 0.08f, 0.30f, 1};
  for (int i = 0; i < 2; ++i) {
    Node* star = scene.CreateRoot(i == 0 ? "StarLeft" : "StarRight");
    star->localPosition = {i == 0 ? -3.6f : 3.6f, 2.6f, 0};
    star->localScale = {1.6f, 1.6f, 1};
    star->AddComponent<SpriteRenderer>()->sortingOrder = 10;
    auto* a = star->AddComponent<anim::Animator>();
    a->set = StarAnimation();
    // StarAnimation returns null when its texture or atlas cannot be made; the star then stays
    // without a picture.
    if (a->set) a->Play("idle");
    // The right star runs at 12 * 0.7 = 8.4 frames a second, so the two drift out of step.
    a->speed = i == 0 ? 1.f : 0.7f;
  }
  Node* canvasNode = scene.CreateRoot("Canvas");
  canvasNode->AddComponent<Canvas>();

  AddText(canvasNode, "Title", {0.5f, 0.85f}, {1000, 160}, {0, 0}, "BEATBOUT", 130);
  AddText(canvasNode, "Subtitle", {0.5f, 0.78f}, {1000, 80}, {0, 0}, "<color=#5ce1e6>engine</color> showcase", 54);

  Node* arrow = AddRect(canvasNode, "Arrow", {0.5f, 0.55f}, {300, 300}, {0, 0});
  auto* img = arrow->AddComponent<Image>();
  img->sprite = ArrowSprite();
  img->raycastTarget = false;

  Node* button = AddRect(canvasNode, "PlayButton", {0.5f, 0.3f}, {520, 150}, {0, 0});
  button->AddComponent<Image>()->color = {0.98f, 0.33f, 0.45f, 1};
  auto* b = button->AddComponent<Button>();
  // The label lies over the button, so it is kept out of raycasts to leave the press to the
  // button.
  AddText(button, "Label", {0.5f, 0.5f}, {500, 140}, {0, 0}, "PRESS ME", 64)->raycastTarget = false;

  Text* counter = AddText(canvasNode, "Counter", {0.5f, 0.2f}, {1000, 90}, {0, 0}, "Presses: 0", 56);
  Node* music = scene.CreateRoot("Music");
  auto* pad = music->AddComponent<sound::AudioSource>();
  pad->SetClip(Pad());
  pad->SetLoop(true);
  pad->playOnAwake = true;
  auto* ctl = scene.CreateRoot("Showcase")->AddComponent<ShowcaseController>();
  // One source does both jobs: the pad is its looping clip and the chime is played over it as a
  // one-shot.
  ctl->sfx = music->GetComponent<sound::AudioSource>();
  ctl->chime = Chime();
  ctl->arrow = arrow;
  ctl->counter = counter;
  // The listener holds a bare pointer, so the controller must live as long as the button; both
  // belong to this scene.
  b->onClick.AddListener([ctl] { ctl->OnPress(); });
}

}  // namespace

void RegisterShowcase() { SceneManager::Instance().Register("Showcase", BuildShowcase); }

}  // namespace app
