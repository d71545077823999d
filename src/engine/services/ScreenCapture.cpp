/*
 * Keeps a queue of capture requests and one replaceable resolution handler in function-local
 * statics, so both exist from first use; the code takes no locks.
 */
#include "engine/services/ScreenCapture.h"

#include <utility>

namespace engine::services {
namespace {

std::vector<CaptureRequest>& Pending() {
  static std::vector<CaptureRequest> pending;
  return pending;
}

std::function<bool(int, int)>& ResolutionHandler() {
  static std::function<bool(int, int)> handler;
  return handler;
}

}  // namespace

void RequestScreenCapture(std::filesystem::path file, std::function<void(bool ok)> done) {
  Pending().push_back({std::move(file), std::move(done)});
}

bool HasPendingScreenCaptures() { return !Pending().empty(); }

// Swapping in an empty queue means that a callback asking for another capture adds to the next
// batch, not to the one being run.
std::vector<CaptureRequest> TakePendingScreenCaptures() { return std::exchange(Pending(), {}); }

bool SetScreenResolution(int width, int height) {
  return width > 0 && height > 0 && ResolutionHandler() && ResolutionHandler()(width, height);
}

void SetScreenResolutionHandler(std::function<bool(int, int)> handler) { ResolutionHandler() = std::move(handler); }

}  // namespace engine::services
