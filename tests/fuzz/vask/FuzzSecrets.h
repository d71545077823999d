#pragma once
// The secrets the decrypt target and its seeds use (the lengths the device settings require).
namespace fuzz_secrets {
inline constexpr const char* kPassword = "fuzz-password-20char";
inline constexpr const char* kSalt = "fuzz-salt-18-chars";
inline constexpr const char* kIv = "fuzz-iv-16-chars";
}  // namespace fuzz_secrets
