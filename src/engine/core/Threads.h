#pragma once
// Whether this build can start threads. The browser build without shared memory cannot: the work
// a worker would do then runs inline when it is handed over, and its result still waits for the
// next poll, as in lockstep (engine/core/Lockstep.h). Everything else stays as on a device.
#include <atomic>

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreads = false;
#else
inline constexpr bool kThreads = true;
#endif

// The browser build (the page), with or without threads.
#if defined(__EMSCRIPTEN__)
inline constexpr bool kPage = true;
#else
inline constexpr bool kPage = false;
#endif

// The browser's threads build runs each thread on a web worker from a pool the page makes before
// start-up: a worker made later only starts once the frame has returned to the browser, so a frame
// that waits for a new thread would wait forever. The engine keeps within the pool there:
//   kQueueThreads  long-lived job queues (JobQueue): the HTTP client's file reader, the catalog's
//                  hasher and its index parser, the renderer's freer of uploaded pixels
//   kJobThreads    threads of flow::RunOnWorker at once (more jobs wait for one of them)
// (The game's file work, which its caller waits for, runs inline there: framework/File.cpp.)
// The build reads kPageThreadPool from this file for the pool's size.
inline constexpr int kQueueThreads = 4;
inline constexpr int kJobThreads = 4;
inline constexpr int kPageThreadPool = 8;
static_assert(kPageThreadPool == kQueueThreads + kJobThreads);

// The most flow::RunOnWorker threads at once; 0: one thread per job (a device starts them freely).
inline constexpr int kJobThreadLimit = kPage ? kJobThreads : 0;

// Job queue threads alive now (JobQueue counts them); in the page, one more than kQueueThreads says
// so on the console ("more job queues than the page's worker pool holds").
inline std::atomic<int> liveQueueThreads{0};

}  // namespace engine
