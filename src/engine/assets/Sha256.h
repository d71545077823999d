#pragma once
// SHA-256 through OpenSSL, fed piece by piece: downloads hash their bytes while they arrive, the
// cache and the content tools hash whole files. Hex digests are lower case, 64 characters.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine::assets {

class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(Sha256&&) noexcept;
  Sha256& operator=(Sha256&&) noexcept;
  // A copy continues independently from the same state (a resumed download keeps the prefix's).
  Sha256(const Sha256& other);
  Sha256& operator=(const Sha256& other);

  void Update(const void* data, size_t size);
  void Update(std::string_view bytes) { Update(bytes.data(), bytes.size()); }
  // The digest of everything fed so far; the state starts over afterwards.
  std::string FinalHex();
  // Starts over without a digest.
  void Reset();

  // The digest of a string.
  static std::string Hex(std::string_view bytes);
  // The digest of a file's first `limit` bytes (all of it by default); false when unreadable.
  // `hashed` tells how many bytes were read (shorter than limit at the end of the file).
  static bool HashFile(const std::filesystem::path& path, std::string& hex, uint64_t* hashed = nullptr,
                       uint64_t limit = UINT64_MAX);
  // 64 lower-case hex digits.
  static bool IsHex(std::string_view text);

 private:
  struct Ctx;
  std::unique_ptr<Ctx> ctx_;
};

}  // namespace engine::assets
