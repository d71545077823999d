/*
 * Writes the screen to a file, reads it back as a sprite and passes the file to the share sheet; a
 * separate component makes numbered developer captures. ShareScreenshotManager asks for the
 * capture first and then starts the read-back, which waits, loads the file through the HTTP client
 * and decodes it. Both steps and the later share take their path from GetFullPath, so they agree
 * on the file. The read-back runs as a coroutine owned by the manager.
 */
#include "game/minigames/share/ScreenshotManager.h"

#include "engine/assets/RemoteCatalog.h"
#include "engine/core/Log.h"
#include "engine/flow/Task.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/ScreenCapture.h"
#include "engine/services/ShareSheet.h"
#include "engine/store/PreferenceStore.h"

#include <fmt/format.h>

ScreenshotManager* ScreenshotManager::instance_ = nullptr;

ScreenshotManager& ScreenshotManager::Instance() {
  if (instance_) return *instance_;
  engine::Node* n = engine::SceneManager::Instance().Persistent().CreateRoot("ScreenshotManager");
  // The pointer is set here and nowhere else, so only the component made by this function becomes
  // the shared one.
  instance_ = n->AddComponent<ScreenshotManager>();
  return *instance_;
}

void ScreenshotManager::OnDestroy() {
  // Only the shared instance clears the pointer, so destroying another copy leaves it in place.
  // After it is cleared, the next Instance call builds a new manager.
  if (instance_ == this) instance_ = nullptr;
}

std::filesystem::path ScreenshotManager::GetFullPath() const {
  return engine::services::Device().persistentDataPath.string() + "/" + kFileName;
}

void ScreenshotManager::CaptureScreenshot() {
  // The callback holds its own copy of the path, so it needs nothing from the manager when the
  // result comes.
  engine::services::RequestScreenCapture(GetFullPath(), [path = GetFullPath()](bool ok) {
    if (!ok) engine::log::Warn("screenshot {} was not written", path.string());
  });
}

namespace {

// Shared by the request's callback and the waiting coroutine through a shared_ptr, so a late
// answer still has somewhere to write after the coroutine is gone.
struct ReadBack {
  bool finished = false;
  engine::net::HttpResponse response;
};

// Takes its arguments by value because a coroutine keeps them in its frame across waits;
// references to the caller's temporaries would dangle after the first one. When the sequence runs
// to its end, loaded is called once, with a sprite or with nullptr; if it is stopped earlier,
// loaded is not called.
engine::flow::Task ReadBackSequence(std::filesystem::path path, std::function<void()> captureDone,
                                    SpriteLoadedCallback loaded) {
  co_await engine::flow::Seconds(1.0);
  if (captureDone) captureDone();
  auto state = std::make_shared<ReadBack>();
  const std::string url = engine::assets::RemoteCatalog::FileUrl(path);
  const engine::net::RequestId id = engine::net::Http().Get(url, {}, [state](const engine::net::HttpResponse& r) {
    state->response = r;
    state->finished = true;
  });
  // The destructor runs on a normal end as well as on a stop, so it looks at finished: a completed
  // request is left alone and only a pending one is cancelled.
  struct CancelOnStop {  // a sequence stopped with its owner drops the request
    engine::net::RequestId id;
    std::shared_ptr<ReadBack> state;
    ~CancelOnStop() {
      if (!state->finished) engine::net::Http().Cancel(id);
    }
  } cancel{id, state};
  ReadBack& result = *state;
  auto arrived = engine::flow::Until([&result] { return result.finished; });  // named: see Task.h
  co_await arrived;
  std::shared_ptr<engine::render::Texture> texture;
  // Starts with the request's own error text; a file that arrived but does not decode replaces it,
  // so the log tells the two failures apart.
  std::string error = state->response.error;
  if (state->response.ok) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(state->response.body.data());
    texture = engine::render::Texture::FromEncoded({bytes, state->response.body.size()}, path.filename().string());
    if (!texture) error = "the file is not a picture";
  }
  if (!texture) {
    engine::log::Error("Error loading screenshot {}", error);
    if (loaded) loaded(nullptr);
    co_return;
  }
  // A scale of 100 pixels per unit makes a 640 x 1136 picture 6.4 x 11.36 units, with the pivot at
  // its centre.
  auto sprite =
      std::make_shared<const engine::render::Sprite>(engine::render::Sprite::FromTexture(texture, 100, {0.5f, 0.5f}));
  if (loaded) loaded(std::move(sprite));
}

}  // namespace

void ScreenshotManager::GetScreenshotAsSprite(std::function<void()> CaptureDone, SpriteLoadedCallback SpriteLoaded) {
  engine::StartCoroutine(*this, ReadBackSequence(GetFullPath(), std::move(CaptureDone), std::move(SpriteLoaded)));
}

ShareManager& ShareManager::Instance() {
  // A function-local static is built on the first call and lives until the program ends, so
  // callers never own it.
  static ShareManager manager;
  return manager;
}

bool ShareManager::SharePicture(const std::filesystem::path& path) {
  return engine::services::GetShareSheet().ShareFile(path);
}

bool ShareManager::LeavesApplication() const { return engine::services::GetShareSheet().LeavesApplication(); }

void ShareScreenshotManager::CaptureScreenshot(std::function<void()> CaptureDone, SpriteLoadedCallback SpriteLoaded) {
  ScreenshotManager& m = ScreenshotManager::Instance();
  // The capture is asked for before the read-back starts, so the latter's one-second wait also
  // covers the writing of the file.
  m.CaptureScreenshot();
  m.GetScreenshotAsSprite(std::move(CaptureDone), std::move(SpriteLoaded));
}

bool ShareScreenshotManager::SharePicture() {
  return ShareManager::Instance().SharePicture(ScreenshotManager::Instance().GetFullPath());
}

std::string takeScreenShot::FileName(int width, int height, int counter) {
  return fmt::format("ScreenShot-{}X{}-{}.png", width, height, counter);
}

namespace {

// A new window size shows from the next frame on, so the capture waits for it.
engine::flow::Task CaptureNextFrame(std::filesystem::path file, std::string name) {
  co_await engine::flow::NextFrame();
  engine::services::RequestScreenCapture(file, [name](bool ok) {
    if (ok) engine::log::Info("developer capture {} written", name);
    else engine::log::Warn("developer capture {} was not written", name);
  });
}

}  // namespace

// Names the file by the size the screen should have when the capture runs: the requested one if
// accepted, otherwise the device's. The first accepted capture is "ScreenShot-640X1136-0.png".
void takeScreenShot::Capture() {
  auto& device = engine::services::Device();
  const bool accepted = engine::services::SetScreenResolution(kWidth, kHeight);
  const int width = accepted ? kWidth : device.screenWidth;
  const int height = accepted ? kHeight : device.screenHeight;
  auto& store = engine::store::Prefs();
  const int counter = store.GetInt("number", 0);
  const std::string name = FileName(width, height, counter);
  engine::StartCoroutine(*this, CaptureNextFrame(device.persistentDataPath / name, name));
  // Raised as soon as the capture is started, without waiting for its result, so the next press
  // gets a new name; a failed capture leaves a gap in the numbers.
  store.SetInt("number", counter + 1);
}

void takeScreenShot::Update() {
  if (engine::input::Input::Instance().GetKeyDown("G")) Capture();
}
