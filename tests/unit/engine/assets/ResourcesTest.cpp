/*
 * Builds a small resource tree on disk for each test and loads it through Resources by
 * root-relative paths that carry no extension. The fixture writes its files first and sets the
 * root last, so a test that adds sheets.json has to set the root again. The tests look at three
 * outcomes: an object shared through the cache, a null answer with a counted number of log lines,
 * and a picture cut from a sheet instead of read from its own file. A LogCapture is declared
 * before the calls whose lines it counts.
 */
#include "support/WavFile.h"
#include "engine/assets/Resources.h"

#include "TestSupport.h"
#include "engine/render/Bitmap.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace assets_test;
using engine::assets::ResourceKind;
using engine::assets::Resources;
using engine::log::Level;

namespace {

// 0.1 s of 16-bit stereo silence at 44.1 kHz.
std::string TinyWav() { return testsupport::WavBytes(std::vector<float>(4410 * 2, 0.f), 44100, 2); }

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = MakeTempDir("builtin");
    // One 32x16 picture stands behind the character, the sky layer and the icon, hence the texture
    // width of 32 expected of the layer.
    const std::string png = engine::render::Bitmap(32, 16, {10, 200, 10, 255}).EncodePng();
    WriteAll(root / "Prefabs/Characters/BF.png", png);
    WriteAll(
        root / "Prefabs/Characters/BF.xml",
        R"(<TextureAtlas imagePath="BF.png"><SubTexture name="idle0000" x="0" y="0" width="16" height="16"/></TextureAtlas>)");
    // The prefix "idle" is the start of the atlas frame name "idle0000", which gives the state its
    // one frame.
    WriteAll(
        root / "Prefabs/Characters/BF.char.json",
        R"({"atlas": "BF.xml", "image": "BF.png", "states": [{"name": "idle", "prefix": "idle", "fps": 24, "loop": true}]})");
    WriteAll(root / "Prefabs/Musics/coward bg.wav", TinyWav());
    WriteAll(root / "Prefabs/Data/coward.json", R"({"song": {"song": "coward"}})");
    WriteAll(root / "Background/Layers/sky.png", png);
    WriteAll(root / "Background/Week1.stage.json",
             R"({"size": [1080, 1920], "floorY": 1240, "layers": [{"name": "sky", "sprite": "Background/Layers/sky",
                 "position": [0, 0], "size": [1080, 1340], "sortingOrder": -40, "parallax": 0.2, "color": [1, 0.5, 1, 1]}]})");
    WriteAll(root / "icon/BF.png", png);
    // "Gone" names a picture that is not written on purpose: the library must still load, without
    // that entry.
    WriteAll(root / "icon.lib.json", R"({"categories": {"Icon": {"BF": "icon/BF", "Gone": "icon/Gone"}}})");
    resources.SetRoot(root);
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path root;
  Resources resources;
};

TEST_F(ResourcesTest, PathsOutsideTheRootOrMissingAnswerNullWithOneLineEach) {
  // "Prefabs//Data/coward" and "Prefabs/./Data/coward" would reach the existing coward.json if
  // handed to the file system as they are, so a null answer shows that the path text itself is
  // checked.
  for (const char* bad : {"", "../secret", "Prefabs/../../secret", "/etc/passwd", "Prefabs//Data/coward",
                          "Prefabs/./Data/coward", "Prefabs\\Data\\coward", "Prefabs/Data/coward\n"}) {
    // A fresh capture for each path: the single line allowed covers LoadText and Exists together,
    // so the two may not both report.
    LogCapture log;
    EXPECT_EQ(resources.LoadText(bad), nullptr) << bad;
    EXPECT_FALSE(resources.Exists(bad, ResourceKind::Text)) << bad;
    EXPECT_EQ(log.Count(Level::Error) + log.Count(Level::Warn), 1) << bad << "\n" << log.All();
  }
  // Made after the loop because the destructor of each inner capture sets the log listener to
  // null; a capture made earlier would have lost its place by now.
  LogCapture log;
  EXPECT_EQ(resources.LoadCharacter("Prefabs/Characters/Nobody"), nullptr);
  EXPECT_TRUE(log.Has(Level::Warn, "Prefabs/Characters/Nobody.char.json")) << log.All();
  EXPECT_EQ(log.Count(Level::Warn) + log.Count(Level::Error), 1);
  // A path of one kind is not found as another.
  EXPECT_TRUE(resources.Exists("Prefabs/Data/coward", ResourceKind::Text));
  // The kind picks the suffix: the tree has coward.json but no coward.char.json.
  EXPECT_FALSE(resources.Exists("Prefabs/Data/coward", ResourceKind::Character));
}

TEST_F(ResourcesTest, LoadsEachKindAndKeepsItCachedUntilNobodyHoldsIt) {
  auto bf = resources.LoadCharacter("Prefabs/Characters/BF");
  ASSERT_NE(bf, nullptr);
  EXPECT_NE(bf->Find("idle"), nullptr);
  auto clip = resources.LoadClip("Prefabs/Musics/coward bg");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), "coward bg") << "tracks are told apart by this name";
  auto chart = resources.LoadText("Prefabs/Data/coward");
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(*chart, R"({"song": {"song": "coward"}})");
  auto stage = resources.LoadStage("Background/Week1");
  ASSERT_NE(stage, nullptr);
  ASSERT_EQ(stage->layers.size(), 1u);
  EXPECT_EQ(stage->floorY, 1240);
  EXPECT_EQ(stage->layers[0].sortingOrder, -40);
  EXPECT_FLOAT_EQ(stage->layers[0].color.g, 0.5f);
  ASSERT_NE(stage->layers[0].sprite, nullptr);
  EXPECT_EQ(stage->layers[0].sprite->texture->Width(), 32);
  {
    // The scope ends the hold on the library, so the UnloadUnused below can drop it together with
    // its picture.
    LogCapture log;
    auto icons = resources.LoadSpriteLibrary("icon");
    ASSERT_NE(icons, nullptr);
    EXPECT_NE(icons->Find("Icon", "BF"), nullptr);
    EXPECT_EQ(icons->Find("Icon", "Gone"), nullptr);
    EXPECT_TRUE(log.Has(Level::Warn, "icon/Gone")) << "a missing picture of a library is named";
  }

  EXPECT_EQ(resources.LoadCharacter("Prefabs/Characters/BF"), bf) << "a second load is served from the cache";
  EXPECT_EQ(resources.LoadText("Prefabs/Data/coward"), chart);
  // Counted while the clip and the text are still held. UnloadUnused answers how many entries it
  // dropped, so `before - 3` means exactly three stay.
  const size_t before = resources.CachedCount();
  clip.reset();
  chart.reset();
  EXPECT_EQ(resources.UnloadUnused(), before - 3u) << "all but the character, the stage and its layer's picture";
  EXPECT_EQ(resources.LoadCharacter("Prefabs/Characters/BF"), bf) << "what is held stays cached";
  stage.reset();
  bf.reset();
  // A single call has to empty the cache, although the layer's picture only becomes unused once
  // the stage that holds it is gone.
  resources.UnloadUnused();
  EXPECT_EQ(resources.CachedCount(), 0u);
}

TEST_F(ResourcesTest, MalformedDocumentsAreRefusedWithOneLine) {
  // The three files are valid JSON with the wrong content: a position of one number, an array
  // where an object belongs, and a character with a climbing atlas path, no image and no states.
  // The refusal has to come from checking the content, not from the parser.
  WriteAll(root / "Background/Bad.stage.json", R"({"layers": [{"name": "x", "position": [0]}]})");
  WriteAll(root / "bad.lib.json", "[1, 2]");
  WriteAll(root / "Prefabs/Characters/Broken.char.json", R"({"atlas": "../BF.xml", "states": []})");
  LogCapture log;
  EXPECT_EQ(resources.LoadStage("Background/Bad"), nullptr);
  EXPECT_EQ(resources.LoadSpriteLibrary("bad"), nullptr);
  EXPECT_EQ(resources.LoadCharacter("Prefabs/Characters/Broken"), nullptr);
  EXPECT_EQ(log.Count(Level::Error), 3) << log.All();
}

// Pictures packed into a sheet: answered from the sheet (one texture for all, each its own frame,
// ahead of a file of the same path); a picture the index names but the sheet lacks, a bad index and
// a sheet path that climbs out are refused with a line each.
TEST_F(ResourcesTest, PicturesOfASheetShareItsTextureAndComeBeforeFiles) {
  // Left half red, right half blue, so each picture is a 4-pixel-wide part of one 8x4 texture.
  engine::render::Bitmap sheet(8, 4, {255, 0, 0, 255});
  for (int y = 0; y < 4; ++y)
    for (int x = 4; x < 8; ++x) sheet.Set(x, y, {0, 0, 255, 255});
  WriteAll(root / "UI/Sheets/Menu.png", sheet.EncodePng());
  // UI/Blue starts at x=4 and is one pixel shorter than the sheet; the checks of pixelRect.x and
  // ContentSize below tell its own frame from the whole texture.
  WriteAll(root / "UI/Sheets/Menu.xml", R"(<TextureAtlas imagePath="Menu.png">
    <SubTexture name="UI/Red" x="0" y="0" width="4" height="4"/><SubTexture name="UI/Blue" x="4" y="0" width="4" height="3"/>
    </TextureAtlas>)");
  WriteAll(root / "UI/Blue.png", engine::render::Bitmap(16, 16, {0, 255, 0, 255}).EncodePng());  // the sheet wins
  WriteAll(root / "sheets.json",
           R"({"sheets": {"UI/Sheets/Menu": ["UI/Red", "UI/Blue", "UI/Gone"], "../out": ["UI/Out"]}})");
  LogCapture log;
  // The fixture set the root before sheets.json existed; the index is read when the root is set.
  resources.SetRoot(root);
  EXPECT_TRUE(resources.Exists("UI/Red", ResourceKind::Picture));
  EXPECT_EQ(resources.SheetOf("UI/Blue"), "UI/Sheets/Menu");
  EXPECT_EQ(resources.SheetOf("UI/Out"), "") << "a sheet outside the root is not read";
  auto red = resources.LoadSprite("UI/Red");
  auto blue = resources.LoadSprite("UI/Blue", 50, {0, 0});
  ASSERT_NE(red, nullptr);
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(red->texture, blue->texture) << "one texture, so the pictures draw together";
  EXPECT_EQ(blue->texture->Width(), 8);
  EXPECT_EQ(blue->pixelRect.x, 4);
  EXPECT_EQ(blue->ContentSize(), engine::Vec2(4, 3));
  EXPECT_EQ(blue->pixelsPerUnit, 50);
  EXPECT_EQ(blue->pivot, engine::Vec2(0, 0));
  // Counted before UI/Gone is loaded, since that load adds a warning of its own.
  EXPECT_EQ(log.Count(Level::Warn), 1) << log.All();  // the sheet outside the root
  EXPECT_EQ(resources.LoadSprite("UI/Gone"), nullptr);
  EXPECT_TRUE(log.Has(Level::Warn, "UI/Gone")) << log.All();

  WriteAll(root / "sheets.json", "[]");
  LogCapture bad;
  // Setting the root again drops the earlier index even though the new one is refused: UI/Red,
  // which had no file, stops existing.
  resources.SetRoot(root);
  EXPECT_EQ(bad.Count(Level::Error), 1) << bad.All();
  EXPECT_FALSE(resources.Exists("UI/Red", ResourceKind::Picture));
  // The sheet's UI/Blue is still held by `blue`, yet this load must answer the file: 16 wide, not
  // the sheet's 8.
  auto file = resources.LoadSprite("UI/Blue");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->texture->Width(), 16) << "without the index, the file of the path";
}

}  // namespace
