/*
 * Builds the whole environment a hub test runs in, drives it frame by frame, and takes it down
 * again. SetUp installs process-wide services and resets the static game state, StartHub then
 * opens the scene, and TearDown undoes this so the next test starts from the same point. Time
 * passes only through Frame, on which Run, RunUntil, Settle, Drag and Wheel are built. Input waits
 * in a queue until the next Frame, while Tap presses a button directly. Log lines are collected
 * under a mutex for the tests to query.
 */
#include "unit/game/selection/HubFixture.h"

#include "engine/assets/RemoteCatalog.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Lockstep.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/services/AdService.h"
#include "engine/services/HouseAds.h"
#include "engine/sound/AudioSource.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameConfig.h"
#include "game/core/GameUtils.h"
#include "game/core/ModsConfig.h"
#include "game/economy/AdNetworkManager.h"
#include "game/economy/GachaScene.h"
#include "game/selection/SelectModScene.h"
#include "game/selection/SelectModSceneController.h"
#include "game/selection/SongItem.h"
#include "game/selection/ToggleModItem.h"
#include "game/startup/SceneLoader.h"
#include "game/startup/StartSceneController.h"

#include <unistd.h>

namespace hub_test {

using namespace engine;

void HubFixture::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Suite, test name and process id together keep tests running in parallel processes out of each
  // other's folders.
  dir = fs::temp_directory_path() / ("beatbout-hub-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                                     std::to_string(::getpid()));
  // A folder left by an earlier run with the same process id would bring its old store and cache
  // along.
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  if (useContent.empty()) {
    content.root = dir / "content";
    content.Make();
  } else {
    content.root = useContent;
  }

  // The listener can be called from a thread other than the test's, so it shares a lock with
  // ErrorLines and Logged. The line is copied because a string_view does not own its text.
  log::SetListener([this](log::Level level, std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(level, std::string(line));
  });
  store::SetPrefs(store::PreferenceStore::Open(dir / "data/prefs.sqlite"));
  analytics_ = std::make_unique<RecordedAnalytics>();
  audio::AudioConfig audio;
  audio.useVirtualDevice = true;
  sound::SetAudioSystem(std::make_unique<audio::AudioSystem>(audio));
  ui::Canvas::SetScreenSize(1080, 1920);
  assets::Resources::Instance().SetRoot(content.Builtin());
  GameUtils::SetIconLibraryLoader({});
  assets::CatalogOptions catalog;
  catalog.baseUrl = assets::RemoteCatalog::FileUrl(content.PackDir());
  catalog.cacheDir = dir / "data/cache";
  catalog.syncFiles = false;
  SetLockstep(true);  // frames step a virtual clock: loads must not depend on the machine's speed
  assets::SetCatalog(std::make_unique<assets::RemoteCatalog>(catalog, &net::Http()));
  services::HouseAdsConfig ads;
  ads.rewardedLoadSec = 1;
  ads.rewardedDurationSec = 2;
  services::SetAdMediation(std::make_unique<services::HouseAds>(ads));

  // These are statics that outlive a test, so each test starts from known values. Tests count on
  // the 5 coins: a reward of 10 has to end at 15.
  GameConfig::Coin = 5;
  GameConfig::listNewSongs.clear();
  GameConfig::SelectingSongId = {0, 0};
  GameConfig::SelectingCategory.clear();
  GameConfig::CurrentTestData = TestData();

  auto& scenes = SceneManager::Instance();
  // The lambda copies the pointer, not the text. That holds after the loop because the name is a
  // string literal.
  for (const char* name : {"TestScene"})
    scenes.Register(name, [this, name](Scene& s) {
      arrivedAt = name;
      s.CreateRoot(name);
    });
  RegisterGachaScene();
  RegisterSelectModHub();
}

void HubFixture::TearDown() {
  // Scenes go first and their pending nodes are destroyed next, while the audio, catalog, ads and
  // store they may still use are in place.
  SceneManager::Instance().Shutdown();
  frame::DestroyPending();
  GetServices().tweens.KillAll();
  AdNetworkManager::SetNoVideoPopup(nullptr);
  services::SetAdMediation(nullptr);
  assets::SetCatalog(nullptr);
  SetLockstep(false);
  sound::SetAudioSystem(nullptr);
  GameConfig::CurrentTestData = TestData();
  GameUtils::SetIconLibraryLoader({});
  store::Prefs().Commit();
  // Swapping in a memory store lets go of the one on file before its folder is removed below.
  store::SetPrefs(store::PreferenceStore::InMemory());
  analytics_.reset();
  // The listener captures this fixture, so it must be gone before the fixture is.
  log::SetListener({});
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of TearDown.
  fs::remove_all(dir, ec);
}

void HubFixture::StartHub(const std::vector<std::string>& extraMods, bool switchOn) {
  if (switchOn) {
    // The order of adding sets the mod index used in SelectingSongId: Alphabet 0, Door 1, BanBan
    // 2, and the extra mods from 3 on. A test that starts with {3, 0} therefore opens on its first
    // extra mod.
    ModsConfig::ClearActive();
    for (const char* mod : {"Alphabet", "Door", "BanBan"}) ModsConfig::AddMod(mod);
    for (const auto& mod : extraMods) ModsConfig::AddMod(mod);
  }
  StartSceneController::WriteCatalogUnlocks();
  auto& scenes = SceneManager::Instance();
  SceneLoader::CreateIn(scenes.Persistent());
  AdNetworkManager::Instance();
  scenes.LoadScene("SelectMod");
  // Settle checks its condition before it runs a frame, and Hub() throws while there is no
  // controller, so the scene gets one frame to open first.
  Frame();
  ASSERT_TRUE(Settle()) << "the hub's first selection did not finish loading";
}

void HubFixture::Frame(double dt) {
  // Stamped at the frame's start, where the clock will stand when they are handed over.
  for (auto& e : pending_) {
    e.time = frames_.Now() + dt;
    frames_.Inject(std::move(e));
  }
  pending_.clear();
  frames_.Frame(dt);
}

void HubFixture::Run(double seconds) {
  // The small margin keeps rounding in the running sum from adding a frame: Run(0.5) is 30 frames,
  // not 31.
  for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) Frame();
}

bool HubFixture::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  for (double t = 0; t < maxSeconds; t += 1.0 / 60) {
    if (done()) return true;
    Frame();
  }
  // The loop checks before each frame, so the effect of the last frame still needs this check.
  return done();
}

// True means that loading has ended, not that it succeeded: a failed selection settles too, with
// its error popup open.
bool HubFixture::Settle(double maxSeconds) {
  // The download popup stays up for its minimum time after a fast load, over the lists.
  return RunUntil([this] { return !Hub().loadingModClick && !Hub().dataLoadingToPlay && !Active("PopupLoading"); },
                  maxSeconds);
}

SelectModSceneController& HubFixture::Hub() {
  Node* n = SceneManager::Instance().Find("SelectModSceneController");
  auto* c = n ? n->GetComponent<SelectModSceneController>() : nullptr;
  // Throwing fails the test with a message, where a null reference would crash the whole run.
  if (!c) throw std::runtime_error("the hub is not open");
  return *c;
}

Node* HubFixture::Find(const std::string& name) { return SceneManager::Instance().Find(name); }

Node* HubFixture::SongRow(const std::string& song) {
  Node* list = Find("SongItems");
  for (const auto& child : list->Children())
    if (child->Name() == song) return child.get();
  return nullptr;
}

ToggleModItem* HubFixture::ModCard(const std::string& mod) {
  Node* list = Find("ModItems");
  for (const auto& child : list->Children())
    if (child->Name() == mod) return child->GetComponent<ToggleModItem>();
  return nullptr;
}

SongItem* HubFixture::Song(const std::string& song) {
  Node* row = SongRow(song);
  return row ? row->GetComponent<SongItem>() : nullptr;
}

std::vector<std::string> HubFixture::Shown(const char* container) {
  std::vector<std::string> names;
  // Looks at the child's own flag only, so cards kept for reuse but switched off are left out, and
  // a hidden parent makes no difference.
  for (const auto& child : Find(container)->Children())
    if (child->ActiveSelf()) names.push_back(child->Name());
  return names;
}

bool HubFixture::Active(const std::string& name) {
  Node* n = Find(name);
  return n && n->ActiveInHierarchy();
}

bool HubFixture::Tap(const std::string& name) {
  Node* n = Find(name);
  auto* button = n ? n->GetComponent<ui::Button>() : nullptr;
  // Click goes straight to the button without a pointer hit test, so a popup or input lock drawn
  // over it does not stop the tap. Tests of blocked input have to use Drag.
  if (!button || !button->interactable || !button->IsActiveAndEnabled()) return false;
  button->Click();
  return true;
}

bool HubFixture::CloseAd() {
  // Tries the tap again before each frame, since the button refuses it until the countdown ends;
  // gives up after 15 s of virtual time.
  return RunUntil([this] { return Tap("AdClose"); }, 15);
}

// One event per frame, so the scene sees each position: steps + 2 frames in all. A drag of 600
// units in 6 steps moves 100 units a frame and reaches `to` before the release.
void HubFixture::Drag(Vec2 from, Vec2 to, int steps) {
  auto event = [](input::EventType type, Vec2 p) {
    input::InputEvent e;
    e.type = type;
    e.position = p;
    return e;
  };
  pending_.push_back(event(input::EventType::PointerDown, from));
  Frame();
  for (int i = 1; i <= steps; ++i) {
    pending_.push_back(event(input::EventType::PointerMove, from + (to - from) * (float(i) / float(steps))));
    Frame();
  }
  pending_.push_back(event(input::EventType::PointerUp, to));
  Frame();
}

void HubFixture::Wheel(Vec2 at, Vec2 wheel) {
  input::InputEvent e;
  e.type = input::EventType::PointerMove;
  e.position = at;
  // The move comes first in the same frame, so the pointer is already over the target when the
  // wheel event arrives.
  pending_.push_back(e);
  e.type = input::EventType::Wheel;
  e.wheel = wheel;
  pending_.push_back(e);
  Frame();
}

int HubFixture::ErrorLines() {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& [level, line] : lines_) n += level >= log::Level::Error ? 1 : 0;
  return n;
}

bool HubFixture::Logged(const std::string& line) {
  std::lock_guard lock(mutex_);
  // The whole line has to match, not a part of it.
  for (const auto& [level, l] : lines_)
    if (l == line) return true;
  return false;
}

bool HubFixture::Event(const std::string& line) const {
  for (const auto& e : Events())
    if (e == line) return true;
  return false;
}

// A missing key reads as 0 and so as false; only a stored 1 counts as true.
bool HubFixture::StoreBool(const std::string& key) { return store::Prefs().GetInt(key, 0) == 1; }

}  // namespace hub_test
