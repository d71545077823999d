/*
 * Turns text into Base64 of AES-256-CBC cipher text and back. Encrypt gets the key and IV from
 * Secrets, pads the text, ciphers it and encodes the result; Decrypt runs these steps in reverse
 * and strips the trailing NULs. The overloads without secrets take them from Device and call the
 * explicit ones. Calls share one cached key, guarded by a mutex.
 */
#include "game/framework/Cryptography.h"

#include "game/framework/Device.h"

#include <openssl/evp.h>

#include <memory>
#include <mutex>

namespace Vask {
namespace crypto {

Bytes Pbkdf2Sha1(std::string_view password, std::string_view salt, int iterations, size_t length) {
  Bytes key(length);
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), iterations,
                        EVP_sha1(), static_cast<int>(length), key.data()) != 1)
    key.clear();
  return key;
}

bool AesCbc(bool encrypt, const Bytes& key, const Bytes& iv, std::string_view data, std::string& out,
            std::string& error) {
  // OpenSSL gets bare pointers below and reads 32 key bytes and 16 IV bytes whatever the vectors
  // hold, so the sizes are checked first.
  if (key.size() != 32 || iv.size() != 16) {
    error = "the cipher needs a 32-byte key and a 16-byte IV";
    return false;
  }
  if (data.size() % 16 != 0) {
    error = "the data is not a whole number of 16-byte blocks (" + std::to_string(data.size()) + " bytes)";
    return false;
  }
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  // This overwrites `out` before `data` is read, so the two must not share storage.
  out.assign(data.size(), '\0');
  int n = 0, tail = 0;
  // The && chain stops at the first failure, a null context included. With padding off, the output
  // is as long as the input. Final writes behind the n bytes that Update has already produced.
  const bool ok =
      ctx && EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) == 1 &&
      EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1 &&
      EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n,
                       reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size())) == 1 &&
      EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + n, &tail) == 1;
  if (!ok) {
    out.clear();
    error = "the cipher failed";
    return false;
  }
  out.resize(static_cast<size_t>(n + tail));
  return true;
}

std::string Base64Encode(std::string_view bytes) {
  // Each started group of 3 bytes becomes 4 characters: 32 bytes give 4 * (34 / 3) = 44.
  // EVP_EncodeBlock also writes a closing NUL, which falls on the string's own terminator and is
  // not counted in n.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

bool Base64Decode(std::string_view text, std::string& out) {
  out.clear();
  if (text.size() % 4 != 0) return false;
  // EVP_DecodeBlock skips surrounding blanks and counts padding as zero bytes: check the text
  // ourselves so only the canonical form passes.
  size_t pad = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool alpha =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    if (c == '=') {
      // In "QQ==" the signs at 2 and 3 pass and pad becomes 2. "Q=Q=" fails here at index 1, and
      // "QQ=Q" fails below because a letter follows padding.
      if (i + 2 < text.size()) return false;  // '=' only in the last two places
      ++pad;
    } else if (!alpha || pad > 0) {
      return false;
    }
  }
  if (text.empty()) return true;
  out.assign(3 * (text.size() / 4), '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0 || static_cast<size_t>(n) != out.size()) {
    out.clear();
    return false;
  }
  // Drops the zero bytes that stood for '=': "QQ==" decodes to 3 bytes, and removing 2 leaves "A".
  out.resize(out.size() - pad);
  return true;
}

}  // namespace crypto

namespace {

bool Secrets(std::string_view password, std::string_view salt, std::string_view iv, crypto::Bytes& key,
             crypto::Bytes& ivBytes, std::string& error) {
  if (password.empty() || salt.empty() || iv.size() != 16) {
    error = "the file secrets are not set (password, salt, and a 16-character IV)";
    return false;
  }
  // The derivation is slow by design: keep the last key, the secrets rarely change.
  static std::mutex mutex;
  static std::string lastPassword, lastSalt;
  static crypto::Bytes lastKey;
  {
    std::lock_guard lock(mutex);
    // The IV plays no part in the derivation, so a new IV alone reuses the key. A failed
    // derivation leaves lastKey empty, which makes the next call try again.
    if (lastKey.empty() || lastPassword != password || lastSalt != salt) {
      lastKey = crypto::Pbkdf2Sha1(password, salt, 1000, 32);
      lastPassword = password;
      lastSalt = salt;
    }
    // Copied while the lock is held, because another thread may replace lastKey as soon as it is
    // released.
    key = lastKey;
  }
  if (key.size() != 32) {
    error = "the key derivation failed";
    return false;
  }
  ivBytes.assign(iv.begin(), iv.end());
  return true;
}

}  // namespace

bool Cryptography::Encrypt(std::string_view input, std::string_view password, std::string_view salt,
                           std::string_view iv, std::string& base64, std::string& error) {
  crypto::Bytes key, ivBytes;
  if (!Secrets(password, salt, iv, key, ivBytes, error)) return false;
  std::string padded(input);
  // Rounds up to whole blocks, as AesCbc requires: 20 bytes become 35 / 16 * 16 = 32, while 16
  // stay 16.
  padded.resize((padded.size() + 15) / 16 * 16, '\0');
  std::string cipher;
  if (!crypto::AesCbc(true, key, ivBytes, padded, cipher, error)) return false;
  base64 = crypto::Base64Encode(cipher);
  return true;
}

bool Cryptography::Decrypt(std::string_view encryptedText, std::string_view password, std::string_view salt,
                           std::string_view iv, std::string& plainText, std::string& error) {
  crypto::Bytes key, ivBytes;
  if (!Secrets(password, salt, iv, key, ivBytes, error)) return false;
  std::string cipher;
  if (!crypto::Base64Decode(encryptedText, cipher)) {
    error = "the cipher text is not Base64";
    return false;
  }
  if (!crypto::AesCbc(false, key, ivBytes, cipher, plainText, error)) return false;
  while (!plainText.empty() && plainText.back() == '\0') plainText.pop_back();
  // True means that the text had the right form and the cipher ran, not that the key matched;
  // File::Decode leaves the content to the object's FromJson.
  return true;
}

std::string Cryptography::Encrypt(std::string_view input, std::string* error) {
  const Device& d = Device::instance();
  std::string out, why;
  // The explicit overload sets `out` only on success, so a failure returns an empty string even
  // when the caller passed no `error`.
  if (!Encrypt(input, d.passwordHash, d.saltKey, d.viKey, out, why) && error) *error = why;
  return out;
}

bool Cryptography::Decrypt(std::string_view encryptedText, std::string& plainText, std::string& error) {
  const Device& d = Device::instance();
  return Decrypt(encryptedText, d.passwordHash, d.saltKey, d.viKey, plainText, error);
}

}  // namespace Vask
