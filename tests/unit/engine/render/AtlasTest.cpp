// XML atlases: frame attributes, trim and rotation, animation prefixes, bad input; sprite libraries.
#include "GlTestContext.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextureAtlas.h"
#include "support/FuzzSeeds.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace rtest {
namespace {

namespace fs = std::filesystem;
constexpr Rgba8 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// A 64x64 image: a red 10x10 block at (20, 0); at (32, 0) an 8x16 block stored turned clockwise
// whose upright picture (16x8) is red on the left, green on the right, with a blue top 2 rows.
Bitmap AtlasImage() {
  Bitmap b(64, 64, {0, 0, 0, 0});
  for (int y = 0; y < 10; ++y)
    for (int x = 20; x < 30; ++x) b.Set(x, y, kRed);
  for (int y = 0; y < 16; ++y)
    for (int x = 32; x < 40; ++x) b.Set(x, y, x >= 38 ? kBlue : y < 8 ? kRed : kGreen);
  return b;
}

const char* kXml = R"(<?xml version="1.0" encoding="utf-8"?>
<TextureAtlas imagePath="atlas.png">
  <SubTexture name="trim0000" x="20" y="0" width="10" height="10" frameX="-5" frameY="-15" frameWidth="20" frameHeight="30"/>
  <SubTexture name="rot0000" x="32" y="0" width="8" height="16" rotated="true"/>
  <SubTexture name="idle10" x="0" y="0" width="4" height="4"/>
  <SubTexture name="idle9" x="0" y="0" width="4" height="4"/>
  <SubTexture name="idle0000" x="0" y="0" width="4" height="4"/>
  <SubTexture name="idle-alt0000" x="0" y="0" width="4" height="4"/>
  <SubTexture name="idleBig0000" x="0" y="0" width="4" height="4"/>
  <SubTexture name="nowidth" x="0" y="0" height="4"/>
  <SubTexture name="outside" x="60" y="60" width="8" height="8"/>
  <SubTexture name="idle9" x="1" y="1" width="2" height="2"/>
</TextureAtlas>)";

class AtlasFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("render_atlas_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ASSERT_TRUE(AtlasImage().WritePng(dir / "atlas.png"));
    std::ofstream(dir / "atlas.xml") << kXml;
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(AtlasFiles, ReadsFramesAndSkipsBadOnesWithOneWarning) {
  LogLines lines;
  auto atlas = TextureAtlas::LoadXml(dir / "atlas.xml", 1.f);
  ASSERT_NE(atlas, nullptr);
  ASSERT_EQ(lines.Lines().size(), 1u);  // nowidth, outside and the second idle9 in one line
  EXPECT_NE(lines.Lines()[0].find("3 frame(s) skipped"), std::string::npos) << lines.Lines()[0];
  EXPECT_EQ(atlas->Frames().size(), 7u);

  const Sprite* trim = atlas->Find("trim0000");
  ASSERT_NE(trim, nullptr);
  EXPECT_EQ(trim->FrameSize(), Vec2(20, 30));
  EXPECT_EQ(trim->trimOffset, Vec2(5, 15));
  const Sprite* rot = atlas->Find("rot0000");
  ASSERT_NE(rot, nullptr);
  EXPECT_TRUE(rot->rotated);
  EXPECT_EQ(rot->ContentSize(), Vec2(16, 8));
  EXPECT_EQ(atlas->Find("idle9")->pixelRect.w, 4.f);  // the first of duplicate names is kept
  EXPECT_EQ(atlas->Find("missing"), nullptr);

  std::vector<std::string> names;
  for (const Sprite* s : atlas->FramesWithPrefix("idle")) names.push_back(s->name);
  EXPECT_EQ(names, (std::vector<std::string>{"idle0000", "idle9", "idle10"}));
  EXPECT_TRUE(atlas->FramesWithPrefix("walk").empty());
}

TEST_F(AtlasFiles, BrokenInputAnswersNullWithOneLogLine) {
  std::ofstream(dir / "notxml.xml") << "<TextureAtlas imagePath=\"atlas.png\"><SubTexture";
  std::ofstream(dir / "wrongroot.xml") << "<Atlas/>";
  std::ofstream(dir / "noimage.xml") << "<TextureAtlas imagePath=\"missing.png\"/>";
  std::ofstream(dir / "corrupt.png") << "\x89PNG\r\n\x1a\n garbage";
  std::ofstream(dir / "badimage.xml") << "<TextureAtlas imagePath=\"corrupt.png\"/>";
  for (const char* name : {"notxml.xml", "wrongroot.xml", "noimage.xml", "badimage.xml", "absent.xml"}) {
    LogLines lines;
    EXPECT_EQ(TextureAtlas::LoadXml(dir / name), nullptr) << name;
    EXPECT_EQ(lines.Lines().size(), 1u) << name;
  }
}

using AtlasGl = GlTest;

TEST_F(AtlasGl, TrimmedAndRotatedFramesKeepTheirPlace) {
  auto atlas = TextureAtlas::ParseXml(kXml, Texture::FromBitmap(AtlasImage(), "atlas"), "test", 1.f);
  ASSERT_NE(atlas, nullptr);
  Begin();
  // The 20x30 frame, pivot centred at (64, 64): it spans x 54..74, y 49..79; the content sits
  // 5 px in from the left and 15 px down from the top: x 59..69, y 54..64.
  renderer->Submit(QuadCmd{.sprite = atlas->Find("trim0000"), .transform = Transform2D({64, 64})});
  // The rotated frame upright at (64, 20): x 56..72, y 16..24.
  renderer->Submit(QuadCmd{.sprite = atlas->Find("rot0000"), .transform = Transform2D({64, 20})});
  Bitmap out = End();
  EXPECT_EQ(Px(out, 64, 59), kRed);
  EXPECT_EQ(Px(out, 60, 55), kRed);
  EXPECT_EQ(Px(out, 64, 67), kBlack);  // where an untrimmed, centred block would be
  EXPECT_EQ(Px(out, 57, 59), kBlack);
  EXPECT_EQ(Px(out, 70, 59), kBlack);

  EXPECT_EQ(Px(out, 59, 18), kRed);
  EXPECT_EQ(Px(out, 69, 18), kGreen);
  EXPECT_EQ(Px(out, 59, 23), kBlue);
  EXPECT_EQ(Px(out, 69, 23), kBlue);
  EXPECT_EQ(Px(out, 64, 26), kBlack);
}

TEST_F(AtlasGl, StretchedIntoARectTheTrimScalesWithTheFrame) {
  auto atlas = TextureAtlas::ParseXml(kXml, Texture::FromBitmap(AtlasImage(), "atlas"), "test", 1.f);
  Begin();
  // The 20x30 frame stretched over 40x60 at (0, 0): the content lands at x 10..30, y 10..30.
  renderer->Submit(QuadCmd{.sprite = atlas->Find("trim0000"), .rect = Rect{0, 0, 40, 60}});
  Bitmap out = End();
  EXPECT_EQ(Px(out, 11, 11), kRed);
  EXPECT_EQ(Px(out, 28, 28), kRed);
  EXPECT_EQ(Px(out, 20, 33), kBlack);
  EXPECT_EQ(Px(out, 7, 20), kBlack);
}

TEST(SpriteLibrary, FindsByCategoryAndLabel) {
  auto atlas = TextureAtlas::ParseXml(kXml, Texture::FromBitmap(AtlasImage(), "atlas"), "test");
  SpriteLibrary lib;
  lib.AddAtlas("Letters", *atlas);
  Sprite extra = *atlas->Find("rot0000");
  extra.name = "eye";
  lib.Add("Face", "Eye", extra);
  ASSERT_NE(lib.Find("Face", "Eye"), nullptr);
  EXPECT_EQ(lib.Find("Face", "Eye")->name, "eye");
  EXPECT_EQ(lib.Find("Letters", "trim0000")->trimOffset, Vec2(5, 15));
  EXPECT_EQ(lib.Find("Face", "Nose"), nullptr);
  EXPECT_EQ(lib.Find("Hands", "Eye"), nullptr);
  EXPECT_EQ(lib.Categories(), (std::vector<std::string>{"Face", "Letters"}));
  EXPECT_EQ(lib.Labels("Letters").size(), 7u);
}

}  // namespace
// The fuzz target's seeds parse or are refused, and no kept frame reaches outside the texture.
TEST(AtlasSeeds, FuzzSeedsAreAnswered) {
  const auto seeds = testsupport::FuzzSeeds("tests/fuzz/content/seeds/atlas");
  ASSERT_FALSE(seeds.empty());
  const auto texture = Texture::FromBitmap(Bitmap(64, 64, {255, 255, 255, 255}), "seed");
  for (const auto& [name, xml] : seeds) {
    const auto atlas = TextureAtlas::ParseXml(xml, texture, name);
    for (const Sprite& f : atlas ? atlas->Frames() : std::vector<Sprite>{}) {
      EXPECT_TRUE(f.pixelRect.x >= 0 && f.pixelRect.y >= 0 && f.pixelRect.x + f.pixelRect.w <= 64 &&
                  f.pixelRect.y + f.pixelRect.h <= 64)
          << name << " " << f.name;
    }
  }
}

}  // namespace rtest
