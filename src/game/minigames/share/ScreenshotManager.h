#pragma once
// Screenshot and share for the dress-up game.
//
//   ShareScreenshotManager::CaptureScreenshot(captureDone, spriteLoaded);
//     the screen goes to <data folder>/Screenshot.png at the end of this frame; 1 s later captureDone
//     runs and the file is read back through a file:// texture request; spriteLoaded gets the
//     picture (the whole texture, pivot in the middle, 100 pixels per unit) or nullptr when it
//     could not be read ("Error loading screenshot <why>" is logged).
//   ShareScreenshotManager::SharePicture();   hands the file to the share sheet
//
// Every capture overwrites the same file. takeScreenShot is the developer's capture on G.
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

using SpriteLoadedCallback = std::function<void(std::shared_ptr<const engine::render::Sprite>)>;

class ScreenshotManager : public engine::Component {
 public:
  static constexpr const char* kFileName = "Screenshot.png";
  // The one manager: a node "ScreenshotManager" kept across scenes, made on first use.
  static ScreenshotManager& Instance();

  // Asks for the screen to be written to the capture file at the end of the frame.
  void CaptureScreenshot();
  // The capture file: the data folder + "/Screenshot.png".
  std::filesystem::path GetFullPath() const;
  // The read-back sequence only (see the file comment).
  void GetScreenshotAsSprite(std::function<void()> CaptureDone, SpriteLoadedCallback SpriteLoaded);

  void OnDestroy() override;

 private:
  static ScreenshotManager* instance_;
};

// Hands files to the platform's share sheet.
class ShareManager {
 public:
  static ShareManager& Instance();
  // Shares one file (no type given); false when the sheet refused it (it logged why).
  bool SharePicture(const std::filesystem::path& path);
  // Whether sharing takes the player out of the game (the game then waits for the focus to return).
  bool LeavesApplication() const;
};

class ShareScreenshotManager {
 public:
  ShareScreenshotManager() = delete;
  static void CaptureScreenshot(std::function<void()> CaptureDone, SpriteLoadedCallback SpriteLoaded);
  static bool SharePicture();
};

// Developer capture: on G the screen is asked to be 640 x 1136 windowed and is written to the data
// folder as "ScreenShot-" + width + "X" + height + "-" + counter + ".png" (the size the screen has
// after asking), the counter being the stored "number" (default 0), then "number" + 1 is stored.
class takeScreenShot : public engine::Component {
 public:
  static constexpr int kWidth = 640, kHeight = 1136;
  std::string resolution = "640X1136";
  // The capture's file name for this screen size and counter.
  static std::string FileName(int width, int height, int counter);
  void Capture();
  void Update() override;
};
