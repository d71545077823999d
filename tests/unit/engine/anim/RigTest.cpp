/*
 * Tests skeletal animation with one small rig held as JSON text. RigData::Parse turns that text
 * and an atlas into shared data, RigPose applies skins, attachments and animation times to it and
 * yields bone transforms, and Skeleton carries the pose over to scene nodes with sprites. The
 * expected coordinates are worked out by hand from kRig, so changing its bones, slots, offsets or
 * keys changes the numbers in the tests. Some checks address bones and slots by index, so their
 * order in the text matters too.
 */
#include "engine/anim/Rig.h"
#include "engine/anim/Skeleton.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Drawables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using anim::RigData;
using anim::RigPose;

namespace {

// A root (at x 10) with an arm (100 px out along the root); the root turns 90 degrees linearly over
// the first second, the arm jumps up 50 px at 1 s (stepped) and stretches to twice its width by 2 s.
constexpr const char* kRig = R"({
  "format": "rig", "version": 1, "atlas": "tiny.xml", "pixelsPerUnit": 10,
  "bones": [{"name": "root", "x": 10},
            {"name": "arm", "parent": "root", "x": 100}],
  "slots": [{"name": "Body", "bone": "root", "attachment": "Body"},
            {"name": "Eyes", "bone": "arm", "attachment": "Eyes/1"},
            {"name": "Mouths", "bone": "arm"}],
  "skins": {
    "default": {"Eyes": {"Eyes/1": {"region": "eyes1", "x": 10}, "Eyes/2": {"region": "eyes2", "x": 10}},
                "Mouths": {"Mouth/1": {"region": "mouth1", "y": -5}}},
    "A": {"Body": {"Body": {"region": "bodyA"}}},
    "B": {"Body": {"Body": {"region": "bodyB"}}, "Eyes": {"Eyes/1": {"region": "eyes2", "x": 20}}}
  },
  "animations": {"wave": {"duration": 2, "bones": {
    "root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]},
    "arm": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, {"time": 1, "x": 0, "y": 50}],
            "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 2, "x": 2, "y": 1}]}}}}
})";

// Five 8 by 8 cells side by side fill the 40 by 8 texture, one for each region the rig's skins
// name. Tests tell attachments apart by these names, as the pixels are all white.
std::shared_ptr<render::TextureAtlas> TinyAtlas() {
  std::vector<uint8_t> rgba(40 * 8 * 4, 255);
  auto tex = render::Texture::FromRgba(40, 8, rgba, "tiny");
  const char* xml = R"(<TextureAtlas imagePath="tiny.png">
    <SubTexture name="bodyA" x="0" y="0" width="8" height="8"/>
    <SubTexture name="bodyB" x="8" y="0" width="8" height="8"/>
    <SubTexture name="eyes1" x="16" y="0" width="8" height="8"/>
    <SubTexture name="eyes2" x="24" y="0" width="8" height="8"/>
    <SubTexture name="mouth1" x="32" y="0" width="8" height="8"/>
  </TextureAtlas>)";
  return render::TextureAtlas::ParseXml(xml, tex, "tiny.xml");
}

// Uses EXPECT because gtest's ASSERT macros return without a value and so cannot be used in a
// function that returns one. The parse error becomes the failure message.
std::shared_ptr<const RigData> Rig() {
  std::string error;
  auto rig = RigData::Parse(kRig, TinyAtlas(), &error);
  EXPECT_TRUE(rig) << error;
  return rig;
}

// The tolerance absorbs float rounding from the sines and cosines of the bone rotations.
void ExpectNear(Vec2 got, Vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

TEST(Rig, SkinAndAttachmentSwitchesAndTheirRefusals) {
  RigPose pose(Rig());
  // Slot indexes come from the shared data, not from the skin, so they stay valid through the skin
  // changes below.
  const int body = pose.Data()->FindSlot("Body"), eyes = pose.Data()->FindSlot("Eyes"),
            mouth = pose.Data()->FindSlot("Mouths");
  EXPECT_EQ(pose.Attachment(body), nullptr) << "no skin yet: the default skin has no body";
  EXPECT_EQ(pose.AttachmentName(eyes), "Eyes/1");

  ASSERT_TRUE(pose.SetSkin("A"));
  // The body slot already wanted the attachment "Body" from its setup; choosing a skin that has
  // one is enough to fill it.
  EXPECT_EQ(pose.Attachment(body)->region, "bodyA");
  ASSERT_TRUE(pose.SetAttachment("Mouths", "Mouth/1")) << "found in the default skin";
  // Skin A has no entry for the eyes, so this too is found in the default skin.
  ASSERT_TRUE(pose.SetAttachment("Eyes", "Eyes/2"));
  EXPECT_EQ(pose.Attachment(eyes)->region, "eyes2");

  // Refusals change nothing.
  EXPECT_FALSE(pose.SetSkin("Z"));
  // "Eyes/9" is in neither skin A nor the default one, while the next line fails on the slot:
  // "Nose" does not exist, although its attachment name does.
  EXPECT_FALSE(pose.SetAttachment("Eyes", "Eyes/9"));
  EXPECT_FALSE(pose.SetAttachment("Nose", "Eyes/1"));
  EXPECT_EQ(pose.Skin(), "A");
  EXPECT_EQ(pose.AttachmentName(eyes), "Eyes/2");

  // A new skin puts the slots back to their setup attachments, its own overriding the default's.
  ASSERT_TRUE(pose.SetSkin("B"));
  EXPECT_EQ(pose.Attachment(body)->region, "bodyB");
  EXPECT_EQ(pose.Attachment(eyes)->region, "eyes2");
  // The offset is what proves the override. The region eyes2 was already shown before the switch,
  // through the default skin's "Eyes/2" at x 10; only skin B's own "Eyes/1" has x 20.
  EXPECT_EQ(pose.Attachment(eyes)->transform.x, 20);
  EXPECT_EQ(pose.Attachment(mouth), nullptr) << "Mouths has no setup attachment";
  // An empty name is a valid request that clears the slot, so it returns true, unlike an unknown
  // name.
  ASSERT_TRUE(pose.SetAttachment("Eyes", ""));
  EXPECT_EQ(pose.Attachment(eyes), nullptr);
}

TEST(Rig, BoneAnimationSampledAtKnownTimes) {
  auto rig = Rig();
  const anim::RigAnimation& wave = *rig->FindAnimation("wave");
  RigPose pose(rig);
  const int arm = rig->FindBone("arm");
  // The sine and cosine of 45 degrees, the root's angle halfway through its first second.
  const float s = std::sqrt(0.5f);
  struct Case {
    float time;
    bool loop;
    Vec2 armWorld;  // the arm bone's origin
    Vec2 tipWorld;  // a point 10 px along the arm
  };
  const Case cases[] = {
      // root turned 45 degrees; the arm still at its setup place (stepped translate), scaled 1.25 wide
      {0.5f, true, {10 + 100 * s, 100 * s}, {10 + 112.5f * s, 112.5f * s}},
      // root at 90; the arm 50 px up along the turned root: (100, 50) turned is (-50, 100)
      {1.0f, true, {10 - 50, 100}, {10 - 50, 100 + 15}},
      // after the last rotate key the value holds; scale 1.75
      {1.5f, true, {-40, 100}, {-40, 100 + 17.5f}},
      // looping wraps 2.5 to 0.5; without loop 2.5 holds every last key (scale 2)
      {2.5f, true, {10 + 100 * s, 100 * s}, {10 + 112.5f * s, 112.5f * s}},
      {2.5f, false, {-40, 100}, {-40, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t=" << c.time << " loop=" << c.loop);
    // One pose serves all rows. The fourth row must equal the first although later times were
    // applied in between, so nothing may build up from one call to the next.
    pose.Apply(wave, c.time, c.loop);
    const auto world = pose.WorldTransforms();
    ExpectNear(world[static_cast<size_t>(arm)].Apply({0, 0}), c.armWorld, "arm origin");
    // The origin shows only where the bone is; a second point is needed to see its rotation and
    // scale. At 0.5 s the width is 1.25, so 10 px along the arm become 12.5 and the tip lies 112.5
    // px from the root.
    ExpectNear(world[static_cast<size_t>(arm)].Apply({10, 0}), c.tipWorld, "arm tip");
  }
  pose.SetToSetupPose();
  // The last row left the arm at (-40, 100). Back in the setup pose nothing is turned, so the
  // root's 10 and the arm's 100 simply add up.
  ExpectNear(pose.WorldTransforms()[static_cast<size_t>(arm)].Apply({0, 0}), {110, 0}, "setup pose");
}

TEST(Rig, MalformedDescriptionsAreRefusedWithAReason) {
  struct Case {
    const char* json;
    const char* reason;
  };
  // Each row breaks one rule. In the fourth, parent "b" does exist but is listed after its child,
  // so bones must come after their parents; in the eighth, the key at 0.5 s follows the one at 1
  // s.
  const Case cases[] = {
      {R"({"format": "other", "version": 1, "bones": [{"name": "r"}]})", "format"},
      {R"({"format": "rig", "version": "1", "bones": [{"name": "r"}]})", "version"},
      {R"({"format": "rig", "version": 1, "bones": []})", "bones"},
      {R"({"format": "rig", "version": 1, "bones": [{"name": "r"}, {"name": "a", "parent": "b"}, {"name": "b", "parent": "r"}]})",
       "parent 'b'"},
      {R"({"format": "rig", "version": 1, "bones": [{"name": "r", "x": "1"}]})", "not a number"},
      {R"({"format": "rig", "version": 1, "bones": [{"name": "r"}], "slots": [{"name": "S", "bone": "x"}]})",
       "unknown bone"},
      {R"({"format": "rig", "version": 1, "bones": [{"name": "r"}], "slots": [{"name": "S", "bone": "r"}],
           "skins": {"A": {"S": {"a": {"region": "nowhere"}}}}})",
       "not in the atlas"},
      {R"({"format": "rig", "version": 1, "bones": [{"name": "r"}], "animations": {"i": {"bones": {"r":
           {"rotate": [{"time": 1, "angle": 0}, {"time": 0.5, "angle": 3}]}}}}})",
       "out of time order"},
      {R"({"format": "rig", "version": 1, "bones": [{"name": "r"}], "animations": {"i": {"bones": {"r":
           {"scale": [{"time": 0, "x": 1, "y": 1, "curve": "bezier"}]}}}}})",
       "unknown curve"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(RigData::Parse(c.json, TinyAtlas(), &error), nullptr) << c.json;
    // Matching only a fragment ties each refusal to its own cause while leaving the rest of the
    // wording free to change.
    EXPECT_NE(error.find(c.reason), std::string::npos) << "error: " << error;
  }
}

TEST(Skeleton, NodesFollowThePoseAndSlotsDrawInOrder) {
  Scene scene("rig");
  scene.SetActive(true);
  Node* n = scene.CreateRoot("Letter");
  auto* sk = n->AddComponent<anim::Skeleton>();
  // The base order for the slots: slot i is drawn at 10 + i, which the list of orders below
  // confirms.
  sk->sortingOrder = 10;
  sk->SetData(Rig());
  ASSERT_TRUE(sk->SetSkin("A"));
  // The mouth slot has no setup attachment, so without this line the third renderer would have no
  // sprite and the loop below would stop.
  ASSERT_TRUE(sk->SetAttachment("Mouths", "Mouth/1"));
  ASSERT_TRUE(sk->Play("wave"));
  EXPECT_FALSE(sk->Play("dance"));
  // The refused "dance" must leave the running animation in place.
  EXPECT_EQ(sk->CurrentAnimation(), "wave");
  sk->Step(0.5f);

  // The eyes sit 10 px along the arm; the node tree carries the whole chain (rig units / 10 px per unit).
  const RigPose& pose = sk->Pose();
  // Index 1 is the arm among the bones here and the eyes among the slots in the next line. At 0.5
  // s the point is about (89.55, 79.55) px, so both sides should be near (8.955, 7.955) units.
  const Vec2 eyes = pose.WorldTransforms()[1].Apply({10, 0}) / 10.f;
  const Vec3 eyesNode = sk->SlotNode(1)->WorldPosition();
  EXPECT_NEAR(eyesNode.x, eyes.x, 1e-3);
  EXPECT_NEAR(eyesNode.y, eyes.y, 1e-3);

  std::vector<int> orders;
  for (int i = 0; i < 3; ++i) {
    auto* sr = sk->SlotNode(i)->GetComponent<ui::SpriteRenderer>();
    ASSERT_TRUE(sr->sprite);
    orders.push_back(sr->sortingOrder);
  }
  EXPECT_EQ(orders, (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(sk->SlotNode(0)->GetComponent<ui::SpriteRenderer>()->sprite->name, "bodyA");
  ASSERT_TRUE(sk->SetSkin("B"));
  // The sprite changes with the skin itself; no Step is needed in between.
  EXPECT_EQ(sk->SlotNode(0)->GetComponent<ui::SpriteRenderer>()->sprite->name, "bodyB");
  EXPECT_FALSE(sk->SlotNode(2)->GetComponent<ui::SpriteRenderer>()->sprite) << "the new skin cleared the mouth";

  // A copy is posed on its own and tinted on its own.
  auto copy = n->Clone();
  auto* other = copy->GetComponent<anim::Skeleton>();
  ASSERT_TRUE(other->SetSkin("A"));
  other->SetColor({1, 0, 0, 1});
  // The copy now wears skin A, so an original still showing B proves that the two poses are
  // separate.
  EXPECT_EQ(sk->SlotNode(0)->GetComponent<ui::SpriteRenderer>()->sprite->name, "bodyB");
  // A material shared with the copy would have turned red here as well.
  EXPECT_EQ(sk->GetMaterial()->GetColor("_Color"), Color::White());
  EXPECT_EQ(other->SlotNode(0)->GetComponent<ui::SpriteRenderer>()->material->GetColor("_Color"), (Color{1, 0, 0, 1}));
}

}  // namespace
