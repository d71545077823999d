/*
 * Builds small node trees in a scene the fixture owns and checks when their components' callbacks
 * run, how destroys are deferred, and how cloning, transforms and pooling behave. Probes append
 * each callback to one shared log, which the tests compare with an exact sequence. Activation,
 * disabling and Destroy log their callbacks at once, while Start, Update and the queued OnDestroy
 * need a call to Frame(). A test therefore has to place its Frame() calls and its clearing of the
 * log with care.
 */
#include "support/FrameHarness.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Shared by all probes, so the order between different components shows too. SetUp empties it,
// since it outlives each test.
std::vector<std::string> events;

struct Probe : Cloneable<Probe> {
  std::string tag;
  Node* target = nullptr;  // a node inside the same template, remapped on clone
  explicit Probe(std::string t) : tag(std::move(t)) {}
  void Awake() override { events.push_back(tag + ".Awake"); }
  void OnEnable() override { events.push_back(tag + ".OnEnable"); }
  void Start() override { events.push_back(tag + ".Start"); }
  void Update() override { events.push_back(tag + ".Update"); }
  void OnDisable() override { events.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { events.push_back(tag + ".OnDestroy"); }
  // Without this a cloned probe would keep pointing at the template's node instead of its own
  // copy.
  void RemapReferences(const NodeMap& map) override { target = Remap(target, map); }
};

// Frames of the runtime; the scenes here are made by the tests, outside the scene manager.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { events.clear(); }
  void Frame() { frames.Frame(); }
  testsupport::FrameHarness frames;
  // Declared after the harness and so destroyed before it: the scene's teardown runs while the
  // harness still exists.
  Scene scene{"Test"};
};

TEST_F(LifecycleTest, CallbacksRunInOrderAcrossActivationAndDestroy) {
  scene.SetActive(true);
  Node* root = scene.CreateRoot("root");
  root->AddComponent<Probe>("a");
  // Scene and node are already active, so both callbacks run inside AddComponent, before any
  // frame.
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  events.clear();
  Frame();
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"a.Start", "a.Update", "a.Update"}));
  events.clear();
  root->SetActive(false);
  Frame();
  root->SetActive(true);
  Frame();
  // The frame spent inactive logs nothing, and switching back on repeats neither Awake nor Start.
  EXPECT_EQ(events, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.Update"}));
  events.clear();
  Destroy(root);
  EXPECT_EQ(events, (std::vector<std::string>{"a.OnDisable"}));
  EXPECT_NE(scene.Find("root"), nullptr) << "destroy is deferred to the end of the frame";
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(scene.Find("root"), nullptr);
  EXPECT_EQ(frame::LiveComponentCount(), 0u);
}

TEST_F(LifecycleTest, InactiveParentKeepsChildAsleepUntilActivated) {
  Node* root = scene.CreateRoot("root");
  root->SetActive(false);
  auto child = Node::Create("child");
  child->AddComponent<Probe>("c");
  root->AddChild(child);
  // An active scene is not enough: the inactive root still holds the child back.
  scene.SetActive(true);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(child->ActiveInHierarchy());
  root->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNeitherEnabledNorUpdated) {
  scene.SetActive(true);
  auto n = Node::Create("n");
  auto* p = n->AddComponent<Probe>("p");
  // Switched off before the node joins the scene, so that only Awake can run on joining. Start
  // waits for the first frame after enabling.
  p->SetEnabled(false);
  scene.AddRoot(n);
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"p.Awake"}));
  p->SetEnabled(true);
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
}

TEST_F(LifecycleTest, OwnerStoppedHookFiresOnDisableAndDestroy) {
  std::vector<const void*> stopped;
  frame::SetOwnerStoppedHook([&](const void* o) { stopped.push_back(o); });
  scene.SetActive(true);
  Node* n = scene.CreateRoot("n");
  auto* p = n->AddComponent<Probe>("p");
  p->SetEnabled(false);
  ASSERT_EQ(stopped.size(), 1u);
  EXPECT_EQ(stopped[0], p->Owner());
  Destroy(n);
  Frame();
  EXPECT_GE(stopped.size(), 2u);
  // The hook holds a reference to the local vector, so it must be gone before the vector is.
  frame::SetOwnerStoppedHook(nullptr);
}

TEST_F(LifecycleTest, CloneCopiesSubtreeAndRemapsInnerReferences) {
  auto tmpl = Node::Create("tmpl");
  auto inner = Node::Create("inner");
  Node* innerRaw = tmpl->AddChild(inner);
  auto* probe = tmpl->AddComponent<Probe>("t");
  probe->target = innerRaw;
  tmpl->localPosition = {1, 2, 3};
  EXPECT_TRUE(events.empty()) << "a detached template never wakes";

  auto copy = tmpl->Clone();
  auto* copied = copy->GetComponent<Probe>();
  ASSERT_NE(copied, nullptr);
  // Looked up by name below the copy, so this is the cloned inner node and not the template's.
  EXPECT_EQ(copied->target, copy->Find("inner"));
  EXPECT_NE(copied->target, innerRaw);
  EXPECT_EQ(copy->localPosition, Vec3(1, 2, 3));
  scene.SetActive(true);
  scene.AddRoot(copy);
  EXPECT_EQ(events, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
}

TEST_F(LifecycleTest, TreeChangesDuringUpdateAreSafe) {
  struct Spawner : Component {
    int frames = 0;
    void Update() override {
      if (frames++ == 0) {
        auto n = Node::Create("spawned");
        n->AddComponent<Probe>("s");
        node().AddChild(n);
        // The node stays usable for the rest of this Update, because the destroy only takes effect
        // at the end of the frame.
        Destroy(&node());
      }
    }
  };
  scene.SetActive(true);
  scene.CreateRoot("spawner")->AddComponent<Spawner>();
  Frame();
  Frame();
  // The spawned probe wakes on AddChild and is disabled by the Destroy right after it, so it never
  // reaches Start or Update.
  EXPECT_EQ(events, (std::vector<std::string>{"s.Awake", "s.OnEnable", "s.OnDisable", "s.OnDestroy"}));
  EXPECT_EQ(scene.Roots().size(), 0u);
}

// Components that change the tree from inside a walk of it: the walk goes on over the tree as it
// stood, and only visits what is still below the node it walks.
TEST_F(LifecycleTest, TreeChangesDuringActivationAndDestroyAreSafe) {
  struct Mover : Component {
    Node* to = nullptr;
    bool sibling = false;
    void OnEnable() override {
      events.push_back("mover.OnEnable");
      if (sibling) node().SetAsLastSibling();
      else node().SetParent(to);
    }
  };
  struct Killer : Component {
    Node* other = nullptr;
    void OnDestroy() override { other->SetParent(nullptr); }
  };
  scene.SetActive(true);
  Node* elsewhere = scene.CreateRoot("elsewhere");
  for (bool sibling : {false, true}) {
    events.clear();
    Node* parent = scene.CreateRoot(sibling ? "parentB" : "parentA");
    // Inactive while it is filled, so the children wake together in one walk. Otherwise OnEnable
    // would run inside AddComponent, before the mover's fields are set.
    parent->SetActive(false);
    auto* mover = parent->AddChild(Node::Create("mover"))->AddComponent<Mover>();
    mover->to = elsewhere;
    mover->sibling = sibling;
    parent->AddChild(Node::Create("next"))->AddComponent<Probe>("next");
    parent->AddChild(Node::Create("last"))->AddComponent<Probe>("last");
    parent->SetActive(true);
    // In both passes the mover leaves index 0 during the walk and "next" slides into it. A walk by
    // live index would go on to index 1, "last", and skip "next"; in the sibling pass it could
    // also meet the mover again at the end.
    EXPECT_EQ(events, (std::vector<std::string>{"mover.OnEnable", "next.Awake", "next.OnEnable", "last.Awake",
                                                "last.OnEnable"}))
        << (sibling ? "a sibling move" : "a reparent");
  }
  // Only the reparenting pass moves its mover here; the sibling pass keeps its own under parentB.
  EXPECT_EQ(elsewhere->ChildCount(), 1u);

  // An OnDestroy that tries to take a sibling out of the dying subtree: refused, and the whole
  // subtree goes (no half-destroyed node left behind in the scene).
  events.clear();
  const size_t roots = scene.Roots().size();
  Node* dying = scene.CreateRoot("dying");
  auto* killer = dying->AddChild(Node::Create("killer"))->AddComponent<Killer>();
  Node* doomed = dying->AddChild(Node::Create("doomed"));
  doomed->AddComponent<Probe>("doomed");
  killer->other = doomed;
  Destroy(dying);
  Frame();
  EXPECT_EQ(scene.Roots().size(), roots);
  std::vector<std::string> doomedEvents;
  // Matches the prefix at position 0 only. The filter is needed because the probes of the two
  // passes above are still alive, and this frame starts and updates them.
  for (const auto& e : events)
    if (e.rfind("doomed.", 0) == 0) doomedEvents.push_back(e);
  EXPECT_EQ(doomedEvents,
            (std::vector<std::string>{"doomed.Awake", "doomed.OnEnable", "doomed.OnDisable", "doomed.OnDestroy"}));

  // A detached node has no siblings to move among.
  auto detached = Node::Create("detached");
  detached->SetSiblingIndex(3);
  detached->SetAsFirstSibling();
}

// A scene taken down while destroys of its nodes are queued (a scene change, shutdown): they are
// done with it, and the frame's end touches nothing that was freed.
TEST_F(LifecycleTest, DestroysQueuedInASceneGoWithIt) {
  auto other = std::make_unique<Scene>("Other");
  other->SetActive(true);
  Node* parent = other->CreateRoot("parent");
  Node* child = parent->AddChild(Node::Create("child"));
  child->AddComponent<Probe>("child");
  auto* lone = parent->AddChild(Node::Create("lone"))->AddComponent<Probe>("lone");
  Destroy(child);
  Destroy(lone);
  other.reset();
  Frame();
  // Both the scene's teardown and the queued destroy could reach this probe; exactly one OnDestroy
  // may result.
  EXPECT_EQ(std::count(events.begin(), events.end(), "child.OnDestroy"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "lone.OnDestroy"), 1);
}

TEST_F(LifecycleTest, WorldTransformFollowsParentsAndReparentingCanKeepIt) {
  scene.SetActive(true);
  Node* a = scene.CreateRoot("a");
  a->localPosition = {10, 0, 0};
  a->localScale = {2, 2, 1};
  Node* b = scene.CreateRoot("b");
  b->localPosition = {1, 1, 0};
  // Passing true keeps the world transform, so the local one is solved from the parent: 10 + 2 * x
  // = 1 gives x = -4.5, y becomes 1 / 2 = 0.5, and the scale 0.5 cancels the parent's 2.
  b->SetParent(a, true);
  EXPECT_NEAR(b->WorldPosition().x, 1, 1e-5);
  EXPECT_NEAR(b->localPosition.x, -4.5, 1e-5);
  EXPECT_NEAR(b->LossyScale().x, 1, 1e-5);
  a->localEulerDegrees.z = 90;
  // The local offset (-4.5, 0.5) scales to (-9, 1), and a quarter turn makes it (-1, -9), so x is
  // 10 - 1 = 9.
  EXPECT_NEAR(b->WorldPosition().x, 10 - 1, 1e-4);
}

TEST_F(LifecycleTest, PoolReusesReturnedCopies) {
  scene.SetActive(true);
  Node* holder = scene.CreateRoot("pool");
  auto proto = Node::Create("note");
  proto->AddComponent<Probe>("n");
  Pool pool(proto, holder);
  Node* lane = scene.CreateRoot("lane");
  Node* first = pool.Take({5, 0, 0}, lane);
  EXPECT_EQ(first->Parent(), lane);
  EXPECT_NEAR(first->WorldPosition().x, 5, 1e-5);
  pool.Return(first);
  EXPECT_FALSE(first->ActiveInHierarchy());
  Node* second = pool.Take({0, 0, 0}, lane);
  EXPECT_EQ(first, second);
  EXPECT_EQ(pool.CreatedCount(), 1u);
  // The second Take enables the same copy without another Awake, so state that must be fresh on
  // each use has to be reset in OnEnable.
  EXPECT_EQ(events, (std::vector<std::string>{"n.Awake", "n.OnEnable", "n.OnDisable", "n.OnEnable"}));
}

}  // namespace
