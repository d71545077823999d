/*
 * Checks which object five singleton bases hand out as their instance, and what becomes of
 * duplicates and of the instance itself when scenes change. Small subclasses carry ids or are told
 * apart by node name, so a test can see which copy survived. A test makes a harness, loads scenes
 * whose builder lambdas add the components, then reads the static accessor. The bases differ on
 * purpose: in some the first copy wins, in another the latest does, and one makes its own object
 * when asked.
 */
#include "game/framework/ManagerSingleton.h"
#include "game/framework/ScriptableSingleton.h"
#include "game/framework/Scripton.h"
#include "game/framework/Singleton.h"
#include "game/framework/SingletonComponent.h"

#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

// Named (not anonymous) so that the type names in log lines are predictable.
namespace singleton_test {
class Loader : public SingletonComponent<Loader> {
 public:
  // Tells copies apart. It is set after AddComponent returns, so it is still 0 while the component
  // is being added.
  int id = 0;
};
class Popups : public Vask::ManagerSingleton<Popups> {
 public:
  int id = 0;
};
class Picker : public Vask::Singleton<Picker> {};
class Keeper : public Vask::Scripton<Keeper> {};
class Switches : public Vask::ScriptableSingleton<Switches> {
 public:
  // Starts true while the test's file says false, so reading false proves that the file was
  // applied.
  bool music = true;
  // Counts runs of the override, so a repeated Init can be shown to do nothing.
  int initialized = 0;

 protected:
  void Apply(const Vask::Settings& s) override { music = s.GetBool("music", music); }
  void Initialize() override {
    ++initialized;
    ScriptableSingleton::Initialize();
  }
};
}  // namespace singleton_test

namespace {

using engine::Scene;
using engine::SceneManager;
using namespace singleton_test;

// The id and the flag are written after AddComponent, to a duplicate as well, so a duplicate's
// node has to outlive that call. The requires check lets types without isDestroyOnLoad use the
// same helper; for them keep has no effect.
template <typename T>
T* Add(Scene& s, const char* name, int id, bool keep = false) {
  auto* t = s.CreateRoot(name)->AddComponent<T>();
  t->id = id;
  if constexpr (requires { t->isDestroyOnLoad; }) t->isDestroyOnLoad = !keep;
  return t;
}

TEST(SingletonComponent, MissingInstanceLogsOncePerAccessAndAnswersNone) {
  testsupport::FrameHarness h;
  h.Load("Empty", [](Scene&) {});
  h.CaptureLog();
  // A failed lookup is not remembered: two accesses give two log lines. Capture starts after the
  // load, so only these accesses are counted.
  EXPECT_EQ(Loader::Instance(), nullptr);
  EXPECT_EQ(Loader::Instance(), nullptr);
  EXPECT_EQ(h.Count("singleton_test::Loader cannot be found"), 2) << ::testing::PrintToString(h.Lines());
}

TEST(SingletonComponent, DuplicatesGoAndTheInstanceFollowsItsSettingAcrossScenes) {
  testsupport::FrameHarness h;
  h.Load("A", [](Scene& s) {
    Add<Loader>(s, "First", 1);
    Add<Loader>(s, "Second", 2);
  });
  ASSERT_NE(Loader::Instance(), nullptr);
  EXPECT_EQ(Loader::Instance()->id, 1);
  EXPECT_EQ(SceneManager::Instance().Find("Second"), nullptr) << "the duplicate destroyed its whole object";

  // Destroyed with its screen: the next screen's object becomes the instance.
  h.Load("B", [](Scene& s) { Add<Loader>(s, "Third", 3); });
  ASSERT_NE(Loader::Instance(), nullptr);
  EXPECT_EQ(Loader::Instance()->id, 3);

  // Kept across scenes when isDestroyOnLoad is false; a later screen's copy goes.
  h.Load("C", [](Scene& s) { Add<Loader>(s, "Kept", 4, true); });
  EXPECT_EQ(Loader::Instance()->id, 4);
  // "Late" sits in the newly loaded scene, yet the kept object with id 4 must win and "Late" must
  // lose its whole node.
  h.Load("D", [](Scene& s) { Add<Loader>(s, "Late", 5); });
  EXPECT_EQ(Loader::Instance()->id, 4);
  EXPECT_NE(SceneManager::Instance().Find("Kept"), nullptr);
  EXPECT_EQ(SceneManager::Instance().Find("Late"), nullptr);
}

TEST(SingletonComponent, AnInactiveObjectIsNotTheInstance) {
  testsupport::FrameHarness h;
  h.Load("A", [](Scene& s) { Add<Loader>(s, "Hidden", 1)->node().SetActive(false); });
  EXPECT_EQ(Loader::Instance(), nullptr) << "an inactive object is not a live one";
  // No frame runs between adding the component and asking for it, so a new active object has to be
  // found at once.
  auto* shown = SceneManager::Instance().ActiveScene()->CreateRoot("Shown")->AddComponent<Loader>();
  EXPECT_EQ(Loader::Instance(), shown);
}

TEST(ManagerSingleton, TheSecondOfTwoScreensDestroysItselfAndTheFirstStays) {
  testsupport::FrameHarness h;
  h.Load("Hub", [](Scene& s) { Add<Popups>(s, "PopupManager", 1); });
  h.Load("Battle", [](Scene& s) { Add<Popups>(s, "PopupManager", 2); });
  ASSERT_NE(Popups::Instance, nullptr);
  EXPECT_EQ(Popups::Instance->id, 1);
  EXPECT_EQ(Popups::Instance->node().GetScene(), &SceneManager::Instance().Persistent());
  // Counts root objects in both scenes, because the survivor lives in the persistent one. A total
  // of 1 shows that the second copy is gone, not merely passed over.
  int managers = 0;
  for (Scene* s : {SceneManager::Instance().ActiveScene(), &SceneManager::Instance().Persistent()})
    for (auto& r : s->Roots()) managers += r->GetComponent<Popups>() ? 1 : 0;
  EXPECT_EQ(managers, 1);
  h.Load("Hub", [](Scene& s) { Add<Popups>(s, "PopupManager", 3); });
  EXPECT_EQ(Popups::Instance->id, 1);
}

TEST(Singleton, TheLatestCreatedIsTheInstanceAndADestroyedOneIsForgotten) {
  testsupport::FrameHarness h;
  h.Load("A", [](Scene& s) {
    s.CreateRoot("P1")->AddComponent<Picker>();
    s.CreateRoot("P2")->AddComponent<Picker>();
  });
  ASSERT_NE(Picker::instance, nullptr);
  EXPECT_EQ(Picker::instance->node().Name(), "P2");
  // Scene B has no Picker, so the static pointer has to be cleared rather than left on a freed
  // component.
  h.Load("B", [](Scene&) {});
  EXPECT_EQ(Picker::instance, nullptr);
}

TEST(Scripton, MakesItsOwnKeptObjectOnce) {
  testsupport::FrameHarness h;
  h.Load("A", [](Scene&) {});
  h.CaptureLog();
  // Init and instance() together must log one initialisation, which shows that both reach the same
  // object.
  Keeper::Init();
  Keeper& k = Keeper::instance();
  EXPECT_EQ(k.node().Name(), "----------Keeper----------");
  EXPECT_EQ(h.Count("----------Keeper---------- Initialized."), 1);
  h.Load("B", [](Scene&) {});
  EXPECT_EQ(&Keeper::instance(), &k);
  EXPECT_EQ(k.node().GetScene(), &SceneManager::Instance().Persistent());
}

TEST(ScriptableSingleton, ReadsItsSettingsFileOnFirstAccessAndInitialisesOnce) {
  // The process id keeps test runs that overlap from sharing a folder.
  const auto dir = std::filesystem::temp_directory_path() / ("beatbout-scriptable-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "Switches.json") << R"({"music": false})";
  Vask::Settings::SetFolder(dir);
  testsupport::FrameHarness h;
  h.CaptureLog();
  EXPECT_FALSE(Switches::instance().music);
  // Reading the settings and initialising are separate steps: access alone loads the file, and
  // Init sets the flag.
  EXPECT_FALSE(Switches::IsInitialized);
  Switches::Init();
  Switches::Init();
  EXPECT_TRUE(Switches::IsInitialized);
  EXPECT_EQ(Switches::instance().initialized, 1);
  EXPECT_EQ(h.Count("----------Switches---------- Initialized"), 1);
  // Reset before the directory is removed, so the process-wide setting does not keep naming a
  // deleted folder.
  Vask::Settings::SetFolder({});
  std::filesystem::remove_all(dir);
}

}  // namespace
