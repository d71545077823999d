/*
 * Checks which frame an animator shows over time and how animation sets are read from character
 * descriptions. The first test builds a set in memory, then drives the animator by hand with Play
 * and Step and compares frame, length and state. The others send JSON through AnimSet, from disk
 * with LoadCharacter or from memory with ParseCharacter. A description names an atlas, the atlas
 * names a picture, and a bad name at either step refuses the whole set with a null result. The
 * files involved are written into a temporary folder that lives as long as its test.
 */
#include "engine/anim/Animator.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "support/FuzzSeeds.h"
#include "support/TempDir.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Drawables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

using namespace engine;

namespace {

// Builds a set without touching the disk: the texture is made from white pixels and the atlas is
// parsed from text, so the picture name in the XML needs no file behind it.
std::shared_ptr<anim::AnimSet> TinySet() {
  std::vector<uint8_t> rgba(64 * 16 * 4, 255);
  auto tex = render::Texture::FromRgba(64, 16, rgba, "tiny");
  const char* xml = R"(<TextureAtlas imagePath="tiny.png">
    <SubTexture name="idle0000" x="0" y="0" width="8" height="16"/>
    <SubTexture name="idle0001" x="8" y="0" width="8" height="16"/>
    <SubTexture name="idle0002" x="16" y="0" width="8" height="16"/>
    <SubTexture name="idle0003" x="24" y="0" width="8" height="16"/>
    <SubTexture name="left0000" x="32" y="0" width="8" height="16"/>
    <SubTexture name="left0001" x="40" y="0" width="8" height="16"/>
  </TextureAtlas>)";
  auto set = std::make_shared<anim::AnimSet>();
  set->atlas = render::TextureAtlas::ParseXml(xml, tex, "tiny.xml");
  // Four frames at 4 fps last exactly 1 s, and this state loops.
  set->states.push_back({"idle", set->atlas->FramesWithPrefix("idle"), 4, true, {0, 0}});
  // The state name "0" differs from its frame prefix "left", so lookups by state and by frame name
  // cannot be confused. Two frames at 10 fps last 0.2 s, without looping.
  set->states.push_back({"0", set->atlas->FramesWithPrefix("left"), 10, false, {-5, 2}});
  return set;
}

TEST(Animator, LoopsWrapHoldsStopAtTheLastFrameAndLengthsFollowFrameRates) {
  Scene scene("anim");
  scene.SetActive(true);
  Node* n = scene.CreateRoot("bf");
  auto* sr = n->AddComponent<ui::SpriteRenderer>();
  auto* a = n->AddComponent<anim::Animator>();
  auto set = TinySet();
  // Both the length and the wrapped frame index below are worked out from four frames, so a wrong
  // prefix match stops the test here.
  ASSERT_EQ(set->states[0].frames.size(), 4u);
  a->set = set;
  ASSERT_TRUE(a->Play("idle"));
  EXPECT_FLOAT_EQ(a->CurrentLength(), 1.0f);
  a->Step(1.3f);  // 4 frames at 4 fps: 1.3 s is frame 1 of the second loop
  EXPECT_EQ(a->CurrentFrame()->name, "idle0001");
  // Compares addresses, not names: the renderer on the same node must hold the very frame the
  // animator reports.
  EXPECT_EQ(sr->sprite.get(), a->CurrentFrame());

  ASSERT_TRUE(a->Play("0"));
  EXPECT_EQ(a->CurrentFrame()->name, "left0000") << "Play starts from the first frame";
  EXPECT_FLOAT_EQ(a->CurrentLength(), 0.2f);
  // Far beyond the 0.2 s length, so a state that wrongly wrapped could land on either frame;
  // holding must give the second.
  a->Step(5.f);
  EXPECT_EQ(a->CurrentFrame()->name, "left0001");
  EXPECT_TRUE(a->IsFinished());

  EXPECT_FALSE(a->Play("jump"));
  EXPECT_EQ(a->CurrentState(), "0") << "an unknown state keeps the current one";
}

// A good description beside its atlas and picture; each row damages it one way. Every damaged one
// is refused with one error line (never an exception, never a file outside the folder).
TEST(Animator, DamagedCharacterDescriptionsAreRefusedNotThrown) {
  testsupport::TempDir dir("anim");
  // The picture has to be a real file because LoadCharacter follows the chain down to it; 16 by 16
  // pixels leave room for the 8 by 8 frame.
  ASSERT_TRUE(render::Bitmap(16, 16, {255, 255, 255, 255}).WritePng(dir / "tiny.png"));
  // Returns the path so that a file can be written and loaded in one expression.
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(dir.Path() / name) << text;
    return dir.Path() / name;
  };
  const std::string atlas =
      R"(<TextureAtlas imagePath="IMAGE"><SubTexture name="idle0000" x="0" y="0" width="8" height="8"/></TextureAtlas>)";
  auto atlasWith = [&](const std::string& image) {
    std::string xml = atlas;
    // The 5 is the length of the placeholder IMAGE, which occurs once in the template.
    xml.replace(xml.find("IMAGE"), 5, image);
    return xml;
  };
  write("tiny.xml", atlasWith("tiny.png"));
  const std::string good = R"({"atlas": "tiny.xml", "scale": 2, "flipX": true,
                               "states": [{"name": "idle", "prefix": "idle", "fps": 12, "loop": true, "offset": [1, 2]}]})";
  // The undamaged description must load first; otherwise the refusals below could come from a
  // broken atlas or picture and would prove nothing.
  auto loaded = anim::AnimSet::LoadCharacter(write("good.char.json", good));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->scale, 2.f);
  EXPECT_TRUE(loaded->flipX);

  // This and the next atlas point at the picture that does exist, once by its full path and once
  // by leaving the folder and coming back in. Their refusal is therefore about the form of the
  // name, not about a file that cannot be found.
  write("abs.xml", atlasWith((dir.Path() / "tiny.png").string()));
  write("up.xml", atlasWith("../" + dir.Path().filename().string() + "/tiny.png"));
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"not JSON", "{not json"},
      {"no atlas", R"({"states": []})"},
      {"atlas outside the folder", R"({"atlas": "../../etc/x.xml", "states": []})"},
      {"absolute atlas", R"({"atlas": "/etc/passwd", "states": []})"},
      {"scale of the wrong type", R"({"atlas": "tiny.xml", "scale": "big", "states": [{"name": "idle"}]})"},
      {"negative scale", R"({"atlas": "tiny.xml", "scale": -1, "states": [{"name": "idle"}]})"},
      {"flipX of the wrong type", R"({"atlas": "tiny.xml", "flipX": 1, "states": [{"name": "idle"}]})"},
      {"loop of the wrong type", R"({"atlas": "tiny.xml", "states": [{"name": "idle", "loop": 1}]})"},
      {"fps of the wrong type", R"({"atlas": "tiny.xml", "states": [{"name": "idle", "fps": "fast"}]})"},
      {"zero fps", R"({"atlas": "tiny.xml", "states": [{"name": "idle", "fps": 0}]})"},
      {"prefix of the wrong type", R"({"atlas": "tiny.xml", "states": [{"name": "idle", "prefix": 3}]})"},
      {"name of the wrong type", R"({"atlas": "tiny.xml", "states": [{"name": 7}]})"},
      {"bad offset", R"({"atlas": "tiny.xml", "states": [{"name": "idle", "offset": "up"}]})"},
      {"atlas picture by absolute path", R"({"atlas": "abs.xml", "states": [{"name": "idle"}]})"},
      {"atlas picture outside the folder", R"({"atlas": "up.xml", "states": [{"name": "idle"}]})"},
  };
  for (const Case& c : cases) {
    // A new capture for each row keeps the counts apart; its destructor removes the listener
    // before the next row installs another.
    testsupport::LogCapture log;
    EXPECT_EQ(anim::AnimSet::LoadCharacter(write("case.char.json", c.text)), nullptr) << c.what;
    // Exactly one line at Warn or above: zero would be a silent refusal, and two would mean the
    // same problem was reported at more than one level.
    EXPECT_EQ(log.lines.size(), 1u) << c.what;
  }
  EXPECT_EQ(anim::AnimSet::LoadCharacter(dir / "missing.char.json"), nullptr);
}

// A resolver limits the files a description may name to the ones it hands out.
TEST(Animator, DescriptionsReadOnlyTheFilesTheirResolverAccepts) {
  testsupport::TempDir dir("anim-own");
  ASSERT_TRUE(render::Bitmap(16, 16, {255, 255, 255, 255}).WritePng(dir / "a1.png"));
  std::ofstream(dir / "a1.xml")
      << R"(<TextureAtlas imagePath="a1.png"><SubTexture name="idle0000" x="0" y="0" width="8" height="8"/></TextureAtlas>)";
  std::ofstream(dir / "c.char.json") << R"({"atlas": "a1.xml", "states": [{"name": "idle"}]})";
  // Makes a resolver that maps listed names to paths in the folder and answers others with an
  // empty path, which means refused. The names are captured by value because the parameter is gone
  // once this lambda returns; the folder is held by reference and must outlive the resolver.
  auto only = [&](std::vector<std::string> names) {
    return [&dir, names](std::string_view name) -> std::filesystem::path {
      for (const auto& n : names)
        if (n == name) return dir.Path() / n;
      return {};
    };
  };
  // Both names are needed, since the resolver is asked for the atlas and then for the picture that
  // the atlas names.
  EXPECT_NE(anim::AnimSet::LoadCharacter(dir / "c.char.json", only({"a1.xml", "a1.png"})), nullptr);
  testsupport::LogCapture log;
  // The picture is still on disk next to its atlas, so only the resolver's answer can cause this
  // refusal.
  EXPECT_EQ(anim::AnimSet::LoadCharacter(dir / "c.char.json", only({"a1.xml"})), nullptr);
  EXPECT_EQ(log.Count("is not a file of its own set"), 1u);
}

// The fuzz target's seeds, with its one atlas: each loads or is refused, never throws.
TEST(Animator, FuzzSeedsAreAnswered) {
  const auto seeds = testsupport::FuzzSeeds("tests/fuzz/content/seeds/character");
  // A missing folder gives an empty map, and the loop below would then pass without checking
  // anything.
  ASSERT_FALSE(seeds.empty());
  testsupport::TempDir dir("anim-seeds");
  // The size covers both frames of the atlas: left0000 reaches x 24 and the full height of 16.
  ASSERT_TRUE(render::Bitmap(32, 16, {255, 255, 255, 255}).WritePng(dir / "a.png"));
  std::ofstream(dir / "a.xml")
      << R"(<TextureAtlas imagePath="a.png"><SubTexture name="idle0000" x="0" y="0" width="8" height="8"/>
    <SubTexture name="left0000" x="16" y="0" width="8" height="16"/></TextureAtlas>)";
  auto resolve = [&dir](std::string_view name) -> std::filesystem::path {
    return name == "a.xml" || name == "a.png" ? dir.Path() / std::string(name) : std::filesystem::path();
  };
  for (const auto& [name, text] : seeds) {
    const auto set = anim::AnimSet::ParseCharacter(text, name, resolve);
    // Either outcome is accepted for a seed, but a set that does load must have at least one
    // state. An exception would escape the loop and fail the test.
    if (set) { EXPECT_FALSE(set->states.empty()) << name; }
  }
  // Two seeds have a fixed outcome, so a parser that refused or accepted everything would be
  // noticed. A renamed seed fails as well, because at() throws for a missing key.
  EXPECT_NE(anim::AnimSet::ParseCharacter(seeds.at("bf.char.json"), "bf", resolve), nullptr);
  EXPECT_EQ(anim::AnimSet::ParseCharacter(seeds.at("wrong-types.json"), "wrong", resolve), nullptr);
}

}  // namespace
