#pragma once
// The engine services of one run, created by the application in dependency order and reached by
// the game through the module accessors (Prefs(), the scene manager, ...). Screens never create them.
#include "CommandLine.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine::render {
class Renderer;
}

namespace app {

struct EngineSetup {
  std::filesystem::path dataDir;
  bool dataDirWritable = false;
  std::filesystem::path contentDir;   // local content folder (builtin/, pack/), empty when the content is remote
  std::string packUrl;                // where the remote content pack is served
  std::filesystem::path settingsDir;  // the shipped settings (resources/settings)
};

// Creates the data folder, the log file, the store, the backend, the clocks and the renderer.
// A headless run draws (and loads a GL driver) only for --screenshot or when `scriptShoots`.
// Answers false (after logging why) when the run cannot start at all.
bool StartEngine(const Options& options, EngineSetup& setup, bool scriptShoots = false);
// Queues a PNG of the frame being drawn (written after rendering); false without a renderer.
bool QueueScreenshot(const std::string& file);
// Draws the current state again (used for the screenshot at the end of a run).
void RenderNow();
// Commits the store and releases the services; false when the last changes could not be written.
bool StopEngine();

}  // namespace app
