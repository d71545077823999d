/*
 * Exercises sprite animation without a window loop or real art. TinySet builds a looping and a
 * holding state over an atlas made in memory, and the first test moves time forward by calling
 * Step with chosen seconds. The second test writes faulty character descriptions to a temporary
 * folder and expects a null set for each.
 */
#include "engine/anim/Animator.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Drawables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

using namespace engine;

namespace {

// The six frames are 8 pixels wide and fill 48 of the 64 pixels in the texture, which is plain
// opaque white because the tests look at frame names and not at pixels.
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
  set->states.push_back({"idle", set->atlas->FramesWithPrefix("idle"), 4, true, {0, 0}});
  // The state name and the frame prefix are independent: state "0" plays the "left" frames. It has
  // 2 frames at 10 per second and does not loop.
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
  // Stops the test early if the prefix picked up anything but the four idle frames, since the
  // length of 1 second below rests on that count.
  ASSERT_EQ(set->states[0].frames.size(), 4u);
  a->set = set;
  ASSERT_TRUE(a->Play("idle"));
  EXPECT_FLOAT_EQ(a->CurrentLength(), 1.0f);
  a->Step(1.3f);  // 4 frames at 4 fps: 1.3 s is frame 1 of the second loop
  EXPECT_EQ(a->CurrentFrame()->name, "idle0001");
  // The animator drives the renderer on the same node, which must point at the very frame object
  // it reports.
  EXPECT_EQ(sr->sprite.get(), a->CurrentFrame());

  ASSERT_TRUE(a->Play("0"));
  EXPECT_EQ(a->CurrentFrame()->name, "left0000") << "Play starts from the first frame";
  EXPECT_FLOAT_EQ(a->CurrentLength(), 0.2f);
  // 5 seconds is far beyond the 0.2 second length, so a state that wrapped would not report itself
  // as finished.
  a->Step(5.f);
  EXPECT_EQ(a->CurrentFrame()->name, "left0001");
  EXPECT_TRUE(a->IsFinished());

  EXPECT_FALSE(a->Play("jump"));
  EXPECT_EQ(a->CurrentState(), "0") << "an unknown state keeps the current one";
}

TEST(Animator, CharacterDescriptionErrorsAreAnsweredNotThrown) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "beatbout_anim_test";
  fs::create_directories(dir);
  auto write = [&](const char* name, const char* text) {
    std::ofstream(dir / name) << text;
    return dir / name;
  };
  // Nothing has written this file, so it stands for a missing description; the next three exist
  // but hold invalid JSON, no atlas entry, and an atlas path that climbs out of the folder.
  EXPECT_EQ(anim::AnimSet::LoadCharacter(dir / "missing.char.json"), nullptr);
  EXPECT_EQ(anim::AnimSet::LoadCharacter(write("bad.char.json", "{not json")), nullptr);
  EXPECT_EQ(anim::AnimSet::LoadCharacter(write("noatlas.char.json", R"({"states": []})")), nullptr);
  EXPECT_EQ(anim::AnimSet::LoadCharacter(write("escape.char.json", R"({"atlas": "../../etc/x.xml", "states": []})")),
            nullptr);
  fs::remove_all(dir);
}

}  // namespace
