#include "engine/render/Renderer.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/DrawPlan.h"
#include "engine/render/detail/GlBackend.h"
#include "engine/render/detail/Mesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>

namespace engine::render {

using detail::DrawOp;

// The scale applies first, then the rotation, then the move. With position (10, 0), 90 degrees and
// scale 2, the point (1, 0) goes to (2, 0), then (0, 2), then (10, 2).
glm::mat4 Transform2D(Vec2 position, float rotationDegrees, Vec2 scale) {
  glm::mat4 m = glm::translate(glm::mat4(1.f), glm::vec3(position, 0.f));
  if (rotationDegrees != 0) m = glm::rotate(m, glm::radians(rotationDegrees), glm::vec3(0, 0, 1));
  return glm::scale(m, glm::vec3(scale, 1.f));
}

namespace {

// A rectangle in target pixels (GL's bottom-left origin).
struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  void Add(const Box& o) {
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
  }
  float Area() const { return std::max(0.f, x1 - x0) * std::max(0.f, y1 - y0); }
};

struct Item {
  int layer, order;
  uint32_t seq;
  Texture* texture;
  const Material* material;
  int mask;
  int scissor;
  uint32_t firstIndex, indexCount;
  Box box;              // pixels the item can touch (within its scissor and the target)
  Box geom;             // the box of its triangles (before the scissor and the target cut it)
  float pixels;         // area of its triangles inside the target, for the overdraw estimate
  bool hidden = false;  // wholly under a later opaque item: not drawn
  bool opaque = false;  // every fragment it draws has alpha 1: "over" blending would change nothing
  bool kept = false;    // outside what a partial redraw draws anew: the last frame's pixels stand
};

// 64-bit FNV-1a over 32-bit words, for telling a frame's items from the last frame's.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Word(uint32_t w) { h = (h ^ w) * 1099511628211ull; }
  void Add(uint64_t v) {
    Word(uint32_t(v));
    Word(uint32_t(v >> 32));
  }
  void Add(float f) {
    uint32_t w;
    std::memcpy(&w, &f, 4);
    Word(w);
  }
  void Add(const std::string& str) {
    Add(uint64_t(str.size()));
    for (char c : str) Word(uint8_t(c));
  }
  void Words(const void* p, size_t bytes) {  // bytes: a multiple of 4
    for (size_t i = 0; i < bytes; i += 4) {
      uint32_t w;
      std::memcpy(&w, static_cast<const uint8_t*>(p) + i, 4);
      Word(w);
    }
  }
};
static_assert(sizeof(detail::Vertex) % 4 == 0);

// A partial redraw is worth it while at most this share of the view changed; more, and the frame
// is drawn whole onto the target (the copy would only add to it).
constexpr float kPartialRedrawAtMost = 0.6f;
// What changed is redrawn in at most this many boxes (each a pass over the items it touches).
constexpr int kRedrawBoxes = 4;
// Two boxes of change become one when that adds at most this many pixels (or a hundredth of a
// small view).
constexpr float kRedrawMergeSlack = 64 * 64;

// Whole pixels around a box, one more on each side, inside the view; empty: all zero.
Box Snapped(const Box& b, int width, int height) {
  Box r{std::max(0.f, std::floor(b.x0) - 1), std::max(0.f, std::floor(b.y0) - 1),
        std::min(float(width), std::ceil(b.x1) + 1), std::min(float(height), std::ceil(b.y1) + 1)};
  if (r.x1 <= r.x0 || r.y1 <= r.y0) r = {0, 0, 0, 0};
  return r;
}

// Merges boxes that overlap, or that lie so close that one box costs little more, then the
// pairs that add least until at most `most` are left.
void MergeBoxes(std::vector<Box>& boxes, size_t most, float slack) {
  auto joined = [](Box a, const Box& b) {
    a.Add(b);
    return a;
  };
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < boxes.size() && !merged; ++i)
      for (size_t j = i + 1; j < boxes.size() && !merged; ++j) {
        const Box u = joined(boxes[i], boxes[j]);
        if (boxes[i].Overlaps(boxes[j]) || u.Area() <= boxes[i].Area() + boxes[j].Area() + slack) {
          boxes[i] = u;
          boxes.erase(boxes.begin() + std::ptrdiff_t(j));
          merged = true;
        }
      }
  }
  while (boxes.size() > most) {
    size_t bi = 0, bj = 1;
    float best = 1e30f;
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const float added = joined(boxes[i], boxes[j]).Area() - boxes[i].Area() - boxes[j].Area();
        if (added < best) best = added, bi = i, bj = j;
      }
    boxes[bi].Add(boxes[bj]);
    boxes.erase(boxes.begin() + std::ptrdiff_t(bj));
    MergeBoxes(boxes, boxes.size(), slack);  // the larger box may now overlap another
  }
}

// Opaque items hide what was drawn under them. Only so many of the largest are kept as covers.
constexpr int kMaxCovers = 16;
// A cut through a partly hidden quad stays this many pixels inside its cover, so rounding at the
// cut never opens a gap (the cover paints over the overlap).
constexpr float kCutOverlap = 1.f;

// How far back an item may look for a batch of its state. Every batch it passes must not
// overlap it, so the order of what is drawn on any one pixel stays the same.
constexpr int kMergeLookBack = 64;
// A batch keeps the box of each of its first items, so a later item can pass between the rows of a
// list (the labels' batch spans them all, but touches only their own lines).
constexpr int kBatchBoxes = 32;

struct MaskShape {
  Texture* texture;
  int scissor;
  uint32_t firstIndex, indexCount;
};

struct MaskDef {
  // Id of the mask this one is nested in; 0 means none.
  int parent = 0;
  std::vector<MaskShape> shapes;
};

// Rasterising every size a tween passes through would fill the glyph atlas: sizes above 24 px
// snap to steps of 1/16 of their power of two (at most ~6 % off, corrected by the quad scale).
int QuantizePixelSize(float px) {
  if (px <= 24.f) return std::max(1, int(std::lround(px)));
  // For 101 px the power of two is 64, so the step is 4 and the result 100. Between 24 and 32 px
  // the step is still 1. The cap of 256 leaves larger text to be stretched by its quads.
  int step = 1 << std::max(0, int(std::floor(std::log2(px))) - 4);
  return std::min(256, int(std::lround(px / float(step))) * step);
}

}  // namespace

struct Renderer::Impl {
  Backend backend;
  std::unique_ptr<detail::GlBackend> gl;
  std::weak_ptr<Texture> uploading;  // the queued texture being sent in bands
  std::shared_ptr<Texture> white = Texture::FromRgba(1, 1, std::vector<uint8_t>{255, 255, 255, 255}, "white");
  // Uses the "sprite" shader, which therefore has to be registered before a Renderer is
  // constructed.
  Material defaultMaterial;

  bool inFrame = false;
  int fbo = 0, width = 1, height = 1;                  // the view drawn into
  int viewX = 0, viewY = 0, targetW = 1, targetH = 1;  // where it sits in the target (GL pixels, y up)
  Color clear;
  Camera camera;
  glm::mat4 worldProj{1.f}, canvasProj{1.f};
  Vec2 canvasSize{kCanvasWidth, kCanvasWidth};

  detail::Mesh mesh;
  std::vector<Item> items;
  std::vector<std::shared_ptr<Texture>> keepAlive;
  std::vector<detail::Scissor> scissors;
  std::map<int, MaskDef> masks;
  int quads = 0;
  int culled = 0;

  detail::DrawPlan plan;
  RenderStats stats;
  // Target of the last flushed frame, for Capture. -1 means no frame has been flushed; 0 is the
  // window.
  int lastFbo = -1, lastWidth = 0, lastHeight = 0;

  const glm::mat4& Proj(View v) const { return v == View::World ? worldProj : canvasProj; }

  void UpdateWorldProj() {
    // A positive camera aspect overrides the target's own, so the view may be stretched on
    // purpose.
    float aspect = camera.aspect > 0 ? camera.aspect : float(width) / float(height);
    float h = camera.orthographicSize, w = h * aspect;
    worldProj = glm::ortho(camera.position.x - w, camera.position.x + w, camera.position.y - h, camera.position.y + h);
  }

  void Begin(int fb, int w, int h, Color c, int vx = 0, int vy = 0, int tw = 0, int th = 0) {
    ENG_ASSERT(!inFrame && "BeginFrame twice: call Flush to end the frame first");
    ENG_ASSERT(w > 0 && h > 0 && "BeginFrame: the target size must be positive");
    inFrame = true;
    fbo = fb;
    width = w;
    height = h;
    viewX = vx;
    viewY = vy;
    targetW = tw > 0 ? tw : w;
    targetH = th > 0 ? th : h;
    clear = c;
    canvasSize = {kCanvasWidth, kCanvasWidth * float(h) / float(w)};
    canvasProj = glm::ortho(0.f, canvasSize.x, 0.f, canvasSize.y);
    UpdateWorldProj();
    mesh.vertices.clear();
    mesh.indices.clear();
    items.clear();
    keepAlive.clear();
    scissors.clear();
    masks.clear();
    quads = 0;
    culled = 0;
    hidden = 0;
  }

  void Keep(const std::shared_ptr<Texture>& t) {
    // Compares with the last entry only. This catches runs of one texture cheaply, and a duplicate
    // further back merely holds an extra reference.
    if (keepAlive.empty() || keepAlive.back() != t) keepAlive.push_back(t);
  }

  // Scissor index for a clip rectangle in view units (-1: none).
  int ScissorFor(View view, const std::optional<Rect>& clip) {
    if (!clip) return -1;
    const glm::mat4& p = Proj(view);
    glm::vec4 a = p * glm::vec4(clip->x, clip->y, 0, 1), b = p * glm::vec4(clip->x + clip->w, clip->y + clip->h, 0, 1);
    auto px = [&](float ndc, int size) { return (ndc * 0.5f + 0.5f) * float(size); };
    // Both edges are rounded rather than the size, so clips that share an edge meet without a gap.
    // On a 1000 px wide target, NDC -0.5 to 0.5 becomes 250 to 750, a width of 500. Rows count
    // from the bottom, as in GL.
    int x0 = int(std::lround(px(std::min(a.x, b.x), width))), x1 = int(std::lround(px(std::max(a.x, b.x), width)));
    int y0 = int(std::lround(px(std::min(a.y, b.y), height))), y1 = int(std::lround(px(std::max(a.y, b.y), height)));
    detail::Scissor s{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    // Batches compare scissors by index, so giving repeated clips the same index lets neighbouring
    // draws merge.
    if (!scissors.empty() && scissors.back() == s) return int(scissors.size() - 1);
    scissors.push_back(s);
    return int(scissors.size() - 1);
  }

  // Files the triangles appended since `firstIndex` as one item. Items that cannot touch a pixel
  // of the target or of their clip are dropped; an item wholly inside its clip needs no scissor
  // (so it can share a batch with unclipped neighbours).
  void AddItem(const SortKey& sort, Texture* tex, const Material* mat, int mask, int scissor, size_t firstIndex) {
    uint32_t count = uint32_t(mesh.indices.size() - firstIndex);
    if (count == 0) return;
    const float hw = 0.5f * float(width), hh = 0.5f * float(height);
    Box box{1e30f, 1e30f, -1e30f, -1e30f};
    float area = 0;
    for (size_t i = firstIndex; i + 2 < mesh.indices.size(); i += 3) {
      const detail::Vertex* v[3] = {&mesh.vertices[mesh.indices[i]], &mesh.vertices[mesh.indices[i + 1]],
                                    &mesh.vertices[mesh.indices[i + 2]]};
      for (const detail::Vertex* p : v) {
        float x = (p->x + 1) * hw, y = (p->y + 1) * hh;
        box.x0 = std::min(box.x0, x);
        box.y0 = std::min(box.y0, y);
        box.x1 = std::max(box.x1, x);
        box.y1 = std::max(box.y1, y);
      }
      area += std::abs((v[1]->x - v[0]->x) * (v[2]->y - v[0]->y) - (v[2]->x - v[0]->x) * (v[1]->y - v[0]->y)) * hw *
              hh * 0.5f;
    }
    const float fullArea = box.Area();
    Box bounds{0, 0, float(width), float(height)};
    if (scissor >= 0) {
      const detail::Scissor& s = scissors[size_t(scissor)];
      Box clipBox{float(s.x), float(s.y), float(s.x + s.w), float(s.y + s.h)};
      if (box.x0 >= clipBox.x0 && box.y0 >= clipBox.y0 && box.x1 <= clipBox.x1 && box.y1 <= clipBox.y1) scissor = -1;
      else
        bounds = {std::max(0.f, clipBox.x0), std::max(0.f, clipBox.y0), std::min(bounds.x1, clipBox.x1),
                  std::min(bounds.y1, clipBox.y1)};
    }
    Box inside{std::max(box.x0, bounds.x0), std::max(box.y0, bounds.y0), std::min(box.x1, bounds.x1),
               std::min(box.y1, bounds.y1)};
    if (!box.Overlaps(bounds) || inside.Area() <= 0) {
      mesh.indices.resize(firstIndex);
      ++culled;
      return;
    }
    float pixels = fullArea > 0 ? area * inside.Area() / fullArea : 0;
    if (scissor >= 0) {
      const detail::Scissor& sc = scissors[size_t(scissor)];
      if (CutToClip(firstIndex, count, mat ? *mat : defaultMaterial,
                    {float(sc.x), float(sc.y), float(sc.x + sc.w), float(sc.y + sc.h)}, box))
        scissor = -1;
    }
    items.push_back({sort.layer, sort.order, uint32_t(items.size()), tex, mat ? mat : &defaultMaterial, mask, scissor,
                     uint32_t(firstIndex), count, inside, box, pixels});
  }

  const Shader* spriteShader = FindShader("sprite").get();
  int hidden = 0;

  // Partial redraw: what the last frame drew, to find where this one differs; its view is kept in
  // a picture of the backend's.
  struct Drawn {
    uint64_t signature;
    Box box;
  };
  bool partialRedraw = false;
  bool keptValid = false;  // the kept picture holds the last frame's view
  bool haveLast = false;
  uint64_t lastKey = 0;  // the last frame's target, view and clear colour
  std::vector<Drawn> lastDrawn;
  detail::DrawPlan::Kept keptMode = detail::DrawPlan::Kept::None;
  std::vector<Box> redrawBoxes;  // partial redraw: disjoint, in view pixels
  bool redrawAll = true;
  int keptItems = 0;
  float redrawnShare = 1;

  uint64_t MaskSignature(int id, int depth) const;
  uint64_t Signature(const Item& it) const;
  void Retain(const std::vector<uint32_t>& order);

  // Cuts the fully transparent column bands of its texture out of the quad just appended (one
  // axis-aligned rectangle whose u runs along x): the pieces left draw the same pixels.
  void SkipClearColumns(size_t firstIndex, const Texture& t) {
    if (mesh.indices.size() - firstIndex != 6 || mesh.vertices.size() < 4) return;
    const size_t base = mesh.vertices.size() - 4;
    detail::Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = mesh.vertices[base + size_t(i)];
    // Left and right pairs by x; each pair shares x and u, the two pairs share their y and v.
    int l[2], r[2], nl = 0, nr = 0;
    const float xmin = std::min({v[0].x, v[1].x, v[2].x, v[3].x});
    for (int i = 0; i < 4; ++i) {
      if (v[i].x == xmin) {
        if (nl == 2) return;
        l[nl++] = i;
      } else {
        if (nr == 2) return;
        r[nr++] = i;
      }
    }
    if (nl != 2 || nr != 2 || v[r[0]].x != v[r[1]].x) return;
    const detail::Vertex &l0 = v[l[0]], &l1 = v[l[1]], &r0 = v[r[0]], &r1 = v[r[1]];
    if (l0.u != l1.u || r0.u != r1.u || l0.u == r0.u) return;
    const detail::Vertex& rMatch0 = r0.y == l0.y ? r0 : r1;
    const detail::Vertex& rMatch1 = r0.y == l0.y ? r1 : r0;
    if (rMatch0.y != l0.y || rMatch1.y != l1.y || rMatch0.v != l0.v || rMatch1.v != l1.v) return;
    // The empty stretches of u, each kept one texel inside its band for the linear filter.
    const float tw = float(t.Width());
    const uint32_t bands = t.ClearColumns();
    std::vector<std::pair<float, float>> empty;
    for (int k = 0; k < 32;) {
      if (!(bands >> k & 1u)) {
        ++k;
        continue;
      }
      int e = k;
      while (e < 32 && (bands >> e & 1u)) ++e;
      const float a = float(size_t(k) * size_t(t.Width()) / 32) + 1, b = float(size_t(e) * size_t(t.Width()) / 32) - 1;
      if (b > a) empty.push_back({a / tw, b / tw});
      k = e;
    }
    const float u0 = std::min(l0.u, r0.u), u1 = std::max(l0.u, r0.u);
    std::vector<std::pair<float, float>> keep;
    float from = u0;
    for (auto [a, b] : empty) {
      if (b <= from || a >= u1) continue;
      if (a > from) keep.push_back({from, a});
      from = std::max(from, b);
    }
    if (from < u1) keep.push_back({from, u1});
    float kept = 0;
    for (auto [a, b] : keep) kept += b - a;
    // Worth it only when at least a tenth of the quad goes.
    if (kept > 0.9f * (u1 - u0)) return;
    mesh.vertices.resize(base);
    mesh.indices.resize(firstIndex);
    auto xAt = [&](float u) { return l0.x + (u - l0.u) / (r0.u - l0.u) * (r0.x - l0.x); };
    for (auto [a, b] : keep) {
      const uint32_t first = uint32_t(mesh.vertices.size());
      for (const detail::Vertex* row : {&l0, &l1})
        for (float u : {a, b}) {
          detail::Vertex n = *row;
          n.u = u;
          n.x = xAt(u);
          mesh.vertices.push_back(n);
        }
      for (uint32_t i : {0u, 1u, 3u, 0u, 3u, 2u}) mesh.indices.push_back(first + i);
    }
  }

  bool CutToClip(size_t firstIndex, uint32_t count, const Material& mat, const Box& clip, Box& geom);
  void Plan();
  void HideCovered(const std::vector<uint32_t>& order);
  bool RectCorners(const Item& it, uint32_t corner[4]) const;
};

// What decides the pixels of a mask: its shapes (geometry, texture, clip) and its parent's.
uint64_t Renderer::Impl::MaskSignature(int id, int depth) const {
  auto it = masks.find(id);
  if (id <= 0 || depth > 8 || it == masks.end()) return 0;
  Hasher h;
  h.Add(MaskSignature(it->second.parent, depth + 1));
  for (const MaskShape& sh : it->second.shapes) {
    h.Add(sh.texture ? sh.texture->Id() : 0);
    h.Add(sh.texture ? sh.texture->Version() : 0);
    if (sh.scissor >= 0) h.Words(&scissors[size_t(sh.scissor)], sizeof(detail::Scissor));
    for (uint32_t k = 0; k < sh.indexCount; ++k) {
      const detail::Vertex& v = mesh.vertices[mesh.indices[sh.firstIndex + k]];
      h.Words(&v, sizeof v);
    }
  }
  return h.h;
}

// Everything that decides the pixels an item draws where it draws them: its triangles (positions,
// texture coordinates, colours), its texture and that texture's content, its material's shader,
// blending and values, its clip and its mask.
uint64_t Renderer::Impl::Signature(const Item& it) const {
  Hasher h;
  h.Add(it.texture ? it.texture->Id() : 0);
  h.Add(it.texture ? it.texture->Version() : 0);
  const Material& m = *it.material;
  h.Add(uint64_t(reinterpret_cast<uintptr_t>(&m.GetShader())));
  h.Add(m.GetShader().name);
  h.Add(uint64_t(m.Blend()));
  for (const auto& [name, value] : m.Floats()) {
    h.Add(name);
    h.Add(value);
  }
  for (const auto& [name, value] : m.Colors()) {
    h.Add(name);
    h.Words(&value, sizeof value);
  }
  h.Add(uint64_t(it.opaque));
  h.Add(it.mask ? MaskSignature(it.mask, 0) : 0);
  if (it.scissor >= 0) h.Words(&scissors[size_t(it.scissor)], sizeof(detail::Scissor));
  uint32_t lo = UINT32_MAX, hi = 0;
  for (uint32_t k = 0; k < it.indexCount; ++k) {
    lo = std::min(lo, mesh.indices[it.firstIndex + k]);
    hi = std::max(hi, mesh.indices[it.firstIndex + k]);
  }
  for (uint32_t k = 0; k < it.indexCount; ++k) h.Word(mesh.indices[it.firstIndex + k] - lo);
  if (it.indexCount > 0) h.Words(&mesh.vertices[lo], size_t(hi - lo + 1) * sizeof(detail::Vertex));
  return h.h;
}

// Decides how the frame is drawn when partial redraw is on. The items drawn are matched in order
// with the last frame's (same signature, same relative order); the box around every item without
// a match, here or in the last frame, is what can differ. Anywhere else the same items draw in the
// same order, so the last frame's pixels are this frame's. While those boxes cover little, the
// frame is drawn whole once and its view kept; then each frame puts the kept view back, redraws
// the boxes (merged into a few) and keeps them. Everything is drawn into the target itself, so
// each pixel comes out of the same arithmetic as in a full redraw.
void Renderer::Impl::Retain(const std::vector<uint32_t>& order) {
  keptMode = detail::DrawPlan::Kept::None;
  redrawAll = true;
  keptItems = 0;
  redrawnShare = 1;
  if (!partialRedraw) return;
  Hasher key;
  for (int v : {fbo, width, height, viewX, viewY, targetW, targetH}) key.Word(uint32_t(v));
  key.Words(&clear, sizeof clear);
  std::vector<Drawn> drawn;
  drawn.reserve(order.size());
  for (uint32_t idx : order)
    if (!items[idx].hidden) drawn.push_back({Signature(items[idx]), items[idx].box});
  const bool comparable = haveLast && key.h == lastKey;
  std::vector<Box> changed;
  auto change = [&](const Box& b) {
    const Box px = Snapped(b, width, height);
    if (px.Area() > 0) changed.push_back(px);
  };
  if (comparable) {
    std::unordered_map<uint64_t, std::pair<std::vector<uint32_t>, size_t>> at;
    for (uint32_t j = 0; j < lastDrawn.size(); ++j) at[lastDrawn[j].signature].first.push_back(j);
    std::vector<bool> matched(lastDrawn.size(), false);
    int64_t lastMatch = -1;
    for (const Drawn& d : drawn) {
      auto found = at.find(d.signature);
      bool ok = false;
      if (found != at.end()) {
        auto& [list, pos] = found->second;
        while (pos < list.size() && int64_t(list[pos]) <= lastMatch) ++pos;
        if (pos < list.size()) {
          matched[list[pos]] = true;
          lastMatch = list[pos++];
          ok = true;
        }
      }
      if (!ok) change(d.box);
    }
    for (size_t j = 0; j < lastDrawn.size(); ++j)
      if (!matched[j]) change(lastDrawn[j].box);
  }
  lastDrawn = std::move(drawn);
  lastKey = key.h;
  haveLast = true;
  // Many changes at once (a screen sliding in) make one box.
  if (changed.size() > 32)
    for (size_t i = 1; i < changed.size(); ++i) changed[0].Add(changed[i]);
  if (changed.size() > 32) changed.resize(1);
  MergeBoxes(changed, kRedrawBoxes, std::min(kRedrawMergeSlack, float(width) * float(height) / 100));
  float area = 0;
  for (const Box& b : changed) area += b.Area();
  const float share = comparable ? area / (float(width) * float(height)) : 1.f;
  if (!comparable || share > kPartialRedrawAtMost) {
    keptValid = false;
    return;
  }
  if (!keptValid) {
    keptMode = detail::DrawPlan::Kept::Capture;
    keptValid = true;
    return;
  }
  keptMode = detail::DrawPlan::Kept::Partial;
  redrawAll = false;
  redrawBoxes = std::move(changed);
  redrawnShare = share;
  for (uint32_t idx : order) {
    Item& it = items[idx];
    if (it.hidden ||
        std::any_of(redrawBoxes.begin(), redrawBoxes.end(), [&](const Box& b) { return it.box.Overlaps(b); }))
      continue;
    it.kept = true;
    ++keptItems;
  }
}

// The four vertices of an item that is one axis-aligned rectangle of one colour (two triangles
// whose corners are its box's), bottom-left, bottom-right, top-left, top-right; false otherwise.
bool Renderer::Impl::RectCorners(const Item& it, uint32_t corner[4]) const {
  if (it.indexCount != 6) return false;
  const float hw = 0.5f * float(width), hh = 0.5f * float(height);
  const float eps = 0.01f;
  bool seen[4] = {false, false, false, false};
  const detail::Vertex& first = mesh.vertices[mesh.indices[it.firstIndex]];
  for (uint32_t k = 0; k < 6; ++k) {
    const uint32_t vi = mesh.indices[it.firstIndex + k];
    const detail::Vertex& v = mesh.vertices[vi];
    if (v.r != first.r || v.g != first.g || v.b != first.b || v.a != first.a) return false;
    const float x = (v.x + 1) * hw, y = (v.y + 1) * hh;
    int c = 0;
    if (std::abs(x - it.geom.x0) < eps) c |= 0;
    else if (std::abs(x - it.geom.x1) < eps) c |= 1;
    else return false;
    if (std::abs(y - it.geom.y0) < eps) c |= 0;
    else if (std::abs(y - it.geom.y1) < eps) c |= 2;
    else return false;
    if (seen[c] && corner[c] != vi) return false;
    seen[c] = true;
    corner[c] = vi;
  }
  return seen[0] && seen[1] && seen[2] && seen[3];
}

// A rectangle of one colour through the plain sprite shader, partly outside its clip, is cut to the
// clip (its texture coordinates along, as the rectangle maps them), so it draws the same pixels
// without a scissor and can share a batch with unclipped neighbours. `geom` becomes the cut box.
bool Renderer::Impl::CutToClip(size_t firstIndex, uint32_t count, const Material& mat, const Box& clip, Box& geom) {
  if (&mat.GetShader() != spriteShader) return false;
  Item probe{};
  probe.firstIndex = uint32_t(firstIndex);
  probe.indexCount = count;
  probe.geom = geom;
  uint32_t corner[4];
  if (!RectCorners(probe, corner)) return false;
  detail::Vertex* c[4];
  for (int i = 0; i < 4; ++i) c[i] = &mesh.vertices[corner[i]];
  // Texture coordinates as an affine map of the pixel position; the fourth corner must agree.
  const float w = geom.x1 - geom.x0, h = geom.y1 - geom.y0;
  if (w <= 0 || h <= 0) return false;
  const float dudx = (c[1]->u - c[0]->u) / w, dvdx = (c[1]->v - c[0]->v) / w;
  const float dudy = (c[2]->u - c[0]->u) / h, dvdy = (c[2]->v - c[0]->v) / h;
  const float eps = 1e-5f;
  if (std::abs(c[3]->u - (c[1]->u + c[2]->u - c[0]->u)) > eps ||
      std::abs(c[3]->v - (c[1]->v + c[2]->v - c[0]->v)) > eps)
    return false;
  const Box cut{std::max(geom.x0, clip.x0), std::max(geom.y0, clip.y0), std::min(geom.x1, clip.x1),
                std::min(geom.y1, clip.y1)};
  if (cut.x1 <= cut.x0 || cut.y1 <= cut.y0) return false;
  const float hw = 0.5f * float(width), hh = 0.5f * float(height);
  const float u0 = c[0]->u, v0 = c[0]->v;
  for (int i = 0; i < 4; ++i) {
    const float x = i & 1 ? cut.x1 : cut.x0, y = i & 2 ? cut.y1 : cut.y0;
    const float dx = x - geom.x0, dy = y - geom.y0;
    c[i]->u = u0 + dudx * dx + dudy * dy;
    c[i]->v = v0 + dvdx * dx + dvdy * dy;
    c[i]->x = x / hw - 1;
    c[i]->y = y / hh - 1;
  }
  geom = cut;
  return true;
}

// Walks the frame from the last item drawn to the first, keeping the boxes of opaque rectangles
// (opaque texture, full vertex alpha, the plain sprite shader's "over" blending, no mask) drawn so
// far. An item wholly inside one of them is hidden; a rectangle one of them hides across its whole
// width (or height) loses that band, its texture coordinates cut along (so every pixel it still
// draws samples as before). What reaches the screen is the same.
void Renderer::Impl::HideCovered(const std::vector<uint32_t>& order) {
  std::vector<Box> covers;
  auto contains = [](const Box& c, const Box& b) {
    return c.x0 <= b.x0 && c.y0 <= b.y0 && c.x1 >= b.x1 && c.y1 >= b.y1;
  };
  const float hw = 0.5f * float(width), hh = 0.5f * float(height);
  for (size_t k = order.size(); k-- > 0;) {
    Item& it = items[order[k]];
    it.opaque = it.texture && it.texture->Opaque() && &it.material->GetShader() == spriteShader &&
                it.material->Blend() == BlendMode::Alpha;
    for (uint32_t i = 0; i < it.indexCount && it.opaque; ++i)
      it.opaque = mesh.vertices[mesh.indices[it.firstIndex + i]].a == 255;
    bool covered = false;
    for (const Box& c : covers) covered = covered || contains(c, it.box);
    if (covered) {
      it.hidden = true;
      ++hidden;
      continue;
    }
    uint32_t corner[4];
    if (!RectCorners(it, corner)) continue;
    const Box drawn = it.box;
    if (it.material->GetShader().vertexBody.empty()) {
      // Moves corner a of each pair (a, b) along the edge from b to `at` (pixels across the cut).
      auto cut = [&](bool vertical, float at, const int(&pairs)[2][2]) {
        for (const auto& pr : pairs) {
          detail::Vertex& a = mesh.vertices[corner[pr[0]]];
          const detail::Vertex& b = mesh.vertices[corner[pr[1]]];
          // a and b share the other coordinate; t runs from b's side (0) to a's (1).
          const float pa = vertical ? (a.y + 1) * hh : (a.x + 1) * hw, pb = vertical ? (b.y + 1) * hh : (b.x + 1) * hw;
          const float t = (at - pb) / (pa - pb);
          a.u = b.u + (a.u - b.u) * t;
          a.v = b.v + (a.v - b.v) * t;
          if (vertical) a.y = at / hh - 1;
          else a.x = at / hw - 1;
        }
      };
      const float before = it.box.Area();
      for (const Box& c : covers) {
        Box& b = it.box;
        if (c.x0 <= b.x0 && c.x1 >= b.x1) {
          if (c.y1 >= b.y1 && c.y0 > b.y0 && c.y0 + kCutOverlap < it.geom.y1) {  // hides the top band
            const float at = c.y0 + kCutOverlap;
            cut(true, at, {{2, 0}, {3, 1}});
            it.geom.y1 = at;
            b.y1 = std::min(b.y1, at);
          } else if (c.y0 <= b.y0 && c.y1 < b.y1 && c.y1 - kCutOverlap > it.geom.y0) {  // the bottom band
            const float at = c.y1 - kCutOverlap;
            cut(true, at, {{0, 2}, {1, 3}});
            it.geom.y0 = at;
            b.y0 = std::max(b.y0, at);
          }
        } else if (c.y0 <= b.y0 && c.y1 >= b.y1) {
          if (c.x1 >= b.x1 && c.x0 > b.x0 && c.x0 + kCutOverlap < it.geom.x1) {  // the right band
            const float at = c.x0 + kCutOverlap;
            cut(false, at, {{1, 0}, {3, 2}});
            it.geom.x1 = at;
            b.x1 = std::min(b.x1, at);
          } else if (c.x0 <= b.x0 && c.x1 < b.x1 && c.x1 - kCutOverlap > it.geom.x0) {  // the left band
            const float at = c.x1 - kCutOverlap;
            cut(false, at, {{0, 1}, {2, 3}});
            it.geom.x0 = at;
            b.x0 = std::max(b.x0, at);
          }
        }
      }
      if (before > 0) it.pixels *= it.box.Area() / before;
      bool nowCovered = false;
      for (const Box& c : covers) nowCovered = nowCovered || contains(c, it.box);
      if (nowCovered) {  // the bands cut off left nothing that shows
        it.hidden = true;
        ++hidden;
        continue;
      }
    }
    if (it.mask == 0 && it.opaque) {
      // Covers that line up with this one (same columns and touching rows, or the other way round)
      // merge with it into one larger cover, so stacked layers hide as one.
      Box merged = drawn;
      for (bool grew = true; grew;) {
        grew = false;
        for (size_t c = 0; c < covers.size(); ++c) {
          const Box& o = covers[c];
          const bool columns = o.x0 == merged.x0 && o.x1 == merged.x1 && o.y0 <= merged.y1 && merged.y0 <= o.y1;
          const bool rows = o.y0 == merged.y0 && o.y1 == merged.y1 && o.x0 <= merged.x1 && merged.x0 <= o.x1;
          if (columns || rows || contains(merged, o)) {
            merged.Add(o);
            covers.erase(covers.begin() + std::ptrdiff_t(c));
            grew = true;
            break;
          }
        }
      }
      covers.push_back(merged);
      std::sort(covers.begin(), covers.end(), [](const Box& a, const Box& b) { return a.Area() > b.Area(); });
      if (covers.size() > size_t(kMaxCovers)) covers.pop_back();
    }
  }
}

Renderer::Renderer(Backend backend) : impl_(std::make_unique<Impl>()) {
  impl_->backend = backend;
  if (backend == Backend::Gl) impl_->gl = std::make_unique<detail::GlBackend>();
}

Renderer::~Renderer() = default;

bool Renderer::Ok() const { return impl_->backend == Backend::Null || impl_->gl->Ok(); }
Renderer::Backend Renderer::GetBackend() const { return impl_->backend; }

bool Renderer::PrepareShader(const std::shared_ptr<const Shader>& shader) {
  return impl_->backend == Backend::Null || impl_->gl->Prepare(shader);
}

bool Renderer::UploadTexture(Texture& texture) { return impl_->backend == Backend::Null || impl_->gl->Upload(texture); }

bool Renderer::WarmNextDrawState() {
  ENG_ASSERT(!impl_->inFrame && "WarmNextDrawState: call it between frames");
  return impl_->gl && impl_->gl->WarmNext();
}

size_t Renderer::UploadQueued(size_t maxBytes) {
  Impl& im = *impl_;
  ENG_ASSERT(!im.inFrame && "UploadQueued: call it between frames");
  if (!im.gl) return 0;
  size_t sent = 0;
  while (sent < maxBytes) {
    std::shared_ptr<Texture> next = im.uploading.lock();
    if (!next) next = NextQueuedUpload();
    if (!next) break;
    bool done = false;
    const size_t part = im.gl->UploadPart(*next, maxBytes - sent, sent == 0, done);
    sent += part;
    im.uploading = next;
    if (done) im.uploading.reset();  // the next one, if the budget allows
    else if (part == 0) break;       // what it needs next does not fit in what is left
  }
  return sent;
}

void Renderer::BeginFrame(int width, int height, Color clear) { impl_->Begin(0, width, height, clear); }

void Renderer::BeginFrame(int width, int height, const PixelRect& view, Color clear) {
  const int w = std::max(view.w, 1), h = std::max(view.h, 1);
  impl_->Begin(0, w, h, clear, view.x, height - view.y - h, width, height);
}

void Renderer::BeginFrame(RenderTarget& target, const PixelRect& view, Color clear) {
  const int w = std::max(view.w, 1), h = std::max(view.h, 1);
  impl_->Begin(int(target.Framebuffer()), w, h, clear, view.x, target.Height() - view.y - h, target.Width(),
               target.Height());
}

void Renderer::BeginFrame(RenderTarget& target, Color clear) {
  impl_->Begin(int(target.Framebuffer()), target.Width(), target.Height(), clear);
}

void Renderer::SetWorldCamera(const Camera& camera) {
  // Geometry is projected when submitted, so a change in mid-frame affects only later submits.
  impl_->camera = camera;
  impl_->UpdateWorldProj();
}

const Camera& Renderer::WorldCamera() const { return impl_->camera; }
Vec2 Renderer::CanvasSize() const { return impl_->canvasSize; }

float Renderer::PixelsPerUnit(View view) const {
  if (view == View::Canvas) return float(impl_->width) / kCanvasWidth;
  // The orthographic size is half the visible height: 1080 px and size 5 give 108 pixels per unit.
  return float(impl_->height) / (2.f * impl_->camera.orthographicSize);
}

Vec2 Renderer::PixelToView(View view, Vec2 pixel) const {
  // Pixels count from the top left while NDC points up, hence the flipped y. On a 200 x 100
  // target, pixel (50, 25) becomes (-0.5, 0.5).
  glm::vec4 ndc{pixel.x / float(impl_->width) * 2.f - 1.f, 1.f - pixel.y / float(impl_->height) * 2.f, 0.f, 1.f};
  glm::vec4 v = glm::inverse(impl_->Proj(view)) * ndc;
  return {v.x, v.y};
}

void Renderer::Submit(const QuadCmd& q) {
  Impl& im = *impl_;
  ENG_ASSERT(im.inFrame && "Submit outside a frame: call BeginFrame first");
  const Material* mat = q.material ? q.material : &im.defaultMaterial;
  const bool textured = q.sprite && q.sprite->texture;
  const Shader& shader = mat->GetShader();
  // A wholly transparent picture (a touch area's stand-in) through the sprite shader draws nothing
  // (premultiplied zero, whatever the blending).
  if (textured && q.sprite->texture->Clear() && &shader == im.spriteShader) {
    ++im.culled;
    return;
  }
  detail::QuadGeometry g = detail::MakeQuadGeometry(q.sprite, q.rect, textured ? shader.padTexels : 0.f,
                                                    textured ? shader.padFraction : 0.f);
  size_t first = im.mesh.indices.size();
  if (!detail::AppendQuad(im.mesh, g, q.fill, im.Proj(q.view) * q.transform, q.color, q.flipX, q.flipY)) return;
  if (textured && &shader == im.spriteShader && q.sprite->texture->ClearColumns() != 0)
    im.SkipClearColumns(first, *q.sprite->texture);
  const std::shared_ptr<Texture>& tex = textured ? q.sprite->texture : im.white;
  im.Keep(tex);
  ++im.quads;
  im.AddItem(q.sort, tex.get(), mat, q.mask, im.ScissorFor(q.view, q.clip), first);
}

void Renderer::Submit(const TextCmd& t) {
  Impl& im = *impl_;
  ENG_ASSERT(im.inFrame && "Submit outside a frame: call BeginFrame first");
  Font* font = t.font;
  std::shared_ptr<Font> fallback;
  if (!font) {
    fallback = Font::Default();
    font = fallback.get();
    if (!font) return;  // Font::Default logged why
  }
  if (t.text.empty() || t.style.size <= 0) return;
  const glm::mat4 m = im.Proj(t.view) * t.transform;
  const float det = t.transform[0][0] * t.transform[1][1] - t.transform[0][1] * t.transform[1][0];
  const float pixelsPerLocal = PixelsPerUnit(t.view) * std::sqrt(std::abs(det));
  if (pixelsPerLocal <= 0) return;
  const int px = QuantizePixelSize(t.style.size * pixelsPerLocal);
  const float toLocal = t.style.size / float(px);  // local units per raster pixel
  const int outlinePx = t.outlineWidth > 0 ? std::max(1, int(std::lround(t.outlineWidth / toLocal))) : 0;
  TextLayout layout = LayoutText(*font, t.text, t.style, t.box);
  const int scissor = im.ScissorFor(t.view, t.clip);

  // Without rotation, glyph quads start on whole target pixels: rasterised at the drawn size,
  // their texels then land 1:1 on pixels and small text stays sharp.
  const bool snap = m[0][1] == 0 && m[1][0] == 0 && m[0][0] != 0 && m[1][1] != 0;
  const float halfW = 0.5f * float(im.width), halfH = 0.5f * float(im.height);
  auto snapped = [&](Rect r) {
    if (!snap) return r;
    glm::vec4 c = m * glm::vec4(r.x, r.y, 0, 1);
    float px = (c.x + 1) * halfW, py = (c.y + 1) * halfH;
    r.x += (std::round(px) - px) / (m[0][0] * halfW);
    r.y += (std::round(py) - py) / (m[1][1] * halfH);
    return r;
  };

  Texture* page = nullptr;
  size_t first = im.mesh.indices.size();
  auto emit = [&](const LaidGlyph& lg, int outline, Color color) {
    const Font::GlyphImage& gi = font->Glyph(lg.glyph, px, outline);
    if (!gi.page) return;
    if (gi.page != page) {  // one item per run of glyphs on the same atlas page
      im.AddItem(t.sort, page, nullptr, t.mask, scissor, first);
      page = gi.page;
      first = im.mesh.indices.size();
    }
    const float pw = float(gi.page->Width()), ph = float(gi.page->Height());
    Rect r = snapped({lg.pen.x + float(gi.left) * toLocal, lg.pen.y + float(gi.top - gi.h) * toLocal,
                      float(gi.w) * toLocal, float(gi.h) * toLocal});
    detail::AppendRect(im.mesh, r, {float(gi.x) / pw, float(gi.y) / ph},
                       {float(gi.x + gi.w) / pw, float(gi.y + gi.h) / ph}, m, color);
    ++im.quads;
  };
  if (outlinePx > 0)
    for (const LaidGlyph& lg : layout.glyphs)
      emit(lg, outlinePx, {t.outlineColor.r, t.outlineColor.g, t.outlineColor.b, t.outlineColor.a * lg.color.a});
  for (const LaidGlyph& lg : layout.glyphs) emit(lg, 0, lg.color);
  if (page) im.AddItem(t.sort, page, nullptr, t.mask, scissor, first);
  for (int i = 0; i < font->PageCount(); ++i) im.Keep(font->Page(i));
}

void Renderer::Submit(const LineCmd& l) {
  Impl& im = *impl_;
  ENG_ASSERT(im.inFrame && "Submit outside a frame: call BeginFrame first");
  size_t first = im.mesh.indices.size();
  int segments = detail::AppendPolyline(im.mesh, l.points, l.width, l.closed, im.Proj(l.view) * l.transform, l.color);
  if (segments == 0) return;
  im.quads += segments;
  im.Keep(im.white);
  im.AddItem(l.sort, im.white.get(), l.material, l.mask, im.ScissorFor(l.view, l.clip), first);
}

void Renderer::DefineMask(int id, const QuadCmd& shape) {
  Impl& im = *impl_;
  ENG_ASSERT(im.inFrame && "DefineMask outside a frame: call BeginFrame first");
  ENG_ASSERT(id > 0 && "mask ids start at 1 (0 means unmasked)");
  detail::QuadGeometry g = detail::MakeQuadGeometry(shape.sprite, shape.rect, 0, 0);
  size_t first = im.mesh.indices.size();
  if (!detail::AppendQuad(im.mesh, g, shape.fill, im.Proj(shape.view) * shape.transform, shape.color, shape.flipX,
                          shape.flipY))
    return;
  const bool textured = shape.sprite && shape.sprite->texture;
  const std::shared_ptr<Texture>& tex = textured ? shape.sprite->texture : im.white;
  im.Keep(tex);
  MaskDef& def = im.masks[id];
  def.parent = shape.mask == id ? 0 : shape.mask;
  def.shapes.push_back(
      {tex.get(), im.ScissorFor(shape.view, shape.clip), uint32_t(first), uint32_t(im.mesh.indices.size() - first)});
}

void Renderer::Impl::Plan() {
  plan.targetFbo = fbo;
  plan.width = width;
  plan.height = height;
  plan.viewX = viewX;
  plan.viewY = viewY;
  plan.targetWidth = targetW;
  plan.targetHeight = targetH;
  plan.clear = clear;
  plan.vertices = &mesh.vertices;
  plan.indices.clear();
  plan.indices.reserve(mesh.indices.size());
  plan.ops.clear();
  plan.scissors = scissors;

  std::vector<uint32_t> order(items.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const Item &x = items[a], &y = items[b];
    if (x.layer != y.layer) return x.layer < y.layer;
    if (x.order != y.order) return x.order < y.order;
    return x.seq < y.seq;
  });
  HideCovered(order);
  Retain(order);

  // Stencil bits: which mask each holds and when it was last needed.
  struct Slot {
    int mask = 0;
    uint64_t lastUse = 0;
    bool used = false;  // written this frame (a reuse must clear it first)
  };
  Slot slots[8];
  uint64_t tick = 0;

  // What the frame draws, in order: mask ops and batches, each with the mesh ranges it draws.
  // Indices are laid out at the end, so a batch can still take items after later entries exist.
  struct Entry {
    DrawOp op;
    std::vector<std::pair<uint32_t, uint32_t>> ranges;  // first index, count
    // Batches: the pixels of their items, one box each; past kBatchBoxes, one box holding them all.
    std::vector<Box> boxes;
    bool Overlaps(const Box& b) const {
      return std::any_of(boxes.begin(), boxes.end(), [&](const Box& o) { return o.Overlaps(b); });
    }
    void Add(const Box& b) {
      if (boxes.size() < size_t(kBatchBoxes)) {
        boxes.push_back(b);
        return;
      }
      for (size_t i = 1; i < boxes.size(); ++i) boxes[0].Add(boxes[i]);
      boxes.resize(1);
      boxes[0].Add(b);
    }
  };
  std::vector<Entry> entries;
  std::vector<Entry> pending;  // mask ops that must run before the next draw

  // Makes mask `id` resident; answers its bit (0: undefined, draw unmasked).
  auto ensure = [&](auto& self, int id, int depth) -> uint8_t {
    if (id <= 0 || depth > 8) return 0;
    for (int b = 0; b < 8; ++b)
      if (slots[b].mask == id) {
        slots[b].lastUse = ++tick;
        return uint8_t(1u << b);
      }
    auto it = masks.find(id);
    if (it == masks.end()) return 0;
    uint8_t parentBit = it->second.parent ? self(self, it->second.parent, depth + 1) : 0;
    int pick = -1;
    for (int b = 0; b < 8 && pick < 0; ++b)
      if (slots[b].mask == 0) pick = b;
    if (pick < 0) {
      for (int b = 0; b < 8; ++b) {
        if ((1u << b) == parentBit) continue;
        if (pick < 0 || slots[b].lastUse < slots[pick].lastUse) pick = b;
      }
    }
    uint8_t bit = uint8_t(1u << pick);
    if (slots[pick].used) {
      Entry clearOp;
      clearOp.op.kind = DrawOp::Kind::ClearStencilBit;
      clearOp.op.writeBit = bit;
      pending.push_back(std::move(clearOp));
    }
    slots[pick] = {id, ++tick, true};
    for (const MaskShape& sh : it->second.shapes) {
      Entry e;
      e.op.kind = DrawOp::Kind::MaskShape;
      e.op.testBit = parentBit;
      e.op.writeBit = bit;
      e.op.scissor = sh.scissor;
      e.op.texture = sh.texture;
      e.ranges.push_back({sh.firstIndex, sh.indexCount});
      pending.push_back(std::move(e));
    }
    return bit;
  };

  // Whether an item may join a batch: the same state, or a solid-colour item (white texture, plain
  // sprite shader) and a texture with a solid texel on either side, which then draws them all.
  enum class Join { No, Same, ItemOnBatchTexture, BatchOnItemTexture };
  Texture* const whiteTex = white.get();
  auto joinable = [&](const Entry& e, const Item& it, uint8_t bit) {
    const DrawOp& op = e.op;
    if (op.kind != DrawOp::Kind::Draw || op.testBit != bit || op.scissor != it.scissor ||
        !(op.material == it.material || op.material->SameState(*it.material)))
      return Join::No;
    if (op.texture == it.texture) return Join::Same;
    if (&op.material->GetShader() != spriteShader) return Join::No;
    int sx, sy;
    if (it.texture == whiteTex && op.texture->SolidTexel(sx, sy)) return Join::ItemOnBatchTexture;
    if (op.texture == whiteTex && it.texture->SolidTexel(sx, sy)) return Join::BatchOnItemTexture;
    return Join::No;
  };
  // Points every vertex of the index ranges at the solid texel of `t`.
  auto toSolidTexel = [&](const std::vector<std::pair<uint32_t, uint32_t>>& ranges, const Texture& t) {
    int sx = 0, sy = 0;
    t.SolidTexel(sx, sy);
    const float u = (float(sx) + 0.5f) / float(t.Width()), v = (float(sy) + 0.5f) / float(t.Height());
    for (auto [first, count] : ranges)
      for (uint32_t i = first; i < first + count; ++i) {
        detail::Vertex& vx = mesh.vertices[mesh.indices[i]];
        vx.u = u;
        vx.v = v;
      }
  };

  // A partial redraw draws each of its boxes in a pass of its own, over the items that touch it,
  // with the stencil bits started afresh (mask shapes are drawn inside the box only). An item in
  // several passes draws a copy of its vertices in each after the first (batching may point a
  // solid item's vertices at another texture's white texel).
  const size_t passes = redrawAll ? 1 : redrawBoxes.size();
  std::vector<bool> drawnBefore(redrawAll ? 0 : items.size(), false);
  plan.passEnds.clear();
  for (size_t pass = 0; pass < passes; ++pass) {
    const size_t passStart = entries.size();
    if (!redrawAll)
      for (Slot& sl : slots) sl.mask = 0;
    for (uint32_t idx : order) {
      Item copy = items[idx];
      if (copy.hidden || copy.kept) continue;
      if (!redrawAll) {
        if (!copy.box.Overlaps(redrawBoxes[pass])) continue;
        if (drawnBefore[idx]) {
          uint32_t lo = UINT32_MAX, hi = 0;
          for (uint32_t k = 0; k < copy.indexCount; ++k) {
            lo = std::min(lo, mesh.indices[copy.firstIndex + k]);
            hi = std::max(hi, mesh.indices[copy.firstIndex + k]);
          }
          const uint32_t base = uint32_t(mesh.vertices.size()), first = uint32_t(mesh.indices.size());
          for (uint32_t v = lo; v <= hi; ++v) mesh.vertices.push_back(mesh.vertices[v]);
          for (uint32_t k = 0; k < copy.indexCount; ++k)
            mesh.indices.push_back(base + mesh.indices[copy.firstIndex + k] - lo);
          copy.firstIndex = first;
        }
        drawnBefore[idx] = true;
      }
      const Item& it = copy;
      pending.clear();
      uint8_t bit = it.mask ? ensure(ensure, it.mask, 0) : 0;
      Entry* target = nullptr;
      Join join = Join::No;
      // Only a batch of this pass: one of an earlier pass draws under that pass's box.
      if (pending.empty() && entries.size() > passStart) {
        if ((join = joinable(entries.back(), it, bit)) != Join::No) {
          target = &entries.back();
        } else if (bit == 0) {
          // An unmasked item may join an earlier batch of its state when nothing drawn since then
          // touches its pixels. Mask ops only write the stencil, which unmasked draws ignore.
          int seen = 0;
          for (size_t e = entries.size(); e-- > passStart && seen < kMergeLookBack;) {
            Entry& cand = entries[e];
            if (cand.op.kind != DrawOp::Kind::Draw) continue;
            if ((join = joinable(cand, it, bit)) != Join::No) {
              target = &cand;
              break;
            }
            if (cand.Overlaps(it.box)) break;
            ++seen;
          }
        }
      }
      if (join == Join::BatchOnItemTexture) {
        toSolidTexel(target->ranges, *it.texture);
        target->op.texture = it.texture;
      }
      if (!target) {
        for (Entry& p : pending) entries.push_back(std::move(p));
        Entry e;
        e.op.kind = DrawOp::Kind::Draw;
        e.op.texture = it.texture;
        e.op.material = it.material;
        e.op.testBit = bit;
        e.op.scissor = it.scissor;
        e.op.opaque = it.opaque;
        e.Add(it.box);
        entries.push_back(std::move(e));
        target = &entries.back();
      } else {
        target->Add(it.box);
        target->op.opaque = target->op.opaque && it.opaque;
      }
      if (join == Join::ItemOnBatchTexture) toSolidTexel({{it.firstIndex, it.indexCount}}, *target->op.texture);
      if (!target->ranges.empty() && target->ranges.back().first + target->ranges.back().second == it.firstIndex)
        target->ranges.back().second += it.indexCount;
      else target->ranges.push_back({it.firstIndex, it.indexCount});
    }
    plan.passEnds.push_back(uint32_t(entries.size()));
  }

  for (Entry& e : entries) {
    e.op.firstIndex = uint32_t(plan.indices.size());
    for (auto [first, count] : e.ranges)
      plan.indices.insert(plan.indices.end(), mesh.indices.begin() + first, mesh.indices.begin() + first + count);
    e.op.indexCount = uint32_t(plan.indices.size()) - e.op.firstIndex;
    plan.ops.push_back(e.op);
  }

  plan.kept = keptMode;
  plan.redraws.clear();
  if (keptMode == detail::DrawPlan::Kept::Partial)
    for (const Box& b : redrawBoxes) plan.redraws.push_back({int(b.x0), int(b.y0), int(b.x1 - b.x0), int(b.y1 - b.y0)});
}

void Renderer::Flush() {
  Impl& im = *impl_;
  ENG_ASSERT(im.inFrame && "Flush without BeginFrame");
  im.Plan();
  if (im.gl) im.gl->Execute(im.plan);
  RenderStats s;
  for (const DrawOp& op : im.plan.ops) {
    if (op.kind == DrawOp::Kind::Draw) ++s.drawCalls;
    if (op.kind == DrawOp::Kind::MaskShape) ++s.maskDraws;
  }
  s.items = int(im.items.size()) - im.hidden - im.keptItems;
  s.culled = im.culled;
  s.hidden = im.hidden;
  s.kept = im.keptItems;
  s.redrawn = im.redrawnShare;
  float pixels = 0;
  for (const Item& it : im.items) {
    if (it.hidden || it.kept) continue;
    if (im.redrawAll) {
      pixels += it.pixels;
    } else {  // the parts inside what is redrawn
      for (const Box& d : im.redrawBoxes) {
        const Box in{std::max(it.box.x0, d.x0), std::max(it.box.y0, d.y0), std::min(it.box.x1, d.x1),
                     std::min(it.box.y1, d.y1)};
        if (it.box.Area() > 0 && in.x1 > in.x0 && in.y1 > in.y0) pixels += it.pixels * in.Area() / it.box.Area();
      }
    }
  }
  // Keeping the view copies it (or, in a partial redraw, the boxes) out; a partial redraw first
  // copies the kept view back.
  const float viewPixels = float(im.width) * float(im.height);
  if (im.keptMode == detail::DrawPlan::Kept::Capture) pixels += viewPixels;
  if (im.keptMode == detail::DrawPlan::Kept::Partial) {
    pixels += viewPixels;
    for (const Box& d : im.redrawBoxes) pixels += d.Area();
  }
  s.overdraw = pixels / (float(im.width) * float(im.height));
  s.quads = im.quads;
  s.vertices = int(im.mesh.vertices.size());
  s.indices = int(im.plan.indices.size());
  im.stats = s;
  im.lastFbo = im.fbo;
  im.lastWidth = im.targetW;
  im.lastHeight = im.targetH;
  im.keepAlive.clear();
  im.inFrame = false;
}

const RenderStats& Renderer::Stats() const { return impl_->stats; }

void Renderer::SetPartialRedraw(bool on) {
  Impl& im = *impl_;
  ENG_ASSERT(!im.inFrame && "SetPartialRedraw inside a frame");
  im.partialRedraw = on;
  if (!on) {
    im.keptValid = im.haveLast = false;
    im.lastDrawn.clear();
  }
}

bool Renderer::Capture(Bitmap& out) const {
  const Impl& im = *impl_;
  if (!im.gl) {
    log::Warn("capture needs the GL renderer: nothing was drawn");
    return false;
  }
  if (im.lastFbo < 0) {
    log::Warn("capture before the first flushed frame");
    return false;
  }
  // Reads by framebuffer id, so a RenderTarget used for the last frame must still exist.
  return gl::ReadFramebuffer(unsigned(im.lastFbo), im.lastWidth, im.lastHeight, out);
}

}  // namespace engine::render
