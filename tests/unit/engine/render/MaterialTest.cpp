// Material parameters change what the character shader draws; custom shaders register from GLSL.
#include "GlTestContext.h"

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace rtest {
namespace {

constexpr Rgba8 kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255};

using MaterialGl = GlTest;

// A 32x32 sprite at one pixel per unit, centred in the target: it covers pixels 48..79.
Bitmap DrawSquare(Renderer& r, Rgba8 color, const Material& m) {
  Sprite s = Sprite::FromTexture(SolidTexture(32, 32, color), 1.f);
  r.Submit(QuadCmd{.sprite = &s, .transform = Transform2D({64, 64}), .material = &m});
  // The command carries the address of the local sprite, so the draw is flushed while that sprite
  // still exists.
  r.Flush();
  Bitmap out;
  EXPECT_TRUE(r.Capture(out));
  return out;
}

TEST_F(MaterialGl, CharacterParametersChangeThePixels) {
  struct Row {
    const char* name;
    Rgba8 sprite;
    void (*set)(Material&);
    Rgba8 centre;
  };
  // Expected centres over the opaque black clear: full desaturation turns red into its luma, 0.299
  // * 255 = 76, and half saturation lies midway, (255 + 76) / 2 = 166 for red and 76 / 2 = 38 for
  // the others. Half-transparent green gives 128, while the target's alpha stays 255.
  const Row rows[] = {
      {"defaults leave the sprite alone", kRed, [](Material&) {}, kRed},
      {"saturation 0 is grey", kRed, [](Material& m) { m.SetFloat("_HsvSaturation", 0); }, {76, 76, 76, 255}},
      {"saturation 0.5 is halfway", kRed, [](Material& m) { m.SetFloat("_HsvSaturation", 0.5f); }, {166, 38, 38, 255}},
      {"_Color tints",
       kWhite,
       [](Material& m) {
         m.SetColor("_Color", {0, 1, 0, 1});
       },
       {0, 255, 0, 255}},
      {"_Color alpha fades",
       kWhite,
       [](Material& m) {
         m.SetColor("_Color", {0, 1, 0, 0.5f});
       },
       {0, 128, 0, 255}},
  };
  for (const Row& row : rows) {
    // A new material for each row keeps one row's parameters out of the next.
    Material m("character");
    row.set(m);
    Begin();
    Bitmap out = DrawSquare(*renderer, row.sprite, m);
    EXPECT_TRUE(Near(Px(out, 64, 64), row.centre)) << row.name << ": " << Str(Px(out, 64, 64));
  }
}

TEST_F(MaterialGl, OutlineAndChannelSplitDrawOutsideTheSprite) {
  Material plain("character"), outlined("character"), split("character");
  outlined.SetFloat("_OutlineAlpha", 1);
  outlined.SetColor("_OutlineColor", {1, 0, 0, 1});
  split.SetFloat("_ChromAberrAmount", 0.1f);  // 3.2 texels each way
  struct Row {
    const Material* m;
    Rgba8 right, left, far;
  };
  const Row rows[] = {
      {&plain, kBlack, kBlack, kBlack},
      {&outlined, kRed, kRed, kBlack},
      {&split, kRed, {0, 0, 255, 255}, kBlack},  // red shifted right, blue shifted left
  };
  for (const Row& row : rows) {
    Begin();
    Bitmap out = DrawSquare(*renderer, kWhite, *row.m);
    // The split leaves the centre white because samples moved by 3.2 texels still fall well inside
    // the square.
    EXPECT_EQ(Px(out, 64, 64), kWhite);
    // The square ends at x 79, so 81 lies just outside it. With the split, red is sampled about 3
    // pixels further left, near 78 and still inside, while green and blue find nothing there. Blue
    // does the same at 46, on the other side.
    EXPECT_TRUE(Near(Px(out, 81, 64), row.right)) << Str(Px(out, 81, 64));
    EXPECT_TRUE(Near(Px(out, 46, 64), row.left)) << Str(Px(out, 46, 64));
    // Eight pixels past the edge, neither the outline nor the split may reach.
    EXPECT_EQ(Px(out, 87, 64), row.far);
  }
}

TEST_F(MaterialGl, CopiesAreIndependentInstances) {
  Material shared("character");
  Material mine = shared;
  // The colour is set after the copy, so parameters shared between the two would turn the left
  // square red as well.
  mine.SetColor("_Color", {1, 0, 0, 1});
  Sprite s = Sprite::FromTexture(SolidTexture(32, 32, kWhite), 1.f);
  Begin();
  // Both squares are submitted before the one flush and don't overlap: they cover x 8..39 and
  // 88..119.
  renderer->Submit(QuadCmd{.sprite = &s, .transform = Transform2D({24, 64}), .material = &shared});
  renderer->Submit(QuadCmd{.sprite = &s, .transform = Transform2D({104, 64}), .material = &mine});
  Bitmap out = End();
  EXPECT_EQ(Px(out, 24, 64), kWhite);
  EXPECT_EQ(Px(out, 104, 64), kRed);
  // The sprite is the same for both quads, but their materials differ, so they can't be merged
  // into one draw call.
  EXPECT_EQ(renderer->Stats().drawCalls, 2);
}

TEST_F(MaterialGl, RegisteredShadersDrawAndBrokenOnesFallBack) {
  Shader invert;
  invert.name = "test-invert";
  invert.fragmentBody = R"(
in highp vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float _Amount;
out vec4 fragColor;
void main() {
  vec4 c = texture(u_texture, v_uv);
  fragColor = vec4(mix(c.rgb, vec3(c.a) - c.rgb, _Amount), c.a) * v_color;
}
)";
  // The inverted material below never sets _Amount, so its full inversion also proves that this
  // default is applied.
  invert.floatDefaults = {{"_Amount", 1.f}};
  auto shader = RegisterShader(invert);
  EXPECT_TRUE(renderer->PrepareShader(shader));

  Shader broken;
  broken.name = "test-broken";
  broken.fragmentBody = "out vec4 fragColor; void main() { fragColor = undefinedThing; }";
  auto brokenShader = RegisterShader(broken);
  {
    // The collector lives only in this block, so it counts just the lines logged while the broken
    // shader is prepared.
    LogLines lines;
    EXPECT_FALSE(renderer->PrepareShader(brokenShader));
    ASSERT_EQ(lines.Lines().size(), 1u);
    EXPECT_NE(lines.Lines()[0].find("test-broken"), std::string::npos) << lines.Lines()[0];
  }

  Material inverted("test-invert"), half("test-invert"), fallback("test-broken");
  half.SetFloat("_Amount", 0.5f);
  struct Row {
    const Material* m;
    Rgba8 centre;
  };
  // Red (1, 0, 0) inverts to (0, 1, 1). At an amount of 0.5 every channel meets at 0.5, or 128.
  // The broken shader's material still draws the sprite in its own red.
  for (const Row& row : {Row{&inverted, {0, 255, 255, 255}}, Row{&half, {128, 128, 128, 255}}, Row{&fallback, kRed}}) {
    Begin();
    Bitmap out = DrawSquare(*renderer, kRed, *row.m);
    EXPECT_TRUE(Near(Px(out, 64, 64), row.centre)) << Str(Px(out, 64, 64));
  }
}

// No GL context is needed here: the unknown name is resolved to the "sprite" shader without a
// renderer.
TEST(Material, UnknownShaderNameFallsBackWithOneLogLine) {
  LogLines lines;
  Material m("no-such-shader");
  EXPECT_EQ(m.GetShader().name, "sprite");
  EXPECT_EQ(lines.Lines().size(), 1u);
}

}  // namespace
}  // namespace rtest
