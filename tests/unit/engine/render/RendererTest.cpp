// Sorting, batching, fill amounts, masks, clipping and lines, checked by draw-call counters and by
// pixel probes in a 128x128 target where one world unit is one pixel.
#include "GlTestContext.h"
#include "support/AtlasXml.h"

#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/detail/GpuRegistry.h"

#include <random>

namespace rtest {
namespace {

// Probes measure y upwards from the bottom row, as the world does, so y = 28 lies in the lower
// quarter of the target.
const Rect kFull{0, 0, 128, 128};
constexpr Rgba8 kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// Dividing by 255 maps a byte to 0..1, with 255 giving exactly 1, so a saturated colour survives
// the trip through the renderer unchanged.
Color ToColor(Rgba8 c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }

// --- batching, on the Null backend: the plan is the same as on GL ---

struct BatchCase {
  const char* name;
  // texture (0 = A, 1 = B, 2 = solid, 3 = a sheet with a white corner, 4 = one whose corner has a
  // see-through texel), material (0 = default, 1 = m1, 2 = copy of m1, 3 = m1 changed),
  // order, mask, clip (0 none, 1 cuts the quad, 2 holds it whole: no scissor needed; a rectangle of
  // the plain sprite shader is cut to its clip instead of using one)
  struct Sub {
    int texture, material, order, mask, clip;
  };
  std::vector<Sub> subs;
  int drawCalls;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of a dump of
// the struct's bytes.
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

class Batching : public ::testing::TestWithParam<BatchCase> {};

TEST_P(Batching, MergesOnlyNeighboursThatShareState) {
  Renderer r(Renderer::Backend::Null);
  Sprite a = Sprite::FromTexture(SolidTexture(4, 4, kRed));
  Sprite b = Sprite::FromTexture(SolidTexture(4, 4, kBlue));
  Bitmap corner(4, 4, {255, 0, 0, 255});
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) corner.Set(x, y, {255, 255, 255, 255});
  Sprite sheet = Sprite::FromTexture(Texture::FromBitmap(corner, "sheet"));
  corner.Set(2, 2, {255, 255, 255, 254});
  Sprite almost = Sprite::FromTexture(Texture::FromBitmap(corner, "almost"));
  const Sprite* sprites[] = {&a, &b, nullptr, &sheet, &almost};
  Material m1("character"), copy = m1, changed = m1;
  changed.SetFloat("_OutlineAlpha", 0.5f);
  const Material* mats[] = {nullptr, &m1, &copy, &changed};
  r.BeginFrame(64, 64);
  r.DefineMask(1, {.rect = Rect{0, 0, 1, 1}});
  r.DefineMask(2, {.rect = Rect{1, 0, 1, 1}});
  for (const auto& s : GetParam().subs) {
    QuadCmd q{.sprite = sprites[s.texture], .rect = Rect{0, 0, 1, 1}};
    q.color = {1, 1, 1, 0.5f};  // see-through: no quad hides another
    q.material = mats[s.material];
    q.sort = {0, s.order};
    q.mask = s.mask;
    if (s.clip) q.clip = s.clip == 1 ? Rect{0, 0, 0.5f, 0.5f} : Rect{-1, -1, 3, 3};
    r.Submit(q);
  }
  r.Flush();
  EXPECT_EQ(r.Stats().drawCalls, GetParam().drawCalls);
  EXPECT_EQ(r.Stats().quads, int(GetParam().subs.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, Batching,
    ::testing::Values(BatchCase{"one_texture", {{0, 0, 0, 0, 0}, {0, 0, 5, 0, 0}, {0, 0, 2, 0, 0}}, 1},
                      BatchCase{"sorted_apart", {{0, 0, 0, 0, 0}, {1, 0, 1, 0, 0}, {0, 0, 2, 0, 0}}, 3},
                      BatchCase{"sorted_together", {{0, 0, 2, 0, 0}, {1, 0, 9, 0, 0}, {0, 0, 1, 0, 0}}, 2},
                      BatchCase{"equal_material_copies", {{0, 1, 0, 0, 0}, {0, 2, 1, 0, 0}}, 1},
                      BatchCase{"changed_parameter", {{0, 1, 0, 0, 0}, {0, 3, 1, 0, 0}}, 2},
                      BatchCase{"material_vs_default", {{0, 0, 0, 0, 0}, {0, 1, 1, 0, 0}}, 2},
                      BatchCase{"masks", {{0, 0, 0, 1, 0}, {0, 0, 1, 1, 0}, {0, 0, 2, 2, 0}}, 2},
                      BatchCase{"clip", {{0, 1, 0, 0, 0}, {0, 1, 1, 0, 1}, {0, 1, 2, 0, 1}}, 2},
                      BatchCase{"clip_cutting_a_sprite_rectangle", {{0, 0, 0, 0, 0}, {0, 0, 1, 0, 1}}, 1},
                      BatchCase{"clip_holding_the_quad", {{0, 0, 0, 0, 0}, {0, 0, 1, 0, 2}, {0, 0, 2, 0, 2}}, 1},
                      BatchCase{"solid_quads_share", {{2, 0, 0, 0, 0}, {2, 0, 1, 0, 0}}, 1},
                      BatchCase{"solid_between_sheet_pictures", {{3, 0, 0, 0, 0}, {2, 0, 1, 0, 0}, {3, 0, 2, 0, 0}}, 1},
                      BatchCase{"solid_then_sheet", {{2, 0, 0, 0, 0}, {2, 0, 1, 0, 0}, {3, 0, 2, 0, 0}}, 1},
                      BatchCase{"solid_without_white_corner", {{4, 0, 0, 0, 0}, {2, 0, 1, 0, 0}, {4, 0, 2, 0, 0}}, 3},
                      BatchCase{"solid_other_shader", {{3, 1, 0, 0, 0}, {2, 1, 1, 0, 0}}, 2},
                      BatchCase{"solid_other_mask", {{3, 0, 0, 0, 0}, {2, 0, 1, 1, 0}}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows of a list: a background, a label and an icon each, on three textures, rows apart. Rows that
// do not overlap let each texture join the batch of the rows above; overlapping rows must not.
struct ListCase {
  const char* name;
  float rowPitch;  // world units between rows; the row quads are 1 high
  int drawCalls;
};

class ListBatching : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListBatching, ItemsJoinEarlierBatchesOnlyPastPixelsTheyDoNotShare) {
  Renderer r(Renderer::Backend::Null);
  Sprite tex[3] = {Sprite::FromTexture(SolidTexture(4, 4, kRed)), Sprite::FromTexture(SolidTexture(4, 4, kBlue)),
                   Sprite::FromTexture(SolidTexture(4, 4, kWhite))};
  r.BeginFrame(64, 64);
  int order = 0;
  for (int row = 0; row < 4; ++row)
    for (int t = 0; t < 3; ++t)
      r.Submit(QuadCmd{.sprite = &tex[t],
                       .rect = Rect{-4, 4 - row * GetParam().rowPitch, 8, 1},
                       .color = {1, 1, 1, 0.5f},
                       .sort = {0, order++}});  // see-through: none hides another
  r.Flush();
  EXPECT_EQ(r.Stats().drawCalls, GetParam().drawCalls);
}

TEST(RendererBatching, ItemsPassBetweenTheItemsOfABatchThatSpansThem) {
  // Labels in two corners and one over a picture in the middle share one batch whose items span the
  // target; a second picture beside the middle one touches none of them and joins the first.
  Renderer r(Renderer::Backend::Null);
  Sprite picture = Sprite::FromTexture(SolidTexture(4, 4, kRed)),
         label = Sprite::FromTexture(SolidTexture(4, 4, kBlue));
  const Color seeThrough{1, 1, 1, 0.5f};
  r.BeginFrame(64, 64);
  r.Submit(QuadCmd{.sprite = &picture, .rect = Rect{-1, -1, 2, 2}, .color = seeThrough, .sort = {0, 0}});
  r.Submit(QuadCmd{.sprite = &label, .rect = Rect{-5, 4, 1, 1}, .color = seeThrough, .sort = {0, 1}});
  r.Submit(QuadCmd{.sprite = &label, .rect = Rect{4, -5, 1, 1}, .color = seeThrough, .sort = {0, 2}});
  r.Submit(QuadCmd{.sprite = &label, .rect = Rect{-1, -1, 2, 2}, .color = seeThrough, .sort = {0, 3}});
  r.Submit(QuadCmd{.sprite = &picture, .rect = Rect{2, -1, 2, 2}, .color = seeThrough, .sort = {0, 4}});
  r.Flush();
  EXPECT_EQ(r.Stats().drawCalls, 2);
  // Over the middle label it must not join.
  r.BeginFrame(64, 64);
  r.Submit(QuadCmd{.sprite = &picture, .rect = Rect{-1, -1, 2, 2}, .color = seeThrough, .sort = {0, 0}});
  r.Submit(QuadCmd{.sprite = &label, .rect = Rect{-5, 4, 1, 1}, .color = seeThrough, .sort = {0, 1}});
  r.Submit(QuadCmd{.sprite = &label, .rect = Rect{-1, -1, 2, 2}, .color = seeThrough, .sort = {0, 3}});
  r.Submit(QuadCmd{.sprite = &picture, .rect = Rect{0.5f, -1, 2, 2}, .color = seeThrough, .sort = {0, 4}});
  r.Flush();
  EXPECT_EQ(r.Stats().drawCalls, 3);
}

INSTANTIATE_TEST_SUITE_P(Renderer, ListBatching,
                         ::testing::Values(ListCase{"rows_apart", 1.5f, 3}, ListCase{"rows_touching", 1.f, 3},
                                           ListCase{"rows_overlapping", 0.5f, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RendererCulling, ItemsThatCannotReachTheTargetOrTheirClipAreDroppedAndCounted) {
  Renderer r(Renderer::Backend::Null);
  r.BeginFrame(64, 64);
  // Camera: 10 units high over 64 px, so the target spans x and y in [-5, 5].
  // The whole target twice, see-through (an opaque one would hide the other): overdraw 2.
  r.Submit(QuadCmd{.rect = Rect{-5, -5, 10, 10}, .color = {1, 1, 1, 0.5f}});
  r.Submit(QuadCmd{.rect = Rect{-5, -5, 10, 10}, .color = {1, 1, 1, 0.5f}, .sort = {0, 1}});
  r.Submit(QuadCmd{.rect = Rect{6, 0, 1, 1}});                              // right of the target
  r.Submit(QuadCmd{.rect = Rect{0, 0, 1, 1}, .clip = Rect{-4, -4, 1, 1}});  // outside its clip
  r.Submit(QuadCmd{.rect = Rect{4.5f, 0, 2, 1}, .sort = {0, 2}});           // half on the target
  Sprite clear = Sprite::FromTexture(Texture::FromBitmap(Bitmap(2, 2, {0, 0, 0, 0}), "clear"));
  Material character("character");
  r.Submit(QuadCmd{.sprite = &clear, .rect = Rect{-5, -5, 10, 10}});                      // shows nothing
  r.Submit(QuadCmd{.sprite = &clear, .rect = Rect{0, 0, 1, 1}, .material = &character});  // its shader may draw
  r.Flush();
  EXPECT_EQ(r.Stats().items, 4);
  EXPECT_EQ(r.Stats().culled, 3);
  EXPECT_EQ(r.Stats().quads, 6);
  // The character quad grows by its shader's padding: 4 texels of 2 plus 3 % a side.
  const float padded = 1.f + 2 * (2.f + 0.03f);
  EXPECT_NEAR(r.Stats().overdraw, 2.f + (0.5f + padded * padded) * 6.4f * 6.4f / (64.f * 64.f), 1e-3f);
}

// Opaque rectangles hide what lies wholly under them and cut the bands they hide off the
// rectangles they cover in part. 64x64 target over world [-5, 5]: 6.4 px a unit.
struct CoverCase {
  const char* name;
  Color coverColor;
  bool additive, masked, translucentTexture, coverFirst, halves;
  int hidden;
  float overdraw;
};

class Occlusion : public ::testing::TestWithParam<CoverCase> {};

TEST_P(Occlusion, OpaqueRectanglesHideOnlyWhatTheyCoverForSure) {
  const CoverCase& c = GetParam();
  Renderer r(Renderer::Backend::Null);
  Bitmap see(2, 2, {255, 255, 255, 255});
  see.Set(1, 1, {255, 255, 255, 128});
  Sprite seeThrough = Sprite::FromTexture(Texture::FromBitmap(see, "see-through"));
  Material additive;
  additive.SetBlend(BlendMode::Additive);
  r.BeginFrame(64, 64);
  r.DefineMask(1, {.rect = Rect{-5, -5, 10, 10}});
  r.Submit(QuadCmd{.rect = Rect{-5, -5, 10, 10}, .color = {1, 0, 0, 0.5f}, .sort = {0, c.coverFirst ? 2 : 0}});
  QuadCmd cover{.sprite = c.translucentTexture ? &seeThrough : nullptr,
                .rect = Rect{-5, -5, 10, 10},
                .color = c.coverColor,
                .material = c.additive ? &additive : nullptr,
                .sort = {0, 1},
                .mask = c.masked ? 1 : 0};
  if (c.halves) {  // two opaque halves, one over the other: together they hide the whole target
    cover.rect = Rect{-5, -5, 10, 5};
    r.Submit(cover);
    cover.rect = Rect{-5, 0, 10, 5};
  }
  r.Submit(cover);
  r.Flush();
  EXPECT_EQ(r.Stats().hidden, c.hidden);
  EXPECT_NEAR(r.Stats().overdraw, c.overdraw, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, Occlusion,
    ::testing::Values(CoverCase{"opaque", Color::White(), false, false, false, false, false, 1, 1.f},
                      CoverCase{"two_halves", Color::White(), false, false, false, false, true, 1, 1.f},
                      CoverCase{"translucent_colour", {1, 1, 1, 0.99f}, false, false, false, false, false, 0, 2.f},
                      CoverCase{"translucent_texel", Color::White(), false, false, true, false, false, 0, 2.f},
                      CoverCase{"additive", Color::White(), true, false, false, false, false, 0, 2.f},
                      CoverCase{"masked", Color::White(), false, true, false, false, false, 0, 2.f},
                      CoverCase{"drawn_before", Color::White(), false, false, false, true, false, 0, 2.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RendererOcclusion, PartlyCoveredRectanglesLoseTheHiddenBandOnly) {
  Renderer r(Renderer::Backend::Null);
  r.BeginFrame(64, 64);
  r.Submit(QuadCmd{.rect = Rect{-5, -5, 10, 10}, .color = {1, 0, 0, 0.5f}});
  r.Submit(QuadCmd{.rect = Rect{-5, 0, 10, 5}, .sort = {0, 1}});                            // the top half, opaque
  r.Submit(QuadCmd{.rect = Rect{-5, -5, 5, 5}, .color = {0, 0, 1, 0.5f}, .sort = {0, 2}});  // not opaque
  r.Flush();
  // The full quad keeps its lower half and one row under the cover: 33 of 64 rows.
  EXPECT_EQ(r.Stats().hidden, 0);
  EXPECT_NEAR(r.Stats().overdraw, 33.f / 64.f + 0.5f + 0.25f, 1e-3f);
}

// --- GL ---

using RendererGl = GlTest;

TEST_F(RendererGl, FiveThousandAtlasSpritesTakeOneDrawCall) {
  // A 256x256 atlas of 16 coloured 64x64 frames.
  Bitmap image(256, 256);
  for (int i = 0; i < 16; ++i) {
    int x = (i % 4) * 64, y = (i / 4) * 64;
    for (int py = y; py < y + 64; ++py)
      for (int px = x; px < x + 64; ++px) image.Set(px, py, {uint8_t(i * 16), uint8_t(255 - i * 16), 128, 255});
  }
  const std::string xml = testsupport::AtlasXml("a.png", testsupport::FramesInAGrid("f", 16, 4, 64));
  auto atlas = TextureAtlas::ParseXml(xml, Texture::FromBitmap(image, "atlas"), "test", 64.f);
  ASSERT_EQ(atlas->Frames().size(), 16u);

  std::mt19937 rng(7);
  Begin();
  for (int i = 0; i < 5000; ++i) {
    const Sprite* s = &atlas->Frames()[rng() % 16];
    Vec2 pos{float(rng() % 128), float(rng() % 128)};
    renderer->Submit(QuadCmd{
        .sprite = s, .transform = Transform2D(pos, float(rng() % 360), {4, 4}), .sort = {0, int(rng() % 50) - 25}});
  }
  // One known sprite on top of everything.
  renderer->Submit(
      QuadCmd{.sprite = &atlas->Frames()[3], .transform = Transform2D({64, 64}, 0, {16, 16}), .sort = {1, 0}});
  Bitmap out = End();
  EXPECT_LE(renderer->Stats().drawCalls, 8);
  EXPECT_EQ(renderer->Stats().drawCalls, 1);
  EXPECT_EQ(renderer->Stats().quads, 5001);
  EXPECT_TRUE(Near(Px(out, 64, 64), {48, 207, 128, 255})) << Str(Px(out, 64, 64));
}

struct Layered {
  Rgba8 color;
  SortKey key;
};

TEST_F(RendererGl, SortKeyDecidesOverlapWhateverTheSubmissionOrder) {
  struct Row {
    Layered first, second;
    Rgba8 expected;
  };
  const Row rows[] = {
      {{kRed, {0, 2}}, {kBlue, {0, 1}}, kRed},  // higher order wins though submitted first
      {{kRed, {0, 1}}, {kBlue, {0, 2}}, kBlue},
      {{kRed, {1, -100}}, {kBlue, {0, 100}}, kRed},  // the layer outranks the order
      {{kRed, {3, 3}}, {kBlue, {3, 3}}, kBlue},      // ties keep submission order
  };
  for (const Row& row : rows) {
    Begin();
    for (const Layered& l : {row.first, row.second})
      renderer->Submit(QuadCmd{.rect = kFull, .color = ToColor(l.color), .sort = l.key});
    Bitmap out = End();
    EXPECT_TRUE(Near(Px(out, 64, 64), row.expected)) << Str(Px(out, 64, 64));
  }
}

TEST_F(RendererGl, BatchesMergedAcrossOthersKeepWhatIsOnTop) {
  // Red left and right strips around a blue square: the right strip joins the left one's batch
  // (they share no pixel with the blue). The red dot over the blue must still draw after it.
  Sprite red = Sprite::FromTexture(SolidTexture(4, 4, kRed)), blue = Sprite::FromTexture(SolidTexture(4, 4, kBlue));
  Begin();
  renderer->Submit(QuadCmd{.sprite = &red, .rect = Rect{0, 0, 16, 128}, .sort = {0, 0}});
  renderer->Submit(QuadCmd{.sprite = &blue, .rect = Rect{32, 32, 64, 64}, .sort = {0, 1}});
  renderer->Submit(QuadCmd{.sprite = &red, .rect = Rect{112, 0, 16, 128}, .sort = {0, 2}});
  renderer->Submit(QuadCmd{.sprite = &red, .rect = Rect{60, 60, 8, 8}, .sort = {0, 3}});
  Bitmap out = End();
  EXPECT_EQ(renderer->Stats().drawCalls, 3);
  EXPECT_EQ(Px(out, 8, 64), kRed);
  EXPECT_EQ(Px(out, 120, 64), kRed);
  EXPECT_EQ(Px(out, 40, 40), kBlue);
  EXPECT_EQ(Px(out, 64, 64), kRed);
}

TEST_F(RendererGl, FillAmountShowsThePartFromItsOrigin) {
  struct Probe {
    int x, y;
    bool filled;
  };
  struct Row {
    const char* name;
    Fill fill;
    std::vector<Probe> probes;
  };
  const Row rows[] = {
      {"horizontal half from left", {FillMethod::Horizontal, 0.5f, FillOrigin::Left}, {{60, 64, 1}, {68, 64, 0}}},
      {"horizontal half from right", {FillMethod::Horizontal, 0.5f, FillOrigin::Right}, {{60, 64, 0}, {68, 64, 1}}},
      {"vertical quarter from bottom", {FillMethod::Vertical, 0.25f, FillOrigin::Bottom}, {{64, 28, 1}, {64, 36, 0}}},
      {"vertical quarter from top", {FillMethod::Vertical, 0.25f, FillOrigin::Top}, {{64, 100, 1}, {64, 92, 0}}},
      {"radial quarter from bottom, clockwise",
       {FillMethod::Radial360, 0.25f, FillOrigin::Bottom, 1},
       {{32, 32, 1}, {96, 32, 0}, {32, 96, 0}, {96, 96, 0}}},
      {"radial quarter from bottom, counter-clockwise",
       {FillMethod::Radial360, 0.25f, FillOrigin::Bottom, 0},
       {{32, 32, 0}, {96, 32, 1}}},
      {"radial three quarters from top",
       {FillMethod::Radial360, 0.75f, FillOrigin::Top, 1},
       {{32, 96, 0}, {96, 96, 1}, {96, 32, 1}, {32, 32, 1}}},
      {"radial eighth from right",
       {FillMethod::Radial360, 0.125f, FillOrigin::Right, 1},
       {{120, 56, 1}, {120, 72, 0}, {72, 124, 0}}},
      {"empty", {FillMethod::Radial360, 0.f}, {{64, 64, 0}, {10, 10, 0}}},
      {"full", {FillMethod::Radial360, 1.f}, {{2, 2, 1}, {125, 125, 1}, {2, 125, 1}}},
  };
  for (const Row& row : rows) {
    Begin();
    renderer->Submit(QuadCmd{.rect = kFull, .fill = row.fill});
    Bitmap out = End();
    for (const Probe& p : row.probes)
      EXPECT_EQ(Px(out, p.x, p.y), p.filled ? kWhite : kBlack) << row.name << " at " << p.x << "," << p.y;
  }
}

TEST_F(RendererGl, MasksLimitItemsToTheirShape) {
  // A 4x4 picture whose top-left 2x2 texels are opaque: stretched over the target, a sprite mask.
  Bitmap quadrant(4, 4, {0, 0, 0, 0});
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) quadrant.Set(x, y, kWhite);
  Sprite shape = Sprite::FromTexture(Texture::FromBitmap(quadrant, "quadrant"));
  struct Probe {
    int x, y;
    bool white;
  };
  struct Row {
    int mask;
    std::vector<Probe> probes;
  };
  const Row rows[] = {
      {1, {{32, 64, 1}, {96, 64, 0}}},                 // rect: left half
      {2, {{16, 112, 1}, {112, 16, 0}, {16, 16, 0}}},  // sprite alpha
      {3, {{32, 32, 1}, {96, 32, 0}, {32, 96, 0}}},    // bottom half inside mask 1
      {0, {{96, 96, 1}, {10, 10, 1}}},
      {9, {{96, 96, 1}, {10, 10, 1}}},  // never defined: unmasked
  };
  for (const Row& row : rows) {
    Begin();
    renderer->DefineMask(1, {.rect = Rect{0, 0, 64, 128}});
    renderer->DefineMask(2, {.sprite = &shape, .rect = kFull});
    renderer->DefineMask(3, {.rect = Rect{0, 0, 128, 64}, .mask = 1});
    renderer->Submit(QuadCmd{.rect = kFull, .mask = row.mask});
    Bitmap out = End();
    for (const Probe& p : row.probes)
      EXPECT_EQ(Px(out, p.x, p.y), p.white ? kWhite : kBlack) << "mask " << row.mask << " at " << p.x << "," << p.y;
  }
}

// Twelve masks outnumber the bits of a usual 8-bit stencil buffer, so bits have to be reused
// within the frame without old strips leaking into new ones.
TEST_F(RendererGl, MoreMasksThanStencilBitsAreRedrawnCleanly) {
  // Twelve strips 10 px wide, each masking a full-size quad of its own colour; then strip 0 again.
  auto colorOf = [](int i) { return Rgba8{uint8_t(20 * i), uint8_t(250 - 20 * i), 128, 255}; };
  Begin();
  // Ids start at 1 because mask 0 means unmasked.
  for (int i = 0; i < 12; ++i) renderer->DefineMask(i + 1, {.rect = Rect{float(10 * i), 0, 10, 128}});
  for (int i = 0; i < 12; ++i)
    renderer->Submit(QuadCmd{.rect = kFull, .color = ToColor(colorOf(i)), .sort = {0, i}, .mask = i + 1});
  // Order 100 draws this last, after the other masks have used up the stencil, so mask 1 has to be
  // drawn a second time.
  renderer->Submit(QuadCmd{.rect = kFull, .color = ToColor(kRed), .sort = {0, 100}, .mask = 1});
  Bitmap out = End();
  // Zero tolerance: even a slight blend with another strip's colour fails.
  EXPECT_TRUE(Near(Px(out, 5, 64), kRed, 0)) << Str(Px(out, 5, 64));
  for (int i = 1; i < 12; ++i)
    EXPECT_TRUE(Near(Px(out, 10 * i + 5, 64), colorOf(i), 0)) << "strip " << i << " " << Str(Px(out, 10 * i + 5, 64));
  // The strips end at x = 120, so this column lies outside all of them.
  EXPECT_EQ(Px(out, 125, 64), kBlack);
  // Twelve strips plus the redraw of mask 1. The draw calls also come to 13, because no two
  // neighbouring quads share a mask.
  EXPECT_EQ(renderer->Stats().maskDraws, 13);
  EXPECT_EQ(renderer->Stats().drawCalls, 13);
}

// The clip spans 32 to 96 on both axes, so the probes at 33 and 94 lie just inside and those at 31
// and 97 just outside.
TEST_F(RendererGl, ClipRectangleCutsAtItsEdges) {
  Begin();
  renderer->Submit(QuadCmd{.rect = kFull, .clip = Rect{32, 32, 64, 64}});
  Bitmap out = End();
  EXPECT_EQ(Px(out, 33, 33), kWhite);
  EXPECT_EQ(Px(out, 94, 94), kWhite);
  EXPECT_EQ(Px(out, 31, 64), kBlack);
  EXPECT_EQ(Px(out, 64, 97), kBlack);
}

TEST_F(RendererGl, RectanglesCutToTheirClipDrawWhatTheScissorWouldHaveLeft) {
  // A stretched gradient picture, flipped, under a clip that does not fall on whole pixels: it is
  // cut to the clip's pixels and draws with an unclipped picture of its texture in one call.
  Bitmap gradient(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) gradient.Set(x, y, {uint8_t(x * 16), uint8_t(y * 16), uint8_t(255 - x * 8), 255});
  Sprite picture = Sprite::FromTexture(Texture::FromBitmap(gradient, "gradient"));
  const QuadCmd whole{.sprite = &picture, .rect = Rect{3, 5, 120, 110}, .flipX = true};
  Begin();
  renderer->Submit(whole);
  const Bitmap reference = End();
  Begin();
  QuadCmd clipped = whole;
  clipped.clip = Rect{20.3f, 30.7f, 50.2f, 40.4f};
  renderer->Submit(clipped);
  renderer->Submit(QuadCmd{.sprite = &picture, .rect = Rect{100, 100, 20, 20}, .sort = {0, 1}});
  const Bitmap out = End();
  EXPECT_EQ(renderer->Stats().drawCalls, 1);
  int differ = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      const bool inClip = x >= 20 && x < 71 && y >= 31 && y < 71;  // the scissor's whole pixels
      differ += Px(out, x, y) != (inClip ? Px(reference, x, y) : kBlack);
    }
  EXPECT_EQ(differ, 0);
}

// Width is centred on the path. The red line at y = 64 with width 8 covers 60..68, so 67 is lit
// and 70 is not.
TEST_F(RendererGl, PolylinesHaveWidthAndMitredCorners) {
  const Vec2 straight[] = {{16, 64}, {112, 64}};
  // With width 10 the first segment covers y 11..21 up to x = 64 and the second covers x 59..69
  // from y = 16. The point (67, 13) lies in neither, only in the mitre that reaches to (69, 11).
  const Vec2 corner[] = {{16, 16}, {64, 16}, {64, 112}};
  Begin();
  renderer->Submit(LineCmd{.points = straight, .width = 8, .color = ToColor(kRed)});
  renderer->Submit(LineCmd{.points = corner, .width = 10});
  Bitmap out = End();
  EXPECT_EQ(Px(out, 40, 64), kRed);
  EXPECT_EQ(Px(out, 40, 67), kRed);
  EXPECT_EQ(Px(out, 40, 70), kBlack);
  EXPECT_EQ(Px(out, 67, 13), kWhite);  // only the mitre covers the outer corner
  EXPECT_EQ(Px(out, 40, 12), kWhite);
  EXPECT_EQ(Px(out, 40, 24), kBlack);
  EXPECT_EQ(renderer->Stats().drawCalls, 1);  // both lines share the white texture
  // One quad per segment: one for the straight line and two for the corner, with none added for
  // the join.
  EXPECT_EQ(renderer->Stats().quads, 3);
}

TEST_F(RendererGl, CanvasSpansTheTargetWidthFromTheBottomLeft) {
  Begin();
  Vec2 canvas = renderer->CanvasSize();
  EXPECT_FLOAT_EQ(canvas.x, 1080.f);
  EXPECT_FLOAT_EQ(canvas.y, 1080.f);  // square target
  // The canvas is 1080 units across 128 pixels, so 540 x 270 units come to 64 x 32 pixels. The
  // probes straddle those two edges.
  renderer->Submit(QuadCmd{.rect = Rect{0, 0, 540, 270}, .view = View::Canvas});
  Bitmap out = End();
  EXPECT_EQ(Px(out, 2, 2), kWhite);
  EXPECT_EQ(Px(out, 62, 30), kWhite);
  EXPECT_EQ(Px(out, 66, 30), kBlack);
  EXPECT_EQ(Px(out, 30, 34), kBlack);
  // Window pixels count y downwards but the canvas counts it upwards, so pixel row 0 maps to the
  // full canvas height.
  Vec2 v = renderer->PixelToView(View::Canvas, {0, 0});  // the window's top-left pixel corner
  EXPECT_FLOAT_EQ(v.y, 1080.f);
}

}  // namespace

TEST_F(RendererGl, CutAndHiddenItemsLeaveTheSamePixels) {
  // A picture whose every texel differs, stretched over the target (so texels are interpolated),
  // alone and then under opaque covers: the pixels the covers leave free must not change.
  Bitmap ramp(37, 23);
  for (int y = 0; y < ramp.height; ++y)
    for (int x = 0; x < ramp.width; ++x) ramp.Set(x, y, {uint8_t(x * 7), uint8_t(y * 11), uint8_t((x * y) % 256), 255});
  Sprite picture = Sprite::FromTexture(Texture::FromBitmap(ramp, "ramp"));
  auto draw = [&](bool covered) {
    Begin();
    renderer->Submit(QuadCmd{.sprite = &picture, .rect = Rect{3, 5, 120, 117}, .sort = {0, 0}});
    renderer->Submit(QuadCmd{.sprite = &picture, .rect = Rect{10, 10, 50, 40}, .sort = {0, 1}, .flipX = true});
    if (covered) {
      renderer->Submit(QuadCmd{.rect = Rect{0, 70.5f, 128, 58}, .color = {0, 1, 0, 1}, .sort = {0, 2}});  // the top
      renderer->Submit(QuadCmd{.rect = Rect{90.3f, 0, 38, 72}, .color = {0, 1, 0, 1}, .sort = {0, 3}});   // the right
      renderer->Submit(QuadCmd{.rect = Rect{5, 8, 60, 50}, .color = {0, 1, 0, 1}, .sort = {0, 4}});  // the small one
    }
    return End();
  };
  Bitmap alone = draw(false), covered = draw(true);
  EXPECT_EQ(renderer->Stats().hidden, 1);
  int compared = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      if (Px(covered, x, y) == Rgba8{0, 255, 0, 255}) continue;
      ++compared;
      ASSERT_TRUE(Near(Px(alone, x, y), Px(covered, x, y), 1))
          << x << "," << y << ": " << Str(Px(alone, x, y)) << " " << Str(Px(covered, x, y));
    }
  EXPECT_GT(compared, 2000);
}

TEST_F(RendererGl, OpaqueBatchesDrawWithoutBlendingAndMixedOnesBlend) {
  // Solid quads share one texture, so an opaque and a see-through one join one batch: that batch
  // must still blend, while a batch of opaque items alone may overwrite.
  Sprite red = Sprite::FromTexture(SolidTexture(4, 4, kRed));
  for (bool mixed : {false, true}) {
    Begin();
    renderer->Submit(QuadCmd{.sprite = &red, .rect = kFull, .sort = {0, 0}});
    renderer->Submit(QuadCmd{.rect = Rect{0, 0, 64, 128}, .sort = {0, 1}});
    if (mixed) renderer->Submit(QuadCmd{.rect = Rect{64, 0, 64, 128}, .color = {1, 1, 1, 0.5f}, .sort = {0, 2}});
    Bitmap out = End();
    EXPECT_EQ(renderer->Stats().drawCalls, 2);
    EXPECT_EQ(Px(out, 32, 64), kWhite);
    EXPECT_TRUE(Near(Px(out, 96, 64), mixed ? Rgba8{255, 128, 128, 255} : kRed, 2)) << Str(Px(out, 96, 64));
  }
}

TEST_F(RendererGl, SolidQuadsDrawFromTheWhiteTexelOfTheTextureAroundThem) {
  // A sheet with a white corner and a grey picture, solid quads over it and over text: the quads draw
  // in the picture's and the glyphs' draw calls and show their own colour, blended as before.
  Bitmap image(16, 16, {128, 128, 128, 255});
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) image.Set(x, y, {255, 255, 255, 255});
  image.Set(3, 3, {255, 0, 0, 255});  // a red texel beside the corner: a quad sampling near it would show
  auto sheet = Texture::FromBitmap(image, "sheet");
  Sprite grey;
  grey.texture = sheet;
  grey.pixelRect = {8, 0, 8, 16};
  auto font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  ASSERT_NE(font, nullptr);
  Begin();
  renderer->Submit(QuadCmd{.sprite = &grey, .rect = Rect{0, 64, 64, 64}, .sort = {0, 0}});
  renderer->Submit(QuadCmd{.rect = Rect{0, 96, 32, 32}, .color = {0, 0, 1, 1}, .sort = {0, 1}});
  renderer->Submit(QuadCmd{.rect = Rect{32, 96, 32, 32}, .color = {1, 0, 0, 0.5f}, .sort = {0, 2}});
  renderer->Submit(
      TextCmd{.font = font.get(), .text = "Ab", .style = {.size = 300}, .box = {0, 0, 1080, 300}, .sort = {0, 3}});
  renderer->Submit(QuadCmd{.rect = Rect{100, 0, 28, 20}, .color = {0, 1, 0, 1}, .sort = {0, 4}});
  Bitmap out = End();
  EXPECT_EQ(renderer->Stats().drawCalls, 2);
  EXPECT_EQ(Px(out, 16, 112), kBlue);
  EXPECT_TRUE(Near(Px(out, 48, 112), {192, 64, 64, 255}, 1)) << Str(Px(out, 48, 112));
  EXPECT_EQ(Px(out, 32, 80), (Rgba8{128, 128, 128, 255}));
  EXPECT_EQ(Px(out, 114, 10), (Rgba8{0, 255, 0, 255}));
}

TEST_F(RendererGl, ClearColumnsOfAPictureAreSkippedWithTheSamePixels) {
  // A 64-texel-wide picture whose middle half is fully transparent, against the same picture with
  // that half's bottom row at alpha 1/255 (so no column is clear and the quad is drawn whole):
  // stretched (and flipped) over a red ground, they must give the same pixels, give or take that
  // texel, while the first fills less.
  Bitmap ramp(64, 20, {0, 0, 0, 0});
  for (int y = 0; y < ramp.height; ++y)
    for (int x = 0; x < ramp.width; ++x)
      if (x < 16 || x >= 48) ramp.Set(x, y, {uint8_t(x * 4), uint8_t(y * 12), 200, uint8_t(100 + x)});
  Bitmap almost = ramp;
  for (int x = 16; x < 48; ++x) almost.Set(x, ramp.height - 1, {0, 0, 0, 1});
  Sprite clearMiddle = Sprite::FromTexture(Texture::FromBitmap(ramp, "clear-middle"));
  Sprite whole = Sprite::FromTexture(Texture::FromBitmap(almost, "whole"));
  Sprite red = Sprite::FromTexture(SolidTexture(4, 4, kRed));
  for (bool flip : {false, true}) {
    float overdraw[2];
    Bitmap out[2];
    for (int i = 0; i < 2; ++i) {
      Begin();
      renderer->Submit(QuadCmd{.sprite = &red, .rect = kFull, .sort = {0, 0}});
      renderer->Submit(QuadCmd{
          .sprite = i == 0 ? &clearMiddle : &whole, .rect = Rect{3.5f, 10, 117, 90}, .sort = {0, 1}, .flipX = flip});
      out[i] = End();
      overdraw[i] = renderer->Stats().overdraw;
    }
    EXPECT_LT(overdraw[0], overdraw[1] - 0.2f) << "flip " << flip;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        ASSERT_TRUE(Near(Px(out[0], x, y), Px(out[1], x, y), 1))
            << "flip " << flip << " at " << x << "," << y << ": " << Str(Px(out[0], x, y)) << " "
            << Str(Px(out[1], x, y));
  }
}

}  // namespace rtest

namespace rtest {
namespace {

// Textures queued for upload ahead of their first draw: handed out oldest first, skipping those let
// go and those already on the GPU; one uploaded ahead draws as if uploaded at its draw.
TEST_F(RendererGl, QueuedUploadsComeOutOnceEachAndDrawAfterTheirUpload) {
  while (NextQueuedUpload()) {}
  auto red = SolidTexture(4, 4, {255, 0, 0, 255});
  auto gone = SolidTexture(4, 4, {0, 255, 0, 255});
  auto blue = SolidTexture(4, 4, {0, 0, 255, 255});
  QueueUpload(red);
  QueueUpload(gone);
  QueueUpload(blue);
  QueueUpload(nullptr);
  gone.reset();
  EXPECT_EQ(NextQueuedUpload(), red);
  ASSERT_TRUE(renderer->UploadTexture(*red));
  QueueUpload(red);  // already on the GPU: not handed out again
  EXPECT_EQ(NextQueuedUpload(), blue);
  EXPECT_EQ(NextQueuedUpload(), nullptr);

  const Sprite sprite = Sprite::FromTexture(red);
  Begin();
  renderer->Submit(QuadCmd{.sprite = &sprite, .rect = Rect{0, 0, 128, 128}});
  Bitmap out = End();
  EXPECT_TRUE(Near(Px(out, 64, 64), {255, 0, 0, 255})) << Str(Px(out, 64, 64));
}

// Queued textures go up in whole row bands within the bytes asked, one texture after another; a texture
// drawn while only some of its rows are up is finished by that draw, every row in its place.
TEST_F(RendererGl, QueuedUploadsGoInRowBandsAndAPartlySentTextureDrawsWhole) {
  while (NextQueuedUpload()) {}
  constexpr int kRows = 8;
  auto rowColour = [](int r) { return Rgba8{uint8_t(30 * r), uint8_t(255 - 30 * r), uint8_t(r % 2 ? 255 : 0), 255}; };
  std::vector<uint8_t> rgba;
  for (int r = 0; r < kRows; ++r)
    for (int x = 0; x < 8; ++x) {
      const Rgba8 c = rowColour(r);
      rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    }
  auto rows = Texture::FromRgba(8, kRows, rgba, "rows");
  auto white = SolidTexture(4, 4, kWhite);
  QueueUpload(rows);
  QueueUpload(white);
  constexpr size_t kRowBytes = 8 * 4;
  EXPECT_EQ(renderer->UploadQueued(kRowBytes + 5), kRowBytes);  // whole rows only, at least one
  EXPECT_EQ(renderer->UploadQueued(2 * kRowBytes), 2 * kRowBytes);

  const Sprite sprite = Sprite::FromTexture(rows);
  Begin();
  renderer->Submit(QuadCmd{.sprite = &sprite, .rect = kFull});
  Bitmap out = End();
  for (int r = 0; r < kRows; ++r) {  // half a pixel off each row's middle: 1/32 of the next row filters in
    const Rgba8 got = Px(out, 64, 128 - 9 - 16 * r);
    EXPECT_TRUE(Near(got, rowColour(r), 10)) << "row " << r << ": " << Str(got);
  }
  // The drawn texture is done; the next one goes whole when the budget holds it, then nothing is left.
  EXPECT_EQ(renderer->UploadQueued(1 << 20), 4u * 4u * 4u);
  EXPECT_EQ(renderer->UploadQueued(1 << 20), 0u);
  QueueUpload(rows);
  EXPECT_EQ(renderer->UploadQueued(1 << 20), 0u);

  // After the first texture of a call, one not begun yet waits unless all of it fits in what is left.
  auto a = SolidTexture(8, 8, kRed), b = SolidTexture(8, 8, kBlue);
  QueueUpload(a);
  QueueUpload(b);
  EXPECT_EQ(renderer->UploadQueued(8 * kRowBytes + 100), 8 * kRowBytes);
  EXPECT_EQ(renderer->UploadQueued(100), 3 * kRowBytes);
}

// Warming the screens' draw states between frames writes nothing, ends, and the next frame draws as
// it would have.
TEST_F(RendererGl, WarmingDrawStatesWritesNothingAndTheNextFrameDrawsAlike) {
  const Sprite red = Sprite::FromTexture(SolidTexture(4, 4, kRed)),
               blue = Sprite::FromTexture(SolidTexture(3, 3, kBlue));
  auto frame = [&] {
    Begin(ToColor(kWhite));
    renderer->Submit(QuadCmd{.sprite = &red, .rect = Rect{0, 0, 64, 128}});
    renderer->Submit(QuadCmd{.sprite = &blue, .rect = Rect{32, 32, 64, 64}, .color = {1, 1, 1, 0.5f}});
    return End();
  };
  const Bitmap before = frame();
  int warmed = 1;
  while (renderer->WarmNextDrawState()) ASSERT_LT(++warmed, 100);
  EXPECT_FALSE(renderer->WarmNextDrawState());
  Bitmap still;
  ASSERT_TRUE(target->Read(still));
  EXPECT_TRUE(still.pixels == before.pixels) << "the warm-up wrote into the target";
  EXPECT_TRUE(frame().pixels == before.pixels) << "the frame after the warm-up differs";
}

}  // namespace
}  // namespace rtest

namespace rtest {
namespace {

// --- partial redraw ---

// 64x64 on the Null backend, world [-5, 5]: 6.4 px a unit. A see-through ground over the target
// and a small quad at (x, 0); the plan, the counters and the modes are the same as on GL.
TEST(RendererPartialRedraw, FramesThatChangeLittleRedrawOnlyTheBoxAroundTheChange) {
  Renderer r(Renderer::Backend::Null);
  r.SetPartialRedraw(true);
  auto frame = [&](float x, Color ground = {1, 1, 1, 0.5f}, int width = 64, float far = -5) {
    r.BeginFrame(width, 64);
    r.Submit(QuadCmd{.rect = Rect{-5, -5, 10, 10}, .color = ground});
    r.Submit(QuadCmd{.rect = Rect{x, 0, 1, 1}, .color = {1, 0, 0, 0.5f}, .sort = {0, 1}});
    r.Submit(QuadCmd{.rect = Rect{far, -5, 1, 1}, .color = {0, 0, 1, 0.5f}, .sort = {0, 2}});
    r.Flush();
    return r.Stats();
  };
  const float quad = 6.4f * 6.4f / 4096;
  const RenderStats first = frame(0);  // nothing to compare with: drawn whole, straight
  EXPECT_EQ(first.redrawn, 1.f);
  EXPECT_NEAR(first.overdraw, 1 + 2 * quad, 1e-3f);
  const RenderStats again = frame(0);  // the same: drawn whole, and the view kept (copied out)
  EXPECT_EQ(again.drawCalls, first.drawCalls);
  EXPECT_NEAR(again.overdraw, first.overdraw + 1, 1e-3f);
  const RenderStats same = frame(0);  // nothing changed: only the kept view put back
  EXPECT_EQ(same.redrawn, 0.f);
  EXPECT_EQ(same.items, 0);
  EXPECT_EQ(same.kept, 3);
  EXPECT_EQ(same.drawCalls, 0);
  EXPECT_NEAR(same.overdraw, 1, 1e-3f);
  // Moved one unit: the box around where it was and where it is, a pixel more a side,
  // x 31..46 and y 31..40, where the ground is redrawn under it, and that box kept.
  const RenderStats moved = frame(1);
  const float box = 15.f * 9.f / 4096;
  EXPECT_NEAR(moved.redrawn, box, 1e-4f);
  EXPECT_EQ(moved.items, 2);
  EXPECT_NEAR(moved.overdraw, 1 + box + box + quad, 1e-3f);
  // Two places apart change: each is redrawn in a box of its own (x 31..46 and, at the bottom
  // left, 0..14 by 0..8), not in one around both.
  const RenderStats apart = frame(0, {1, 1, 1, 0.5f}, 64, -4);
  const float bottom = 14.f * 8.f / 4096;
  EXPECT_NEAR(apart.redrawn, box + bottom, 1e-4f);
  EXPECT_EQ(apart.items, 3);
  // The ground changed: the whole view differs, so the frame is drawn whole, straight.
  const RenderStats whole = frame(1, {0, 1, 1, 0.5f});
  EXPECT_EQ(whole.redrawn, 1.f);
  EXPECT_EQ(whole.drawCalls, first.drawCalls);
  EXPECT_NEAR(whole.overdraw, first.overdraw, 1e-3f);
  frame(1, {0, 1, 1, 0.5f});
  EXPECT_EQ(frame(1, {0, 1, 1, 0.5f}).redrawn, 0.f);
  EXPECT_EQ(r.Stats().kept, 3);
  // Another size of view: nothing to compare with again.
  EXPECT_EQ(frame(1, {0, 1, 1, 0.5f}, 32).redrawn, 1.f);
  EXPECT_EQ(r.Stats().kept, 0);
}

// What a partial redraw shows must be what a full redraw shows, to the last bit, whatever
// changed between the frames.
struct PartialScene {
  Rect moving{20, 20, 30, 30};
  Color tint{0, 0, 1, 0.5f};
  int redOrder = 2, greenOrder = 3;
  bool extra = true, last = true;
  Rect maskShape{60, 60, 40, 40};
  Rect clip{0, 80, 64, 48};
  Color materialColor{1, 1, 1, 1};
};

struct PartialCase {
  const char* name;
  std::function<void(PartialScene&, Texture& coverage)> change;
};

void PrintTo(const PartialCase& c, std::ostream* os) { *os << c.name; }

class PartialRedrawGl : public GlTest, public ::testing::WithParamInterface<PartialCase> {};

TEST_P(PartialRedrawGl, ShowsWhatAFullRedrawShows) {
  Bitmap ramp(37, 23);
  for (int y = 0; y < ramp.height; ++y)
    for (int x = 0; x < ramp.width; ++x) ramp.Set(x, y, {uint8_t(x * 7), uint8_t(y * 11), uint8_t((x * y) % 256), 255});
  Sprite picture = Sprite::FromTexture(Texture::FromBitmap(ramp, "ramp"));
  auto coverage = Texture::CreateAlpha8(16, 16, "coverage");
  std::vector<uint8_t> half(16 * 16, 0);
  for (int i = 0; i < 16 * 8; ++i) half[size_t(i)] = uint8_t(i * 2);
  coverage->WriteAlpha(0, 0, 16, 16, half.data(), 16);
  Sprite covered = Sprite::FromTexture(coverage);
  Material character("character");
  auto draw = [&](const PartialScene& s) {
    character.SetColor("_Color", s.materialColor);
    Begin({0.1f, 0.2f, 0.3f, 1});
    renderer->DefineMask(1, {.rect = s.maskShape});
    renderer->Submit(QuadCmd{.sprite = &picture, .rect = Rect{3, 5, 120, 117}});
    renderer->Submit(QuadCmd{.rect = s.moving, .color = s.tint, .sort = {0, 1}});
    renderer->Submit(QuadCmd{.rect = Rect{30, 30, 40, 40}, .color = {1, 0, 0, 0.6f}, .sort = {0, s.redOrder}});
    renderer->Submit(QuadCmd{.rect = Rect{45, 45, 40, 40}, .color = {0, 1, 0, 0.6f}, .sort = {0, s.greenOrder}});
    renderer->Submit(QuadCmd{.rect = Rect{50, 50, 70, 70}, .color = {1, 1, 0, 0.5f}, .sort = {0, 4}, .mask = 1});
    renderer->Submit(QuadCmd{.rect = Rect{10, 70, 60, 50}, .color = {1, 0, 1, 0.5f}, .sort = {0, 5}, .clip = s.clip});
    renderer->Submit(QuadCmd{.sprite = &covered, .rect = Rect{70, 10, 40, 40}, .sort = {0, 6}});
    renderer->Submit(QuadCmd{.sprite = &picture, .rect = Rect{80, 60, 30, 20}, .material = &character, .sort = {0, 7}});
    if (s.extra) renderer->Submit(QuadCmd{.rect = Rect{5, 5, 20, 10}, .color = {1, 1, 1, 0.4f}, .sort = {0, 8}});
    if (s.last) renderer->Submit(QuadCmd{.rect = Rect{118, 118, 8, 8}, .color = {1, 1, 1, 0.7f}, .sort = {0, 9}});
    return End();
  };
  PartialScene scene;
  renderer->SetPartialRedraw(true);
  draw(scene);  // the pictures are uploaded: the next frame differs
  draw(scene);
  draw(scene);  // now kept
  GetParam().change(scene, *coverage);
  const Bitmap partial = draw(scene);
  const RenderStats stats = renderer->Stats();
  renderer->SetPartialRedraw(false);
  const Bitmap full = draw(scene);
  EXPECT_LT(stats.redrawn, 0.6f);
  EXPECT_GE(stats.kept, 1);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      ASSERT_EQ(Px(partial, x, y), Px(full, x, y))
          << x << "," << y << ": " << Str(Px(partial, x, y)) << " " << Str(Px(full, x, y));
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, PartialRedrawGl,
    ::testing::Values(PartialCase{"moved",
                                  [](PartialScene& s, Texture&) {
                                    s.moving = {24, 22, 30, 30};
                                  }},
                      PartialCase{"recoloured", [](PartialScene& s, Texture&) { s.tint.a = 0.7f; }},
                      PartialCase{"added_and_gone",
                                  [](PartialScene& s, Texture&) {
                                    s.extra = false;
                                    s.moving = {60, 5, 10, 10};
                                  }},
                      PartialCase{"reordered", [](PartialScene& s, Texture&) { std::swap(s.redOrder, s.greenOrder); }},
                      PartialCase{"mask_shape",
                                  [](PartialScene& s, Texture&) {
                                    s.maskShape = {64, 58, 40, 40};
                                  }},
                      PartialCase{"clip",
                                  [](PartialScene& s, Texture&) {
                                    s.clip = {0, 90, 50, 38};
                                  }},
                      PartialCase{"texture_written",
                                  [](PartialScene&, Texture& t) {
                                    const std::vector<uint8_t> full(8 * 8, 255);
                                    t.WriteAlpha(4, 4, 8, 8, full.data(), 8);
                                  }},
                      PartialCase{"material_value",
                                  [](PartialScene& s, Texture&) {
                                    s.materialColor = {1, 0.5f, 0.5f, 1};
                                  }},
                      // Boxes apart, each a pass over the ground, two over the masked item.
                      PartialCase{"three_places",
                                  [](PartialScene& s, Texture&) {
                                    s.tint.a = 0.7f;
                                    s.clip = {0, 90, 50, 38};
                                    s.last = false;
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// Two changes far apart make two passes. Each pass starts again with the ground, in the state of
// the batch the pass before ended with; it must draw inside its own box, not join that batch.
TEST_F(RendererGl, EachPartialRedrawBoxDrawsItsOwnItems) {
  auto draw = [&](float shift) {
    Begin({0.1f, 0.2f, 0.3f, 1});
    renderer->Submit(QuadCmd{.rect = Rect{0, 0, 128, 128}, .color = {1, 1, 1, 0.5f}});
    renderer->Submit(QuadCmd{.rect = Rect{4 + shift, 4, 10, 10}, .color = {1, 0, 0, 0.8f}, .sort = {0, 1}});
    renderer->Submit(QuadCmd{.rect = Rect{110 - shift, 110, 10, 10}, .color = {0, 0, 1, 0.8f}, .sort = {0, 2}});
    return End();
  };
  renderer->SetPartialRedraw(true);
  for (int i = 0; i < 3; ++i) draw(0);
  const Bitmap partial = draw(3);
  ASSERT_LT(renderer->Stats().redrawn, 0.2f);
  renderer->SetPartialRedraw(false);
  const Bitmap full = draw(3);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      ASSERT_EQ(Px(partial, x, y), Px(full, x, y))
          << x << "," << y << ": " << Str(Px(partial, x, y)) << " " << Str(Px(full, x, y));
}

}  // namespace
}  // namespace rtest

namespace rtest {
namespace {

// A texture still uploaded when the process ends inside a frame (its renderer never shut down),
// held by a static made before the GPU book-keeping: at exit it is destroyed after that book-keeping
// and queues its GL name there (under the address sanitizer, a write into freed memory fails the
// child).
TEST(TextureDeathTest, UploadedTextureDestroyedAtExitAfterTheBookKeeping) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: the book-keeping made after `held`
  EXPECT_EXIT(
      {
        static std::shared_ptr<engine::render::Texture> held;
        held = engine::render::Texture::FromRgba(1, 1, std::vector<uint8_t>{1, 2, 3, 4}, "held");
        auto& reg = engine::render::detail::Registry();
        reg.pendingDeletes.assign(8, 0u);  // a renderer's earlier deletes: the list has storage
        reg.pendingDeletes.clear();
        engine::render::detail::TextureAccess::GlName(*held) = 7;
        engine::render::detail::TextureAccess::GlEpoch(*held) = reg.liveEpoch;
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace rtest
