#pragma once
// Whether this build can start threads. The browser build without shared memory cannot: the work
// a worker would do then runs inline when it is handed over, and its result still waits for the
// next poll, as in lockstep (engine/core/Lockstep.h). Everything else stays as on a device.
namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreads = false;
#else
inline constexpr bool kThreads = true;
#endif

}  // namespace engine
