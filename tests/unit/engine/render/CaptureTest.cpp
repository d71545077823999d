// Textures from bad bytes, premultiplied blending, capture to PNG, and textures across renderers.
#include "GlTestContext.h"

#include "engine/render/Font.h"
#include "engine/render/Sprite.h"

#include <unistd.h>

#include <filesystem>

namespace rtest {
namespace {

namespace fs = std::filesystem;

TEST(Texture, BadImagesAnswerNullWithOneLogLine) {
  Bitmap good(4, 4, {1, 2, 3, 255});
  std::string png = good.EncodePng();
  ASSERT_GT(png.size(), 16u);
  // Valid headers claiming 20000 x 10 pixels (wider than any texture we can upload) and 16384 x 16384
  // (a texture, but 1 GiB decoded: more pixels than a picture may have).
  auto claiming = [&png](const char(&w)[4], const char(&h)[4]) {
    std::string header = png.substr(0, 33);
    header.replace(16, 4, w, 4);
    header.replace(20, 4, h, 4);
    return header;
  };
  const std::string wide = claiming({0, 0, 0x4e, 0x20}, {0, 0, 0, 10});
  const std::string vast = claiming({0, 0, 0x40, 0}, {0, 0, 0x40, 0});
  const std::string cases[] = {"",  "not an image", png.substr(0, png.size() / 2), "\x89PNG\r\n\x1a\n\0\0\0\0", wide,
                               vast};
  for (const std::string& bytes : cases) {
    LogLines lines;
    EXPECT_EQ(Texture::FromEncoded({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, "bad.png"), nullptr);
    EXPECT_EQ(lines.Lines().size(), 1u);
  }
  LogLines lines;
  EXPECT_EQ(Texture::Load("/nonexistent/picture.png"), nullptr);
  EXPECT_EQ(lines.Lines().size(), 1u);
  // The limit is the application's: 16 pixels refuses the 4 x 4 picture's neighbour of 5 x 4.
  Bitmap::SetMaxPixels(16);
  EXPECT_TRUE(Bitmap::Decode({reinterpret_cast<const uint8_t*>(png.data()), png.size()}, "ok.png"));
  const std::string five = Bitmap(5, 4, {1, 2, 3, 255}).EncodePng();
  EXPECT_FALSE(Bitmap::Decode({reinterpret_cast<const uint8_t*>(five.data()), five.size()}, "5x4.png"));
  Bitmap::SetMaxPixels(Bitmap::kDefaultMaxPixels);
}

using CaptureGl = GlTest;

TEST_F(CaptureGl, WrittenPngReadsBackEqual) {
  Begin({0.1f, 0.2f, 0.3f, 1});
  renderer->Submit(QuadCmd{.rect = Rect{10, 20, 30, 40}, .color = {1, 0.5f, 0, 1}});
  renderer->Submit(LineCmd{.points = std::vector<Vec2>{{0, 0}, {128, 128}}, .width = 3, .color = {0, 1, 1, 0.5f}});
  renderer->Flush();
  Bitmap captured, direct;
  ASSERT_TRUE(renderer->Capture(captured));
  ASSERT_TRUE(target->Read(direct));
  EXPECT_EQ(captured.pixels, direct.pixels);
  // The quad covers x 10..40 and y 20..60 from the bottom, and 0.5 * 255 rounds to 128. With the
  // rows upside down this probe would read height 97, which is background.
  EXPECT_EQ(Px(captured, 20, 30), (Rgba8{255, 128, 0, 255}));  // bottom-left origin survived the row flip

  // The process id keeps test processes running in parallel off each other's file.
  fs::path file = fs::temp_directory_path() / ("render_capture_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(captured.WritePng(file));
  std::optional<Bitmap> back = Bitmap::Load(file);
  // Removed before the assertions, so a failed load leaves no file behind.
  fs::remove(file);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width, kSize);
  EXPECT_EQ(back->height, kSize);
  EXPECT_EQ(back->pixels, captured.pixels);
}

TEST_F(CaptureGl, TranslucentPixelsBlendAndKeepTheTargetOpaque) {
  // Straight-alpha half-transparent red: premultiplied at load, blended "over".
  Sprite s = Sprite::FromTexture(SolidTexture(8, 8, {255, 0, 0, 128}), 1.f);
  // Premultiplied red is 255 * 128 / 255 = 128. Over opaque black the alpha becomes 128 + 255 *
  // 127 / 255 = 255.
  Begin(Color::Black());
  renderer->Submit(QuadCmd{.sprite = &s, .transform = Transform2D({64, 64})});
  Bitmap opaque = End();
  EXPECT_TRUE(Near(Px(opaque, 64, 64), {128, 0, 0, 255}, 1)) << Str(Px(opaque, 64, 64));

  // Over a clear target nothing lies beneath, so the alpha stays at 128.
  Begin(Color::Clear());
  renderer->Submit(QuadCmd{.sprite = &s, .transform = Transform2D({64, 64})});
  Bitmap clear = End();
  EXPECT_TRUE(Near(Px(clear, 64, 64), {128, 0, 0, 128}, 1)) << Str(Px(clear, 64, 64));
  clear.Unpremultiply();
  // Dividing by alpha brings 128 back to 255 but doubles a rounding error: 127 would give 253.
  // Hence the tolerance of 2 instead of 1.
  EXPECT_TRUE(Near(Px(clear, 64, 64), {255, 0, 0, 128}, 2)) << Str(Px(clear, 64, 64));
}

TEST_F(CaptureGl, DynamicTexturesSurviveANewRenderer) {
  auto font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  ASSERT_NE(font, nullptr);
  auto drawBlock = [&] {
    Begin();
    renderer->Submit(TextCmd{.font = font.get(),
                             .text = "\u2588",
                             .style = {.size = 400, .halign = HAlign::Center, .valign = VAlign::Middle},
                             .box = {0, 0, 1080, 1080}});
    return End();
  };
  EXPECT_EQ(Px(drawBlock(), 64, 64), (Rgba8{255, 255, 255, 255}));
  // The glyph page was uploaded by the first renderer; the next one must upload it again.
  renderer.reset();
  renderer = std::make_unique<Renderer>(Renderer::Backend::Gl);
  EXPECT_EQ(Px(drawBlock(), 64, 64), (Rgba8{255, 255, 255, 255}));
}

TEST(Capture, NullBackendHasNothingToRead) {
  Renderer r(Renderer::Backend::Null);
  r.BeginFrame(16, 16);
  r.Submit(QuadCmd{.rect = Rect{0, 0, 1, 1}});
  r.Flush();
  // The null backend still counts the draw, though there are no pixels for Capture to return.
  EXPECT_EQ(r.Stats().drawCalls, 1);
  Bitmap out;
  EXPECT_FALSE(r.Capture(out));
}

}  // namespace
}  // namespace rtest

namespace rtest {
namespace {

// A landscape target shows the portrait canvas in the middle with black bars; clips follow the view.
TEST_F(CaptureGl, FittedViewIsPillarboxedAndClipsFollowIt) {
  auto wide = RenderTarget::Create(128, 64);
  ASSERT_NE(wide, nullptr);
  const PixelRect view = FitPortrait(128, 64);
  ASSERT_EQ(view, (PixelRect{46, 0, 36, 64}));
  renderer->BeginFrame(*wide, view, {0, 0, 1, 1});
  renderer->Submit(QuadCmd{.rect = Rect{0, 0, 540, 1920}, .color = {1, 0, 0, 1}, .view = View::Canvas});
  renderer->Submit(QuadCmd{
      .rect = Rect{0, 0, 1080, 960}, .color = {0, 1, 0, 1}, .view = View::Canvas, .clip = Rect{540, 0, 540, 1920}});
  renderer->Flush();
  Bitmap b;
  ASSERT_TRUE(renderer->Capture(b));
  ASSERT_EQ(b.width, 128);  // the capture is the whole window, bars included
  EXPECT_EQ(Px(b, 10, 32), (Rgba8{0, 0, 0, 255}));
  EXPECT_EQ(Px(b, 120, 32), (Rgba8{0, 0, 0, 255}));
  EXPECT_EQ(Px(b, 50, 48), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(Px(b, 75, 48), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(Px(b, 50, 10), (Rgba8{255, 0, 0, 255}));  // the clip kept the green quad off the left half
  EXPECT_EQ(Px(b, 75, 10), (Rgba8{0, 255, 0, 255}));
}

}  // namespace
}  // namespace rtest
