#pragma once
// The game's scenes for the runtime, and what the application tells the game at start.
//
//   GameOptions options;                // from the command line
//   RegisterGameScenes(options);        // after the engine services (store, analytics, HTTP, ads) exist
//   SceneManager::Instance().LoadScene(FirstSceneName());
//
// The first scene is the start-up scene; it hands over to "SelectMod", or with options.scene (and
// options.song) to that scene with that song selected.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct GameOptions {
  std::string switchUrl;                  // --switch-url: the mod-switch document's address ("" = the setting)
  std::vector<std::string> contentRoots;  // content folders or addresses, searched in order (builtin/, pack/)
  std::filesystem::path dataFolder;       // --data-dir: the player's data folder (the level editor saves there)
  std::filesystem::path settingsFolder;   // the shipped settings (startup.json, ads.json, AdNetworkManager.json)
  bool offline = false;                   // --offline
  std::string scene;                      // --scene: open this scene after start-up ("" = "SelectMod")
  std::string song;                       // --song: full name of the song to select first
  bool asDad = false;                     // --as-dad
  std::optional<uint64_t> randomSeed;     // seeds the game's draws (headless runs: --seed); none: the device
};

// Reads the settings, connects the game's pieces to one another and registers every scene.
void RegisterGameScenes(const GameOptions& options);
// The scene the application opens first.
const char* FirstSceneName();
// The options given to RegisterGameScenes.
const GameOptions& CurrentGameOptions();
