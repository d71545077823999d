#pragma once
// Lockstep, for runs on a virtual clock (headless runs and tests): background work already started
// when a frame polls it (file reads, hashes, decodes) is waited for, so it answers in the next frame
// however busy the machine is and runs are deterministic. Network transfers stay asynchronous.
// Off by default: a real device never waits.
namespace engine {

void SetLockstep(bool on);
bool Lockstep();

}  // namespace engine
