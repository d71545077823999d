#pragma once
// The generators' shared seeded randomness, under this generator's namespace.
#include "contentgen_common/Rng.h"

namespace contentgen::music {
using contentgen::Hash;
using contentgen::HashCombine;
using contentgen::Rng;
}  // namespace contentgen::music
