#pragma once
// Programmer errors fail loudly with a sentence naming the likely mistake.
// Runtime failures (bad files, no network) are answered to the caller instead.
#include <cstdio>
#include <cstdlib>

#define ENG_ASSERT(cond)                                                                \
  do {                                                                                  \
    if (!(cond)) {                                                                      \
      std::fprintf(stderr, "%s:%d: assertion failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                     \
    }                                                                                   \
  } while (0)
