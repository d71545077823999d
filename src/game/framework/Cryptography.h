#pragma once
// The cipher of the framework's object files: AES-256-CBC under a key derived from the device
// settings' password and salt, with zero padding, carried as Base64 text.
//
//   std::string b64 = Vask::Cryptography::Encrypt(json);                 // with Vask::Device's secrets
//   std::string json; if (!Vask::Cryptography::Decrypt(b64, json, error)) ...
//
// Key = 32 bytes of PBKDF2-HMAC-SHA1 (1000 iterations) over the password and the salt's bytes; the
// IV is the settings' 16-character string. Encryption pads the last block with zero bytes (none when
// the text fills whole blocks); decryption strips no padding but removes trailing NUL bytes, so a
// text that itself ends in NULs loses them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vask {

namespace crypto {

using Bytes = std::vector<std::uint8_t>;

// PBKDF2 with HMAC-SHA1: `length` bytes from the password and the salt's bytes.
Bytes Pbkdf2Sha1(std::string_view password, std::string_view salt, int iterations, size_t length);
// AES-256-CBC without padding: `data` must be whole 16-byte blocks, the key 32 bytes, the IV 16.
// Answers false (with the reason) when a length is wrong or the cipher fails.
bool AesCbc(bool encrypt, const Bytes& key, const Bytes& iv, std::string_view data, std::string& out,
            std::string& error);
// Standard Base64 with '=' padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
// The strict inverse: whole 4-character groups of the standard alphabet, '=' only at the end.
bool Base64Decode(std::string_view text, std::string& out);

}  // namespace crypto

class Cryptography {
 public:
  Cryptography() = delete;
  // Base64 of the zero-padded cipher text of `input`'s bytes, under the device settings' secrets.
  // An empty answer with `error` set when the secrets are unusable.
  static std::string Encrypt(std::string_view input, std::string* error = nullptr);
  // The plain text of `encryptedText` (trailing NULs removed); false with the reason when it is not
  // Base64 of whole cipher blocks or the secrets are unusable.
  static bool Decrypt(std::string_view encryptedText, std::string& plainText, std::string& error);

  // The same with explicit secrets (password, salt and IV strings as the settings hold them).
  static bool Encrypt(std::string_view input, std::string_view password, std::string_view salt, std::string_view iv,
                      std::string& base64, std::string& error);
  static bool Decrypt(std::string_view encryptedText, std::string_view password, std::string_view salt,
                      std::string_view iv, std::string& plainText, std::string& error);
};

}  // namespace Vask
