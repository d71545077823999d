// Process-wide device facts and share sheet.
#include "engine/services/DeviceInfo.h"
#include "engine/services/ShareSheet.h"

namespace engine::services {
namespace {
std::unique_ptr<ShareSheet>& GlobalShareSheet() {
  // Created on first use, so GetShareSheet has an object to return even before the application
  // sets one.
  static std::unique_ptr<ShareSheet> sheet = std::make_unique<RecordingShareSheet>();
  return sheet;
}
}  // namespace

DeviceInfo& Device() {
  static DeviceInfo device;
  return device;
}

ShareSheet& GetShareSheet() { return *GlobalShareSheet(); }

void SetShareSheet(std::unique_ptr<ShareSheet> sheet) {
  // Null brings back a recording sheet. The old sheet is destroyed, ending references to it.
  GlobalShareSheet() = sheet ? std::move(sheet) : std::make_unique<RecordingShareSheet>();
}

}  // namespace engine::services
