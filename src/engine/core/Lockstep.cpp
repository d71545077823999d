/*
 * Holds one process-wide flag, atomic so threads can read it without a lock.
 */
#include "engine/core/Lockstep.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<bool> lockstep{false};
}  // namespace

void SetLockstep(bool on) { lockstep.store(on); }
bool Lockstep() { return lockstep.load(); }

}  // namespace engine
