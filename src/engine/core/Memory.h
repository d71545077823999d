#pragma once
// The process heap and the system. Decoded songs and pictures are large and short-lived (a song's
// tracks are tens of megabytes); left to its defaults the C library keeps what they freed for
// itself, so resident memory only ever grows over a long session.

namespace engine::memory {

// Once at start-up: buffers of a megabyte and more get mappings of their own, which go back to the
// system as soon as they are freed (the library would otherwise raise that threshold after the
// first such free and serve later big buffers from a heap it never shrinks).
void KeepBigBuffersMapped();
// After a load has freed its scratch buffers: returns the free pages of every heap to the system.
// Safe on any thread; costs about a millisecond per hundred megabytes of heap, so call it off the
// frame thread where one is at hand.
void ReturnFreedMemory();
// Resident memory of the process in bytes (0 where the system does not say).
long long ResidentBytes();

}  // namespace engine::memory
