/*
 * Turns scene nodes into renderer commands. DrawScene walks the active and persistent scenes,
 * submits sprites and lines directly, then takes the ordered list from CollectGraphics and lets
 * each graphic draw itself through a DrawList. The DrawList's layer and clip are set before each
 * graphic, while its order counter runs on through the whole frame. Text goes through Fit first,
 * which shrinks or cuts it and stores the result in mutable members, so a const Draw still writes
 * to the component.
 */
#include "engine/ui/Drawables.h"

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {
namespace {

// Canvas items draw over the world: their layers start here.
constexpr int kCanvasLayerBase = 1 << 20;

Color WithAlpha(Color c, float alpha) {
  c.a *= alpha;
  return c;
}

// Needs a non-null active scene, which FindWorldCamera checks first. Roots are tried in order;
// returning false for an inactive node keeps the walk out of its children.
const CameraComponent* FirstCamera() {
  const CameraComponent* found = nullptr;
  for (auto& root : SceneManager::Instance().ActiveScene()->Roots())
    root->Visit([&](const Node& n) {
      // Once a camera is found, the remaining roots are turned away here, so the first match is
      // kept.
      if (found || !n.ActiveInHierarchy()) return false;
      if (auto* c = n.GetComponent<CameraComponent>(); c && c->Enabled()) found = c;
      return !found;
    });
  return found;
}

}  // namespace

// Commands go straight to the renderer and nothing is held back, so sort, clip and view must be
// filled in before the call.
void DrawList::Quad(render::QuadCmd cmd) { renderer_.Submit(cmd); }
void DrawList::Text(render::TextCmd cmd) { renderer_.Submit(cmd); }
void DrawList::Line(render::LineCmd cmd) { renderer_.Submit(cmd); }

void Image::Draw(DrawList& list, float alpha) const {
  auto* rt = node().GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->LocalRect();
  if (preserveAspect && sprite) {
    Vec2 f = sprite->FrameSize();
    // Guards the divisions below; an empty frame or rectangle keeps the full rectangle. A 200x100
    // frame in a 300x300 rectangle gives k = min(1.5, 3) = 1.5, so a 300x150 image moved down the
    // y axis by 75 to sit centred.
    if (f.x > 0 && f.y > 0 && r.w > 0 && r.h > 0) {
      float k = std::min(r.w / f.x, r.h / f.y);
      Vec2 s = f * k;
      r = {r.x + (r.w - s.x) / 2, r.y + (r.h - s.y) / 2, s.x, s.y};
    }
  }
  render::QuadCmd q;
  q.sprite = sprite.get();
  q.rect = r;
  q.transform = rt->CanvasMatrix();
  q.color = DrawColor(alpha);
  q.fill = fill;
  q.material = material.get();
  q.view = render::View::Canvas;
  // The counter is not reset between canvases, so canvases that share a sortingOrder, and with it
  // a layer, still keep their list order.
  q.sort = {list.canvasLayer, list.nextOrder++};
  q.clip = list.clip;
  list.Quad(q);
}

void Image::SetNativeSize() {
  auto* rt = node().GetComponent<RectTransform>();
  if (!rt || !sprite) return;
  Vec2 f = sprite->FrameSize();
  // sizeDelta is added to the span between the anchors, so that span is taken off. With anchors 0
  // to 1 across a 1080-wide parent, a 200-wide frame needs 200 - 1080 = -880.
  rt->sizeDelta = f - (rt->anchorMax - rt->anchorMin) *
                          Vec2(RectTransform::ParentRect(node()).w, RectTransform::ParentRect(node()).h);
}

namespace {

// Byte offsets at which a text can be cut: after each character, never inside a colour tag or a
// UTF-8 sequence.
std::vector<size_t> CutPoints(const std::string& s) {
  // For "a<color=red>é" the cuts are 1 and 14: the tag adds no cut of its own, and the two bytes
  // of the accented letter count as one character.
  std::vector<size_t> cuts;
  for (size_t i = 0; i < s.size();) {
    if (s[i] == '<') {
      const size_t end = s.find('>', i);
      // Without a closing '>' the view is empty and matches neither tag, so the '<' counts as an
      // ordinary character.
      const std::string_view tag = std::string_view(s).substr(i, end == std::string::npos ? 0 : end - i + 1);
      if (tag.rfind("<color=", 0) == 0 || tag == "</color>") {
        i = end + 1;
        continue;
      }
    }
    size_t n = 1;
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0xF0) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC0) n = 2;
    // The first byte gives the length of the sequence; the limit keeps a sequence broken off at
    // the end of the text from pointing past it.
    i = std::min(s.size(), i + n);
    cuts.push_back(i);
  }
  return cuts;
}

}  // namespace

namespace {

// The text without its colour tags ("<color=…>", "</color>"), for measuring words one by one.
std::string WithoutColorTags(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const bool open = text.compare(i, 7, "<color=") == 0, close = text.compare(i, 8, "</color>") == 0;
    // A tag that is never closed stays in the output as plain text.
    const size_t end = open || close ? text.find('>', i) : std::string::npos;
    if (end != std::string::npos) {
      i = end + 1;
      continue;
    }
    out += text[i++];
  }
  return out;
}

}  // namespace

// Tries in turn the full size, the largest smaller size that fits, the smallest size with words
// broken, and last a cut text with "...". Without a box, a font or any text, the text comes back
// whole at its own size.
Text::Fitted Text::Fit() const {
  auto* rt = node().GetComponent<RectTransform>();
  std::shared_ptr<render::Font> f = font ? font : render::Font::Default(bold);
  if (!fitToBox || !rt || !f || text.empty()) return {text, style.size};
  const Vec2 box = rt->Size();
  if (box.x <= 0 || box.y <= 0) return {text, style.size};
  // The stored width starts at -1, which no box that passed the check above can have, so the first
  // call does the work.
  if (text == fitText_ && style.size == fitSize_ && box.x == fitW_ && box.y == fitH_ && bold == fitBold_ &&
      style.wrap == fitWrap_)
    return fitted_;
  // The key is stored before the result is known, so each return below must also assign fitted_,
  // or the next call would get an outdated fit.
  fitText_ = text;
  fitSize_ = style.size;
  fitW_ = box.x;
  fitH_ = box.y;
  fitBold_ = bold;
  fitWrap_ = style.wrap;

  render::TextStyle st = style;
  // Wrapped text must fit the height, a single line the width (and the height only when it has
  // room for one line at the full size, so small labels that overhang on purpose stay as they are).
  auto fitsBox = [&](const std::string& s, float size) {
    st.size = size;
    const Vec2 m = render::MeasureText(*f, s, st, box.x);
    if (style.wrap) return m.y <= box.y + 0.5f;
    return m.x <= box.x + 0.5f;
  };
  // Wrapping cuts a word wider than the box in two ("SHAR" over "E"): such text shrinks first.
  auto wordsFit = [&](const std::string& text, float size) {
    if (!style.wrap) return true;
    render::TextStyle one = style;
    one.size = size;
    one.wrap = false;
    one.richText = false;
    const std::string s = style.richText ? WithoutColorTags(text) : text;
    size_t b = 0;
    while (b < s.size()) {
      // The last word ends at the end of the text; two separators in a row give e == b, an empty
      // word that is not measured.
      const size_t e = std::min(s.find_first_of(" \n", b), s.size());
      // No slack here: the layout cuts a word at the box's exact width.
      if (e > b && render::MeasureText(*f, std::string_view(s).substr(b, e - b), one, 0).x > box.x) return false;
      b = e + 1;
    }
    return true;
  };
  auto fits = [&](const std::string& s, float size) { return fitsBox(s, size) && wordsFit(s, size); };
  // The clamp keeps the lower limit between 5% and 100% of the size, so fitting never enlarges
  // text. Size 40 with a scale of 0.5 gives 20.
  const float minSize = style.size * std::clamp(minFitScale, 0.05f, 1.f);
  if (fits(text, style.size)) return fitted_ = {text, style.size};
  // The largest size that fits, to a tenth of a unit.
  float lo = minSize, hi = style.size;
  if (fits(text, lo)) {
    // lo is a size that fits and hi one that does not, so lo is the answer. From 20 to 40 the gap
    // falls below 0.1 after 8 halvings; the limit of 12 bounds the work for large sizes.
    for (int k = 0; k < 12 && hi - lo > 0.1f; ++k) {
      const float mid = (lo + hi) / 2;
      (fits(text, mid) ? lo : hi) = mid;
    }
    return fitted_ = {text, lo};
  }
  // A word still too wide at the smallest size, in a box tall enough: cut where it must be.
  if (fitsBox(text, lo)) return fitted_ = {text, lo};
  // At the smallest size it still overflows: keep the longest start that fits with "...".
  const std::vector<size_t> cuts = CutPoints(text);
  // Searches for the number of characters to keep. Rounding mid up keeps cuts[mid - 1] valid and
  // makes a advance; rounded down, a = 3 and b = 4 would repeat forever. With 5 characters of
  // which 3 fit, it tries 3, then 4, and stops at 3.
  size_t best = 0, a = 0, b = cuts.size();
  while (a < b) {
    const size_t mid = (a + b + 1) / 2;
    if (fitsBox(text.substr(0, cuts[mid - 1]) + "...", minSize)) {
      best = mid;
      a = mid;
    } else {
      b = mid - 1;
    }
  }
  // When not even one character fits beside the dots, best is 0 and only "..." is drawn.
  std::string cut = best ? text.substr(0, cuts[best - 1]) : std::string();
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  return fitted_ = {cut + "...", minSize};
}

void Text::Draw(DrawList& list, float alpha) const {
  auto* rt = node().GetComponent<RectTransform>();
  if (!rt || text.empty()) return;
  std::shared_ptr<render::Font> f = font ? font : render::Font::Default(bold);
  if (!f) return;
  render::TextCmd t;
  t.font = f.get();
  Fitted fitted = Fit();
  // Fit returned a copy, so moving the text out leaves the cached fit intact.
  t.text = std::move(fitted.text);
  t.style = style;
  t.style.size = fitted.size;
  t.style.color = DrawColor(alpha);
  t.box = rt->LocalRect();
  t.outlineWidth = outlineWidth;
  t.outlineColor = WithAlpha(outlineColor, alpha);
  t.transform = rt->CanvasMatrix();
  t.view = render::View::Canvas;
  t.sort = {list.canvasLayer, list.nextOrder++};
  t.clip = list.clip;
  list.Text(t);
}

// Each call makes a new copy, even of a material already its own, so a reference from an earlier
// call no longer points to the material in use.
render::Material& SpriteRenderer::OwnMaterial() {
  material = std::make_shared<render::Material>(material ? *material : render::Material());
  return *material;
}

// With no scene or no enabled camera, `camera` is left as it was and the default colour is
// returned.
Color FindWorldCamera(render::Camera& camera) {
  Color clear{0.08f, 0.06f, 0.14f, 1};
  const CameraComponent* cam = SceneManager::Instance().ActiveScene() ? FirstCamera() : nullptr;
  if (cam) {
    Vec3 p = cam->node().WorldPosition();
    camera.position = {p.x, p.y};
    camera.orthographicSize = cam->orthographicSize;
    clear = cam->background;
  }
  return clear;
}

void DrawScene(render::Renderer& renderer) {
  auto& sm = SceneManager::Instance();
  DrawList list(renderer);
  auto world = [&](Scene* s) {
    if (!s) return;
    for (auto& root : s->Roots())
      root->Visit([&](const Node& n) {
        // A node with a Canvas ends the world walk even when that canvas is disabled, so sprites
        // and lines below it are not submitted.
        if (!n.ActiveInHierarchy() || n.GetComponent<Canvas>()) return false;
        for (auto& c : n.Components()) {
          if (!c->Enabled()) continue;
          if (auto* sr = dynamic_cast<const SpriteRenderer*>(c.get()); sr && sr->sprite) {
            render::QuadCmd q;
            q.sprite = sr->sprite.get();
            q.transform = n.WorldMatrix();
            q.color = sr->color;
            q.material = sr->material.get();
            q.sort = {sr->sortingLayer, sr->sortingOrder};
            q.flipX = sr->flipX;
            q.flipY = sr->flipY;
            renderer.Submit(q);
          } else if (auto* lr = dynamic_cast<const LineRenderer*>(c.get()); lr && lr->points.size() >= 2) {
            render::LineCmd l;
            l.points = lr->points;
            l.width = lr->width;
            l.color = lr->color;
            l.closed = lr->loop;
            l.transform = n.WorldMatrix();
            l.sort = {lr->sortingLayer, lr->sortingOrder};
            renderer.Submit(l);
          }
        }
        return true;
      });
  };
  world(sm.ActiveScene());
  world(&sm.Persistent());
  for (const DrawItem& item : CollectGraphics()) {
    // A canvas with sortingOrder -5 gets layer 1048571, still above world items as long as their
    // sorting layers stay below that.
    list.canvasLayer = kCanvasLayerBase + item.canvasOrder;
    // Only a negative width means no clip; a clip of zero width is passed on as a real one.
    list.clip = item.clip.w >= 0 ? std::optional<Rect>(item.clip) : std::nullopt;
    item.graphic->Draw(list, item.alpha);
  }
}

}  // namespace engine::ui
