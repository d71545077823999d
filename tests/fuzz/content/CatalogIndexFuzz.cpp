// libFuzzer target: the catalog index reader over arbitrary text. Traps when an accepted index
// breaks what the cache relies on (contained paths, digests, sizes, known dependencies) or when a
// refusal carries no reason.
#include "engine/core/Log.h"
#include "engine/assets/CatalogIndex.h"
#include "engine/assets/Sha256.h"

using engine::assets::CatalogIndex;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::SetQuiet(true);  // most inputs are refused with a log line
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto index = CatalogIndex::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!index) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  for (const auto& [key, entry] : index->entries) {
    if (key.empty()) __builtin_trap();
    for (const auto& f : entry.files) {
      if (!CatalogIndex::IsSafePath(f.path) || !engine::assets::Sha256::IsHex(f.sha256) ||
          f.size > CatalogIndex::kMaxFileBytes)
        __builtin_trap();
    }
    for (const auto& d : entry.dependencies)
      if (!index->Find(d)) __builtin_trap();
  }
  return 0;
}
