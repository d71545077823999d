// Ties and life tokens: what is tied to a component goes with it, in the order its callbacks see.
#include "engine/scene/Owned.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> events;

struct Tied : Cloneable<Tied> {
  void Awake() override {
    Tie(Until::Destroyed, [] { events.push_back("untie destroyed"); });
  }
  void OnEnable() override {
    Tie(Until::Disabled, [] { events.push_back("untie disabled"); });
  }
  void OnDisable() override { events.push_back("OnDisable"); }
  void OnDestroy() override {
    events.push_back("OnDestroy");
    callbackDuringDestroy();
  }
  std::function<void()> callbackDuringDestroy = [] {};
};

class OwnedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    scene.SetActive(true);
  }
  Scene scene{"Owned"};
};

TEST_F(OwnedTest, TiesGoJustBeforeTheirCallbackAndOnlyOnce) {
  Node* root = scene.CreateRoot("root");
  root->AddComponent<Tied>();
  // Disabled: only the enabled tie goes; enabling again ties a fresh one.
  root->SetActive(false);
  EXPECT_EQ(events, (std::vector<std::string>{"untie disabled", "OnDisable"}));
  events.clear();
  root->SetActive(true);
  Destroy(root);
  frame::DestroyPending();
  EXPECT_EQ(events, (std::vector<std::string>{"untie disabled", "OnDisable", "untie destroyed", "OnDestroy"}));
}

TEST_F(OwnedTest, ClonesStartUntiedAndAnObjectDeletedUnawokenStillUnties) {
  auto tmpl = Node::Create("template");
  tmpl->AddComponent<Tied>();  // never active: no Awake, so nothing tied by it
  Tied* outside = tmpl->AddComponent<Tied>();
  outside->Tie(Until::Destroyed, [] { events.push_back("untie outside"); });
  Node* copy = scene.AddRoot(tmpl->Clone());
  events.clear();
  Destroy(copy);
  frame::DestroyPending();
  // Each copy unties only what it tied itself.
  EXPECT_EQ(events, (std::vector<std::string>{"untie disabled", "OnDisable", "untie disabled", "OnDisable",
                                              "untie destroyed", "OnDestroy", "untie destroyed", "OnDestroy"}));
  events.clear();
  tmpl.reset();
  EXPECT_EQ(events, (std::vector<std::string>{"untie outside"}));
}

TEST_F(OwnedTest, GuardedCallbacksStopAsTheDestroyBeginsNotWhileDisabled) {
  Node* root = scene.CreateRoot("root");
  Tied* c = root->AddComponent<Tied>();
  int runs = 0;
  auto answer = WhileAlive(*c, [&runs](int by) { runs += by; });
  root->SetActive(false);
  answer(1);  // disabled: still alive
  c->callbackDuringDestroy = [&] { answer(10); };
  Destroy(root);
  frame::DestroyPending();
  answer(100);  // freed: the guard never touches it
  EXPECT_EQ(runs, 1);
}

}  // namespace
