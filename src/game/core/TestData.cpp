/*
 * Drops a song's loaded content, then calls one process-wide hook, if set, to unload it.
 */
#include "game/core/TestData.h"

#include <utility>

void TestData::Clear() {
  voiceClip.reset();
  instClip.reset();
  dadObject.reset();
  bfObject.reset();
  // Runs after the resets, so these references no longer hold the assets.
  if (auto& hook = UnloadHook()) hook();
}

void TestData::SetUnloadUnusedAssets(std::function<void()> hook) { UnloadHook() = std::move(hook); }

std::function<void()>& TestData::UnloadHook() {
  static std::function<void()> hook;
  return hook;
}
