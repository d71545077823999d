/*
 * Packs small drawn frames into an atlas and checks that nothing is lost on the way. One test
 * rebuilds each untrimmed frame from the sheet and its trim offsets and compares it pixel by pixel
 * with a copy kept from before packing. The other parses the atlas XML and compares it, in order,
 * with the sub-textures in memory.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstring>

#include "contentgen_art/Atlas.h"
#include "contentgen_art/Draw.h"

using namespace contentgen::art;

namespace {

Image Disc(int w, int h, double cx, double cy, double r, Rgb c) {
  Image img(w, h);
  Ctx cr(img);
  SetColor(cr, c);
  Ellipse(cr, cx, cy, r, r);
  cairo_fill(cr);
  return img;
}

// Cairo may hold back drawing, so the surface is flushed before its memory is read. Rows are found
// by stride, which can be wider than four bytes per pixel; the result is the whole premultiplied
// pixel as one 32-bit value.
uint32_t Pixel(const Image& img, int x, int y) {
  cairo_surface_flush(img.Surface());
  const unsigned char* d = cairo_image_surface_get_data(img.Surface());
  uint32_t v;
  std::memcpy(
      &v, d + static_cast<size_t>(y) * cairo_image_surface_get_stride(img.Surface()) + static_cast<size_t>(x) * 4, 4);
  return v;
}

}  // namespace

// Trimmed frames must put every pixel back where it was in the untrimmed frame; identical frames
// share one place; an empty frame is a 1x1 transparent pixel; everything lies inside the sheet.
TEST(AtlasTest, PacksTrimmedFramesThatRebuildTheOriginals) {
  std::vector<AtlasFrame> frames;
  frames.push_back({"a0000", Disc(120, 100, 30, 40, 20, Hex(0xff0000))});
  frames.push_back({"a0001", Disc(120, 100, 90, 60, 25, Hex(0x00ff00))});
  frames.push_back({"a0002", Disc(120, 100, 90, 60, 25, Hex(0x00ff00))});  // duplicate of a0001
  frames.push_back({"b0000", Image(120, 100)});                            // empty
  frames.push_back({"b0001", Disc(120, 100, 60, 50, 49, Hex(0x0000ff))});
  std::vector<Image> originals;
  // Cropping to the full frame serves as a copy; it has to happen before the frames are moved into
  // PackAtlas.
  for (const AtlasFrame& f : frames) originals.push_back(f.image.Crop({0, 0, 120, 100}));

  const Atlas atlas = PackAtlas(std::move(frames));
  ASSERT_EQ(atlas.subTextures.size(), 5u);
  for (size_t i = 0; i < atlas.subTextures.size(); ++i) {
    const SubTexture& s = atlas.subTextures[i];
    SCOPED_TRACE(s.name);
    EXPECT_GE(s.x, 0);
    EXPECT_GE(s.y, 0);
    EXPECT_LE(s.x + s.width, atlas.image.Width());
    EXPECT_LE(s.y + s.height, atlas.image.Height());
    // Trim offsets are zero or negative: a picture that begins 10 pixels from the left of its
    // frame has frameX -10. Subtracting the offset from the width therefore gives the right edge
    // inside the frame, so a width of 40 ends at 50, which must not pass 120.
    EXPECT_LE(s.frameX, 0);
    EXPECT_LE(s.frameY, 0);
    EXPECT_EQ(s.frameWidth, 120);
    EXPECT_EQ(s.frameHeight, 100);
    EXPECT_LE(s.width - s.frameX, s.frameWidth);
    EXPECT_LE(s.height - s.frameY, s.frameHeight);
    // every pixel of the untrimmed frame: inside the trim it comes from the sheet, outside it is empty
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 120; ++x) {
        // Turns a frame position into one inside the trimmed picture. With frameX -10, x = 10
        // reads the picture's first column, while x = 9 gives -1 and must have been transparent.
        const int ax = x + s.frameX, ay = y + s.frameY;
        const bool inside = ax >= 0 && ay >= 0 && ax < s.width && ay < s.height;
        const uint32_t got = inside ? Pixel(atlas.image, s.x + ax, s.y + ay) : 0u;
        ASSERT_EQ(got, Pixel(originals[i], x, y)) << "at " << x << "," << y;
      }
  }
  EXPECT_EQ(atlas.subTextures[1].x, atlas.subTextures[2].x);
  EXPECT_EQ(atlas.subTextures[1].y, atlas.subTextures[2].y);
  EXPECT_EQ(atlas.subTextures[3].width, 1);
  EXPECT_EQ(atlas.subTextures[3].height, 1);
}

TEST(AtlasTest, XmlListsEverySubTextureWithItsTrim) {
  std::vector<AtlasFrame> frames;
  frames.push_back({"idle0000", Disc(64, 64, 20, 30, 10, Hex(0x123456))});
  frames.push_back({"idle0001", Disc(64, 64, 40, 30, 12, Hex(0x654321))});
  const Atlas atlas = PackAtlas(std::move(frames));
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(AtlasXml(atlas, "X.png").c_str()));
  const auto root = doc.child("TextureAtlas");
  EXPECT_STREQ(root.attribute("imagePath").as_string(), "X.png");
  size_t i = 0;
  for (auto n : root.children("SubTexture")) {
    ASSERT_LT(i, atlas.subTextures.size());
    const SubTexture& s = atlas.subTextures[i++];
    EXPECT_EQ(n.attribute("name").as_string(), s.name);
    EXPECT_EQ(n.attribute("x").as_int(), s.x);
    EXPECT_EQ(n.attribute("width").as_int(), s.width);
    EXPECT_EQ(n.attribute("frameX").as_int(), s.frameX);
    EXPECT_EQ(n.attribute("frameY").as_int(), s.frameY);
    EXPECT_EQ(n.attribute("frameWidth").as_int(), 64);
  }
  // The loop passes without a check if the XML has no entries, so the count is checked as well.
  EXPECT_EQ(i, 2u);
}
