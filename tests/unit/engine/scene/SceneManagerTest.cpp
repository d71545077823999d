#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Marker : Component {
  // Static, so it outlives the components it counts.
  static inline int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};

TEST(SceneManager, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  auto& sm = SceneManager::Instance();
  sm.Register("A", [](Scene& s) { s.CreateRoot("a")->AddComponent<Marker>(); });
  sm.Register("B", [](Scene& s) { s.CreateRoot("b"); });
  sm.LoadScene("A");
  EXPECT_TRUE(sm.Step());
  ASSERT_EQ(sm.ActiveSceneName(), "A");

  Node* keeper = sm.ActiveScene()->CreateRoot("keeper");
  keeper->AddComponent<Marker>();
  sm.KeepAcrossScenes(keeper);

  auto load = sm.LoadSceneAsync("B");
  load->allowSceneActivation = false;
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(sm.Step());
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_EQ(sm.ActiveSceneName(), "A");
  // Reset just before the switch, so only deaths caused by it count.
  Marker::destroyed = 0;
  load->allowSceneActivation = true;
  EXPECT_TRUE(sm.Step());
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(sm.ActiveSceneName(), "B");
  EXPECT_EQ(Marker::destroyed, 1) << "the old scene's marker dies, the kept one lives";
  EXPECT_EQ(sm.Find("keeper"), keeper);
  EXPECT_TRUE(keeper->ActiveInHierarchy());
  // The manager is a singleton, so its scenes would otherwise carry over into the next test.
  sm.Shutdown();
}

TEST(SceneManager, UnknownSceneIsAnErrorNotACrash) {
  auto& sm = SceneManager::Instance();
  sm.LoadScene("Nope");
  EXPECT_FALSE(sm.Step());
  auto load = sm.LoadSceneAsync("Nope");
  EXPECT_FALSE(load->isDone);
}

}  // namespace

// A component on a registry of its own that is made after the manager (as the sound sources'),
// so at exit that registry dies first.
struct Registered : Component {
  static std::vector<Registered*>& All() {
    static std::vector<Registered*> all;
    return all;
  }
  void Awake() override { All().push_back(this); }
  void OnDestroy() override { std::erase(All(), this); }
};

// A process that ends inside a frame (exit() from a library) leaves the scene standing; the
// statics' destruction must not tear it down into registries already destroyed (under the address
// sanitizer, the child reports the write into freed memory and fails).
TEST(SceneManagerDeathTest, ExitWithAnActiveSceneTouchesNoDestroyedRegistry) {
  EXPECT_EXIT(
      {
        auto& sm = SceneManager::Instance();
        sm.Register("R", [](Scene& s) {
          for (int i = 0; i < 3; ++i) s.CreateRoot("r" + std::to_string(i))->AddComponent<Registered>();
        });
        sm.LoadScene("R");
        sm.Step();
        if (Registered::All().size() != 3) std::_Exit(3);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}
