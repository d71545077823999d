/*
 * Builds triangles for quads, rectangles and polylines and appends them to a Mesh. For a quad,
 * MakeQuadGeometry first works out how the sprite's frame maps to local units and to the texture;
 * AppendQuad then cuts the visible shape as convex polygons in frame units (0..1), and EmitFan
 * derives both position and uv from each frame point. Indices are offset by the vertex count found
 * on entry, so earlier content of the mesh stays valid.
 */
#include "engine/render/detail/Mesh.h"

#include "engine/render/Sprite.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::render::detail {
namespace {

constexpr float kPi = 3.14159265358979f;

uint8_t ToByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
uint16_t ToUnorm16(float v) { return uint16_t(std::lround(std::clamp(v, 0.f, 1.f) * 65535.f)); }

// Convex polygon with fixed storage. Cutting a convex shape by one edge adds at most one point, so
// a rectangle cut by four edges has at most 8 and fits in the 12.
struct Poly {
  std::array<Vec2, 12> p;
  int n = 0;
};

// Sutherland-Hodgman against one axis-aligned boundary: keep points with sign*(coord - edge) >= 0.
Poly ClipEdge(const Poly& in, int axis, float edge, float sign) {
  Poly out;
  for (int i = 0; i < in.n; ++i) {
    Vec2 a = in.p[size_t(i)], b = in.p[size_t((i + 1) % in.n)];
    float da = sign * (a[axis] - edge), db = sign * (b[axis] - edge);
    if (da >= 0 && out.n < 12) out.p[size_t(out.n++)] = a;
    // The edge a-b crosses the boundary, so da and db differ in sign and the divisor cannot be
    // zero. With da = 0.25 and db = -0.75 the cut lies 0.25 of the way from a to b.
    if ((da >= 0) != (db >= 0) && out.n < 12) out.p[size_t(out.n++)] = a + (b - a) * (da / (da - db));
  }
  return out;
}

// Each pass cuts the result of the one before. A polygon wholly outside ends with n = 0, which
// later passes and EmitFan accept.
Poly ClipToRect(Poly poly, const Rect& r) {
  poly = ClipEdge(poly, 0, r.x, 1);
  poly = ClipEdge(poly, 0, r.x + r.w, -1);
  poly = ClipEdge(poly, 1, r.y, 1);
  poly = ClipEdge(poly, 1, r.y + r.h, -1);
  return poly;
}

Poly RectPoly(const Rect& r) {
  Poly p;
  p.n = 4;
  p.p = {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x, r.y + r.h}};
  return p;
}

// Point where the ray from the frame's centre at `angle` leaves the unit frame.
Vec2 OnFrameBorder(float angle) {
  Vec2 d{std::cos(angle), std::sin(angle)};
  // Dividing by the larger component stretches the direction until it touches a side: 0 degrees
  // gives (1, 0.5) and 45 degrees gives (1, 1). For a unit vector m is at least about 0.707, so
  // the division is sound.
  float m = std::max(std::abs(d.x), std::abs(d.y));
  return Vec2{0.5f, 0.5f} + d * (0.5f / m);
}

Vertex MakeVertex(const glm::mat4& m, Vec2 local, Vec2 uv, Color c, const uint16_t rect[4]) {
  // Only x and y are kept, so the matrix must leave w at 1 for the position to be right.
  glm::vec4 p = m * glm::vec4(local, 0.f, 1.f);
  return Vertex{
      p.x, p.y, uv.x, uv.y, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a), {rect[0], rect[1], rect[2], rect[3]}};
}

void EmitFan(Mesh& mesh, const Poly& poly, const QuadGeometry& g, const glm::mat4& m, Color c, bool flipX, bool flipY) {
  if (poly.n < 3) return;
  uint32_t base = uint32_t(mesh.vertices.size());
  for (int i = 0; i < poly.n; ++i) {
    Vec2 f = poly.p[size_t(i)];
    // Only the position is mirrored; the uv below still comes from the unflipped point. With
    // flipX, f.x = 0.2 is drawn at 0.8 but samples the picture at 0.2, so a partial fill is
    // mirrored too.
    Vec2 shown{flipX ? 1 - f.x : f.x, flipY ? 1 - f.y : f.y};
    Vec2 local{g.local.x + shown.x * g.local.w, g.local.y + shown.y * g.local.h};
    // s and t run 0..1 over the content and go outside that range for padded corners. AppendQuad
    // has already refused a content of zero size, which would divide by zero here.
    float s = (f.x - g.content.x) / g.content.w, t = (f.y - g.content.y) / g.content.h;
    mesh.vertices.push_back(MakeVertex(m, local, g.uvOrigin + g.uvS * s + g.uvT * t, c, g.uvRect));
  }
  // A fan around the first point covers a convex polygon with n - 2 triangles: four points give
  // (0,1,2) and (0,2,3).
  for (int i = 1; i + 1 < poly.n; ++i) {
    mesh.indices.push_back(base);
    mesh.indices.push_back(base + uint32_t(i));
    mesh.indices.push_back(base + uint32_t(i + 1));
  }
}

}  // namespace

QuadGeometry MakeQuadGeometry(const Sprite* sprite, const std::optional<Rect>& rect, float padTexels,
                              float padFraction) {
  QuadGeometry g;
  if (!sprite || !sprite->texture) {
    g.local = rect.value_or(Rect{-0.5f, -0.5f, 1, 1});
    g.uvOrigin = {0.5f, 0.5f};  // the white texture's only texel
    g.uvS = g.uvT = {0, 0};
    return g;
  }
  g.local = rect.value_or(sprite->LocalBounds());
  g.content = sprite->ContentInFrame();
  const float tw = float(sprite->texture->Width()), th = float(sprite->texture->Height());
  const Rect& r = sprite->pixelRect;
  if (!sprite->rotated) {
    // v grows downwards in the texture, so the content's bottom is at r.y + r.h and uvT is
    // negative. With th = 128, r.y = 32 and r.h = 64, v goes from 0.75 at the bottom to 0.25 at
    // the top.
    g.uvOrigin = {r.x / tw, (r.y + r.h) / th};
    g.uvS = {r.w / tw, 0};
    g.uvT = {0, -r.h / th};
  } else {
    // Stored turned clockwise: the content's left edge is the stored top edge.
    g.uvOrigin = {r.x / tw, r.y / th};
    // Moving right across the content moves down the stored rectangle, and moving up moves right.
    // A stored 20 x 50 rectangle is therefore drawn as content 50 wide and 20 high.
    g.uvS = {0, r.h / th};
    g.uvT = {r.w / tw, 0};
  }
  g.uvRect[0] = ToUnorm16(r.x / tw);
  g.uvRect[1] = ToUnorm16(r.y / th);
  g.uvRect[2] = ToUnorm16((r.x + r.w) / tw);
  g.uvRect[3] = ToUnorm16((r.y + r.h) / th);
  if (padTexels > 0 || padFraction > 0) {
    Vec2 frame = sprite->FrameSize();
    Vec2 content = sprite->ContentSize();
    // Converts the padding to frame units. With 4 texels plus 0.1 of an 80-wide content in a
    // 100-wide frame, each side grows by (4 + 8) / 100 = 0.12.
    g.pad = {(padTexels + padFraction * content.x) / frame.x, (padTexels + padFraction * content.y) / frame.y};
  }
  return g;
}

bool AppendQuad(Mesh& mesh, const QuadGeometry& g, const Fill& fill, const glm::mat4& m, Color color, bool flipX,
                bool flipY) {
  if (g.content.w <= 0 || g.content.h <= 0) return false;
  const float a = std::clamp(fill.amount, 0.f, 1.f);
  const size_t before = mesh.indices.size();
  switch (fill.method) {
    case FillMethod::None: {
      // Only this case applies the padding; the partial fills below are clipped to the bare
      // content.
      Rect c{g.content.x - g.pad.x, g.content.y - g.pad.y, g.content.w + 2 * g.pad.x, g.content.h + 2 * g.pad.y};
      EmitFan(mesh, RectPoly(c), g, m, color, flipX, flipY);
      break;
    }
    case FillMethod::Horizontal:
    case FillMethod::Vertical: {
      if (a <= 0) break;
      // The amount is measured over the whole frame, not the content. If the content spans
      // 0.25..0.75, an amount of 0.2 from the left shows nothing and 0.5 shows half of it.
      Rect shown{0, 0, 1, 1};
      if (fill.method == FillMethod::Horizontal) {
        shown.w = a;
        if (fill.origin == FillOrigin::Right) shown.x = 1 - a;
      } else {
        shown.h = a;
        if (fill.origin == FillOrigin::Top) shown.y = 1 - a;
      }
      EmitFan(mesh, ClipToRect(RectPoly(shown), g.content), g, m, color, flipX, flipY);
      break;
    }
    case FillMethod::Radial360: {
      if (a <= 0) break;
      float start = fill.origin == FillOrigin::Right  ? 0.f
                    : fill.origin == FillOrigin::Top  ? kPi / 2
                    : fill.origin == FillOrigin::Left ? kPi
                                                      : -kPi / 2;
      float dir = fill.clockwise ? -1.f : 1.f;
      float sweep = a * 2 * kPi;
      // Pieces end at every frame corner the sweep passes, so each triangle's far edge is on one side.
      std::array<float, 6> cuts{};
      int n = 0;
      cuts[size_t(n++)] = 0;
      for (int k = 0; k < 4; ++k) {
        // Corners sit at 45 + 90j degrees; find their distance along the sweep from `start`.
        float corner = kPi / 4 + float(k) * kPi / 2;
        // Adding four full turns keeps the argument of fmod positive, so the result is in 0..2 pi.
        // Starting at the top and going clockwise, the 45 degree corner gives (45 - 90) * -1 = 45
        // degrees along the sweep.
        float along = std::fmod((corner - start) * dir + 8 * kPi, 2 * kPi);
        // Corners that coincide with either end are left out, as they would give empty slivers.
        // The start, four corners and the end fill at most the six cuts.
        if (along > 1e-5f && along < sweep - 1e-5f) cuts[size_t(n++)] = along;
      }
      for (int i = 2; i < n; ++i)  // at most four corners: insertion sort
        for (int j = i; j > 1 && cuts[size_t(j)] < cuts[size_t(j - 1)]; --j)
          std::swap(cuts[size_t(j)], cuts[size_t(j - 1)]);
      cuts[size_t(n++)] = sweep;
      for (int i = 0; i + 1 < n; ++i) {
        Poly tri;
        tri.n = 3;
        tri.p[0] = {0.5f, 0.5f};
        tri.p[1] = OnFrameBorder(start + dir * cuts[size_t(i)]);
        tri.p[2] = OnFrameBorder(start + dir * cuts[size_t(i + 1)]);
        if (dir < 0) std::swap(tri.p[1], tri.p[2]);  // keep counter-clockwise winding
        EmitFan(mesh, ClipToRect(tri, g.content), g, m, color, flipX, flipY);
      }
      break;
    }
  }
  return mesh.indices.size() > before;
}

void AppendRect(Mesh& mesh, const Rect& r, Vec2 uvTL, Vec2 uvBR, const glm::mat4& m, Color c) {
  uint16_t rect[4] = {ToUnorm16(uvTL.x), ToUnorm16(uvTL.y), ToUnorm16(uvBR.x), ToUnorm16(uvBR.y)};
  uint32_t base = uint32_t(mesh.vertices.size());
  mesh.vertices.push_back(MakeVertex(m, {r.x, r.y}, {uvTL.x, uvBR.y}, c, rect));
  mesh.vertices.push_back(MakeVertex(m, {r.x + r.w, r.y}, {uvBR.x, uvBR.y}, c, rect));
  mesh.vertices.push_back(MakeVertex(m, {r.x + r.w, r.y + r.h}, {uvBR.x, uvTL.y}, c, rect));
  mesh.vertices.push_back(MakeVertex(m, {r.x, r.y + r.h}, {uvTL.x, uvTL.y}, c, rect));
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

int AppendPolyline(Mesh& mesh, std::span<const Vec2> input, float width, bool closed, const glm::mat4& m, Color c) {
  static const uint16_t kFull[4] = {0, 0, 65535, 65535};
  std::vector<Vec2> pts;
  pts.reserve(input.size());
  // Repeated points are dropped because a segment of zero length has no direction to normalise.
  for (Vec2 p : input)
    if (pts.empty() || glm::length(p - pts.back()) > 1e-6f) pts.push_back(p);
  if (closed && pts.size() > 2 && glm::length(pts.front() - pts.back()) <= 1e-6f) pts.pop_back();
  const size_t n = pts.size();
  if (n < 2 || width <= 0) return 0;
  const float hw = width * 0.5f;
  // Two points are treated as an open line even when closed, otherwise the same segment would be
  // drawn twice.
  const size_t segments = closed && n > 2 ? n : n - 1;
  auto normal = [&](size_t s) {  // left normal of segment s (pts[s] -> pts[s+1])
    Vec2 d = glm::normalize(pts[(s + 1) % n] - pts[s]);
    return Vec2{-d.y, d.x};
  };
  // Offsets of each point: where the incoming segment ends and the outgoing one starts.
  std::vector<Vec2> endOff(n), startOff(n);
  std::vector<bool> bevel(n, false);
  for (size_t i = 0; i < n; ++i) {
    bool hasIn = closed && n > 2 ? true : i > 0;
    bool hasOut = closed && n > 2 ? true : i + 1 < n;
    Vec2 nIn = hasIn ? normal((i + n - 1) % n) : Vec2{};
    Vec2 nOut = hasOut ? normal(i) : Vec2{};
    if (!hasIn) {
      startOff[i] = endOff[i] = nOut * hw;
    } else if (!hasOut) {
      startOff[i] = endOff[i] = nIn * hw;
    } else {
      Vec2 sum = nIn + nOut;
      float len = glm::length(sum);
      // The sum of two unit normals has length 2 * cos(half turn), and the mitre reaches hw /
      // cosHalf. A 90 degree turn gives 0.707 and an offset of 1.414 * hw; beyond about 151
      // degrees the ratio passes 4 and the join is bevelled.
      float cosHalf = len * 0.5f;                // cos of half the turn
      if (len < 1e-4f || 1.f / cosHalf > 4.f) {  // too sharp for a mitre: bevel
        endOff[i] = nIn * hw;
        startOff[i] = nOut * hw;
        bevel[i] = true;
      } else {
        startOff[i] = endOff[i] = (sum / len) * (hw / cosHalf);
      }
    }
  }
  auto push = [&](Vec2 p) {
    mesh.vertices.push_back(MakeVertex(m, p, {0.5f, 0.5f}, c, kFull));
    return uint32_t(mesh.vertices.size() - 1);
  };
  for (size_t s = 0; s < segments; ++s) {
    size_t a = s, b = (s + 1) % n;
    // Every segment has its own four vertices. At a mitred join both neighbours use the same
    // offset, so their edges meet without a gap.
    uint32_t al = push(pts[a] + startOff[a]), ar = push(pts[a] - startOff[a]);
    uint32_t bl = push(pts[b] + endOff[b]), br = push(pts[b] - endOff[b]);
    for (uint32_t i : {al, ar, br, al, br, bl}) mesh.indices.push_back(i);
  }
  for (size_t i = 0; i < n; ++i) {
    if (!bevel[i]) continue;
    // Fill the outer wedge between the two segment ends.
    Vec2 dIn = pts[i] - pts[(i + n - 1) % n], dOut = pts[(i + 1) % n] - pts[i];
    // Going right (1, 0) and then up (0, 1) gives turn = 1, so the wedge goes on the right, at
    // minus the offsets.
    float turn = dIn.x * dOut.y - dIn.y * dOut.x;  // > 0: left turn, the outer side is the right
    float side = turn > 0 ? -1.f : 1.f;
    uint32_t centre = push(pts[i]);
    uint32_t e = push(pts[i] + endOff[i] * side), st = push(pts[i] + startOff[i] * side);
    for (uint32_t k : {centre, e, st}) mesh.indices.push_back(k);
  }
  return int(segments);
}

}  // namespace engine::render::detail
