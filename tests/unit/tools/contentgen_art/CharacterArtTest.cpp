/*
 * Generates characters, note skins and hit effects and checks them the way a reader of the files
 * would see them. Load turns the PNG, XML and JSON of one sheet into a description, a picture and
 * named rectangles; the helpers then count frames by name, count visible pixels and check the
 * rectangles against the picture. Two tests skip the files: one compares the catalog with the
 * expected key list, the other paints each catalog character directly and looks at the bounds of
 * the figure.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <map>
#include <set>

#include "contentgen_art/CatalogKeys.h"
#include "contentgen_art/CharacterPainter.h"
#include "contentgen_art/CharacterSheet.h"
#include "contentgen_art/CharacterStyle.h"
#include "contentgen_art/Draw.h"
#include "ExpectedCharacterKeys.h"
#include "contentgen_art/NoteArt.h"

using namespace contentgen::art;

namespace {

struct LoadedSheet {
  nlohmann::json desc;
  Image image;
  std::map<std::string, IRect> frames;  // SubTexture rectangles by name
};

LoadedSheet Load(const std::string& png, const std::string& xml, const std::string& json) {
  LoadedSheet s;
  s.desc = nlohmann::json::parse(json);
  s.image = DecodePng(png);
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(xml.c_str()));
  // A repeated name overwrites the earlier rectangle, so duplicates show up as a frame total that
  // is too low in the pose test.
  for (auto n : doc.child("TextureAtlas").children("SubTexture"))
    s.frames[n.attribute("name").as_string()] = {n.attribute("x").as_int(), n.attribute("y").as_int(),
                                                 n.attribute("width").as_int(), n.attribute("height").as_int()};
  return s;
}

// Counts pixels whose alpha is above zero, so faint ones count too. Alpha is read as byte 3 of
// each pixel, which is where cairo's native-endian ARGB format puts it on a little-endian machine.
int OpaquePixels(const Image& img, IRect r) {
  const Image part = img.Crop(r);
  cairo_surface_flush(part.Surface());
  const unsigned char* d = cairo_image_surface_get_data(part.Surface());
  const int stride = cairo_image_surface_get_stride(part.Surface());
  int n = 0;
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) n += d[static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4 + 3] > 0;
  return n;
}

// Frames of each state: prefix + 0000, 0001, ... with no gap; answers how many.
int CountFrames(const LoadedSheet& s, const std::string& prefix) {
  // The number is padded to four digits: "idle" with n = 0 looks for "idle0000" and with n = 12
  // for "idle0012". The first name not found ends the count, so frames after a gap are not
  // included.
  int n = 0;
  while (s.frames.count(prefix + std::string(4 - std::to_string(n).size(), '0') + std::to_string(n))) ++n;
  return n;
}

// A failed ASSERT returns from this helper only; the calling test goes on with its own checks.
void ExpectFramesInside(const LoadedSheet& s) {
  ASSERT_TRUE(s.image.Valid());
  for (const auto& [name, r] : s.frames) {
    SCOPED_TRACE(name);
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_GT(r.w, 0);
    EXPECT_GT(r.h, 0);
    EXPECT_LE(r.x + r.w, s.image.Width());
    EXPECT_LE(r.y + r.h, s.image.Height());
  }
}

}  // namespace

TEST(CharacterArtTest, SameSeedSameBytes) {
  const CharacterFiles a = GenerateCharacter("BF", 7, "BF");
  const CharacterFiles b = GenerateCharacter("BF", 7, "BF");
  EXPECT_EQ(a.png, b.png);
  EXPECT_EQ(a.xml, b.xml);
  EXPECT_EQ(a.json, b.json);
  EXPECT_NE(GenerateCharacter("BF", 8, "BF").png, a.png) << "the seed must reach the drawing";
}

// One character of every body archetype: five states with the usual prefixes, at least two
// non-empty frames each, every SubTexture inside the picture.
TEST(CharacterArtTest, SheetsHaveEveryPoseWithNonEmptyFrames) {
  // State name to frame prefix: the four lanes are numbered in the description, but their frames
  // are named after the direction.
  const std::map<std::string, std::string> expected = {
      {"idle", "idle"}, {"0", "left"}, {"1", "down"}, {"2", "up"}, {"3", "right"}};
  for (const char* key : {"BF", "BanBan", "Rush", "F", "Toilet_Mod", "bfPixel"}) {
    SCOPED_TRACE(key);
    const CharacterFiles f = GenerateCharacter(key, 1, "C");
    const LoadedSheet s = Load(f.png, f.xml, f.json);
    // The third argument of GenerateCharacter becomes the base name of the files the description
    // refers to.
    EXPECT_EQ(s.desc["atlas"], "C.xml");
    EXPECT_EQ(s.desc["image"], "C.png");
    EXPECT_GT(s.desc["scale"].get<double>(), 0.0);
    ExpectFramesInside(s);
    std::map<std::string, std::string> states;
    for (const auto& st : s.desc["states"]) states[st["name"]] = st["prefix"];
    EXPECT_EQ(states, expected);
    for (const auto& [name, prefix] : states) {
      const int n = CountFrames(s, prefix);
      EXPECT_GE(n, 2) << name;
      for (int i = 0; i < n; ++i) {
        // Three zeros and one digit make a valid name only for i below 10, so this relies on at
        // most ten frames per pose. at() throws if a name is not in the sheet.
        const std::string frame = prefix + std::string(3, '0') + std::to_string(i);
        EXPECT_GT(OpaquePixels(s.image, s.frames.at(frame)), 2000) << frame;
      }
    }
    EXPECT_EQ(s.frames.size(), static_cast<size_t>(kIdleFrames + 4 * kSingFrames));
  }
}

TEST(CharacterArtTest, CatalogNamesEveryExpectedCharacterOnce) {
  const std::vector<std::string> keys = CatalogCharacterKeys();
  EXPECT_EQ(keys.size(), 282u);
  // Comparing sets alone would hide a key listed twice, so the number of distinct keys is checked
  // against the length of the list first.
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()),
            std::set<std::string>(ExpectedCharacterKeys().begin(), ExpectedCharacterKeys().end()));
  for (const char* local : {"BF", "BanBan", "Rush", "F"}) EXPECT_TRUE(IsBuiltInCharacter(local));
  EXPECT_FALSE(IsBuiltInCharacter("Sonic"));
}

// Every catalog character fits its frame in its most extended poses (nothing cut off at an edge)
// and has a face for its icon.
TEST(CharacterArtTest, EveryCatalogCharacterFitsItsFrame) {
  for (const std::string& key : CatalogCharacterKeys()) {
    SCOPED_TRACE(key);
    const CharacterStyle style = StyleForKey(key, 1);
    for (PoseKind pose : {PoseKind::Idle, PoseKind::Left, PoseKind::Up, PoseKind::Right}) {
      const IRect b = PaintCharacterFrame(style, pose, 0).OpaqueBounds();
      ASSERT_FALSE(b.Empty());
      // The comparisons are strict so that at least one clear row or column remains on each side;
      // a figure that touches the edge could not be told from one that was cut off there.
      EXPECT_GT(b.x, 0);
      EXPECT_GT(b.y, 0);
      EXPECT_LT(b.x + b.w, kCharFrameWidth);
      EXPECT_LT(b.y + b.h, kCharFrameHeight);
      EXPECT_GT(b.h, 220) << "figure too small";
    }
    EXPECT_FALSE(PaintCharacterPortrait(style, 64).OpaqueBounds().Empty());
  }
}

TEST(CharacterArtTest, NoteSkinsHaveRestingAndClickStatesForEveryLane) {
  for (int skin = 0; skin < kNoteSkinCount; ++skin) {
    SCOPED_TRACE(skin);
    const AnimFiles f = GenerateNoteSkin(skin, 1, "N");
    const LoadedSheet s = Load(f.png, f.xml, f.json);
    ExpectFramesInside(s);
    std::set<std::string> names;
    for (const auto& st : s.desc["states"]) {
      names.insert(st["name"].get<std::string>());
      EXPECT_EQ(st["name"], st["prefix"]);
    }
    std::set<std::string> expected;
    // The names are spelled out here, for example "Note11 2" and "Note11 2 click", instead of
    // coming from NoteStateName, so a change to the generated names fails the test.
    for (int lane = 0; lane < 4; ++lane) {
      expected.insert("Note" + std::to_string(skin) + " " + std::to_string(lane));
      expected.insert("Note" + std::to_string(skin) + " " + std::to_string(lane) + " click");
      EXPECT_GE(CountFrames(s, NoteStateName(skin, lane, false)), 1);
      EXPECT_GE(CountFrames(s, NoteStateName(skin, lane, true)), 2);
      EXPECT_FALSE(PaintNoteTail(skin, lane, 1).OpaqueBounds().Empty());
    }
    EXPECT_EQ(names, expected);
  }
}

// A hit effect ends on an empty frame: the animator holds the last frame, which must show nothing.
// Effects 0..7 cover every burst shape and two colour schemes.
TEST(CharacterArtTest, EffectsBurstAndEndEmpty) {
  for (int effect = 0; effect < 8; ++effect) {
    SCOPED_TRACE(effect);
    const AnimFiles f = GenerateEffect(effect, 1, "E");
    const LoadedSheet s = Load(f.png, f.xml, f.json);
    ExpectFramesInside(s);
    // Stops the test unless there are four states, since the loop below indexes them by lane.
    ASSERT_EQ(s.desc["states"].size(), 4u);
    for (int lane = 0; lane < 4; ++lane) {
      const std::string name = EffectStateName(effect, lane);
      EXPECT_EQ(s.desc["states"][static_cast<size_t>(lane)]["name"], name);
      const int n = CountFrames(s, name);
      // With three frames or more, frame 0001 is neither the first nor the last, so the check for
      // visible pixels looks at the middle of the burst.
      ASSERT_GE(n, 3);
      EXPECT_GT(OpaquePixels(s.image, s.frames.at(name + "0001")), 500);
      // Pads the last index to four digits: 9 frames end at "0008" and 12 at "0011". This works
      // for up to 100 frames.
      const std::string last = name + (n - 1 < 10 ? "000" : "00") + std::to_string(n - 1);
      // The last frame is empty in pixels only; ExpectFramesInside still requires it to have a
      // rectangle of positive size.
      EXPECT_EQ(OpaquePixels(s.image, s.frames.at(last)), 0);
    }
  }
}
