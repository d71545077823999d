#pragma once
// Screen captures asked for by the game. RequestScreenCapture queues a PNG file; the application
// draws the frame, writes every queued file at the end of that frame (after drawing, before the
// window shows it) and then runs each request's callback with the outcome (false when nothing could
// be drawn or the file could not be written). Frame thread only.
//
// The developer capture may first ask for another window size: SetScreenResolution answers whether
// the platform took it (false when the application installed no handler, as in headless runs).
#include <filesystem>
#include <functional>
#include <vector>

namespace engine::services {

struct CaptureRequest {
  std::filesystem::path file;
  std::function<void(bool ok)> done;
};

void RequestScreenCapture(std::filesystem::path file, std::function<void(bool ok)> done = {});
bool HasPendingScreenCaptures();
// The application: the requests queued so far (the queue is emptied).
std::vector<CaptureRequest> TakePendingScreenCaptures();

// Asks for a windowed screen of width x height pixels; true when the platform took it.
bool SetScreenResolution(int width, int height);
// The application: how a resolution is set (empty: refused).
void SetScreenResolutionHandler(std::function<bool(int width, int height)> handler);

}  // namespace engine::services
