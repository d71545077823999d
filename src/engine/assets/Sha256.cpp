/*
 * Computes SHA-256 digests with one OpenSSL context per object: bytes go in through Update,
 * FinalHex turns the result into text and starts the context over, and the static helpers run that
 * same cycle on a string or a file. A moved-from object holds no context, so methods that need one
 * create it on demand.
 */
#include "engine/assets/Sha256.h"

#include "engine/core/Assert.h"

#include <openssl/evp.h>

#include <cstdio>
#include <vector>

namespace engine::assets {

struct Sha256::Ctx {
  EVP_MD_CTX* md = nullptr;
  Ctx() : md(EVP_MD_CTX_new()) {
    ENG_ASSERT(md && "EVP_MD_CTX_new failed: out of memory");
    EVP_DigestInit_ex(md, EVP_sha256(), nullptr);
  }
  ~Ctx() { EVP_MD_CTX_free(md); }
};

Sha256::Sha256() : ctx_(std::make_unique<Ctx>()) {}
Sha256::~Sha256() = default;
Sha256::Sha256(Sha256&&) noexcept = default;
Sha256& Sha256::operator=(Sha256&&) noexcept = default;

Sha256::Sha256(const Sha256& other) : ctx_(std::make_unique<Ctx>()) {
  if (other.ctx_) EVP_MD_CTX_copy_ex(ctx_->md, other.ctx_->md);
}

Sha256& Sha256::operator=(const Sha256& other) {
  if (this != &other) {
    if (!ctx_) ctx_ = std::make_unique<Ctx>();
    if (other.ctx_) EVP_MD_CTX_copy_ex(ctx_->md, other.ctx_->md);
  }
  return *this;
}

void Sha256::Update(const void* data, size_t size) {
  if (!ctx_) ctx_ = std::make_unique<Ctx>();
  if (size > 0) EVP_DigestUpdate(ctx_->md, data, size);
}

std::string Sha256::FinalHex() {
  if (!ctx_) ctx_ = std::make_unique<Ctx>();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_DigestFinal_ex(ctx_->md, digest, &n);
  static constexpr char kDigits[] = "0123456789abcdef";
  // Two digits per byte, high half first: 0xA7 gives 10 and 7, written "a7", so 32 bytes become 64
  // characters.
  std::string hex(static_cast<size_t>(n) * 2, '0');
  for (unsigned int i = 0; i < n; ++i) {
    hex[2 * i] = kDigits[digest[i] >> 4];
    hex[2 * i + 1] = kDigits[digest[i] & 15];
  }
  // A finished context takes no more data until it is initialised again.
  Reset();
  return hex;
}

void Sha256::Reset() {
  if (!ctx_) ctx_ = std::make_unique<Ctx>();
  EVP_DigestInit_ex(ctx_->md, EVP_sha256(), nullptr);
}

std::string Sha256::Hex(std::string_view bytes) {
  Sha256 h;
  h.Update(bytes);
  return h.FinalHex();
}

bool Sha256::HashFile(const std::filesystem::path& path, std::string& hex, uint64_t* hashed, uint64_t limit) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  Sha256 h;
  std::vector<char> buffer(256 * 1024);
  uint64_t done = 0;
  bool ok = true;
  while (done < limit) {
    // With a limit of 300 KiB the reads ask for 256 and then 44 KiB, never past the limit.
    const size_t want = static_cast<size_t>(std::min<uint64_t>(buffer.size(), limit - done));
    const size_t n = std::fread(buffer.data(), 1, want, f);
    h.Update(buffer.data(), n);
    done += n;
    if (n < want) {
      // A short read is either the end of the file, which still succeeds, or an error; only ferror
      // tells them apart.
      ok = !std::ferror(f);
      break;
    }
  }
  std::fclose(f);
  // On failure the caller's hex and hashed stay untouched.
  if (!ok) return false;
  if (hashed) *hashed = done;
  hex = h.FinalHex();
  return true;
}

bool Sha256::IsHex(std::string_view text) {
  if (text.size() != 64) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace engine::assets
