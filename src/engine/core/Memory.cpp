#include "engine/core/Memory.h"

#include <cstdio>

// Under a sanitizer the allocator is the sanitizer's: the C library's heap calls do not apply
// (malloc_trim would walk heaps that were never set up).
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define BEATBOUT_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define BEATBOUT_OWN_ALLOCATOR 1
#endif
#if defined(__GLIBC__) && !defined(BEATBOUT_OWN_ALLOCATOR)
#define BEATBOUT_GLIBC_HEAP 1
#include <malloc.h>
#endif
#if defined(__linux__)
#include <unistd.h>
#endif

namespace engine::memory {

void KeepBigBuffersMapped() {
#if defined(BEATBOUT_GLIBC_HEAP)
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

void ReturnFreedMemory() {
#if defined(BEATBOUT_GLIBC_HEAP)
  malloc_trim(0);
#endif
}

long long ResidentBytes() {
#if defined(__linux__)
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long long pages = 0, resident = 0;
  const int read = std::fscanf(f, "%lld %lld", &pages, &resident);
  std::fclose(f);
  return read == 2 ? resident * sysconf(_SC_PAGESIZE) : 0;
#else
  return 0;
#endif
}

}  // namespace engine::memory
