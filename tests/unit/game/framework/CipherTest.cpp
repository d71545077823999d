// Known answers of the object files' building blocks: the key derivation, the block cipher, Base64,
// the zero padding, and the bytes of the binary string record.
#include "game/framework/Cryptography.h"
#include "game/framework/StringRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Vask;

std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // Going through unsigned char matters: a negative char from a byte of 0x80 or more would index
  // before the digits.
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}
// The view borrows the bytes of `b` for the length of the call, so nothing is copied before the
// conversion.
std::string Hex(const crypto::Bytes& b) {
  return Hex(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}
// Takes two digits per byte; an odd last digit is dropped, so "abc" gives the single byte 0xab.
// Writing the bound as `i + 1 < size` also keeps an empty input from wrapping below zero. A pair
// such as "zz" makes stoi throw.
std::string Unhex(std::string_view hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}
crypto::Bytes UnhexBytes(std::string_view hex) {
  std::string s = Unhex(hex);
  return crypto::Bytes(s.begin(), s.end());
}

// `password` and `salt` are std::string so that a NUL inside them keeps its place and length.
// `length` counts derived bytes, so `hex` has twice as many digits.
struct Pbkdf2Case {
  std::string password, salt;
  int iterations;
  size_t length;
  const char* hex;
};

TEST(Cipher, Pbkdf2HmacSha1KnownAnswers) {
  // RFC 6070.
  const Pbkdf2Case cases[] = {
      {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
      {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
      {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
      {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
  };
  // The 25-byte case needs more than one 20-byte SHA-1 block, and the last one shows that input is
  // not cut at a NUL.
  for (const auto& c : cases)
    EXPECT_EQ(Hex(crypto::Pbkdf2Sha1(c.password, c.salt, c.iterations, c.length)), c.hex) << c.password;
}

TEST(Cipher, Aes256CbcKnownAnswersBothWays) {
  // NIST SP 800-38A, CBC-AES256 (F.2.5 encrypt, F.2.6 decrypt).
  const crypto::Bytes key = UnhexBytes("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const crypto::Bytes iv = UnhexBytes("000102030405060708090a0b0c0d0e0f");
  // Four whole blocks, 64 bytes, and the expected cipher text has the same length: this layer adds
  // no padding of its own.
  const std::string plain = Unhex(
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
      "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
  const std::string cipherHex =
      "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
      "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";
  std::string out, error;
  ASSERT_TRUE(crypto::AesCbc(true, key, iv, plain, out, error)) << error;
  EXPECT_EQ(Hex(out), cipherHex);
  ASSERT_TRUE(crypto::AesCbc(false, key, iv, Unhex(cipherHex), out, error)) << error;
  EXPECT_EQ(out, plain);
  // Fifteen bytes are one short of a block, so decryption must answer false.
  EXPECT_FALSE(crypto::AesCbc(false, key, iv, std::string(15, 'x'), out, error));
}

TEST(Cipher, Base64IsStrict) {
  // RFC 4648 section 10, and text the strict reader refuses.
  const std::pair<const char*, const char*> known[] = {{"", ""},
                                                       {"f", "Zg=="},
                                                       {"fo", "Zm8="},
                                                       {"foo", "Zm9v"},
                                                       {"foob", "Zm9vYg=="},
                                                       {"fooba", "Zm9vYmE="},
                                                       {"foobar", "Zm9vYmFy"}};
  // Each pair is checked in both directions, covering two, one and no padding characters as well
  // as the empty text.
  for (auto [plain, text] : known) {
    EXPECT_EQ(crypto::Base64Encode(plain), text);
    std::string back;
    ASSERT_TRUE(crypto::Base64Decode(text, back)) << text;
    EXPECT_EQ(back, plain);
  }
  std::string out;
  // Covers missing, misplaced and surplus padding, white space at either end, and '-' from the
  // URL-safe alphabet.
  for (const char* bad : {"Zg=", "Zg", " Zm9v", "Zm9v ", "Zm=v", "Z===", "Zm9v\n", "Zm9-", "=Zm9"})
    EXPECT_FALSE(crypto::Base64Decode(bad, out)) << bad;
}

constexpr const char* kPassword = "0123456789abcdefghij";  // 20
constexpr const char* kSalt = "saltsaltsaltsalt18";        // 18
// One AES block long, the size CBC needs for its initialisation vector.
constexpr const char* kIv = "iv-16-characters";            // 16

TEST(Cipher, ZeroPaddingRoundTrips) {
  // Lengths round a block boundary; a text of whole blocks gets no extra block.
  for (size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u}) {
    // The fill must not be NUL, because decryption strips trailing NULs and would shorten the
    // text.
    const std::string text(n, 'j');
    std::string b64, back, error;
    ASSERT_TRUE(Cryptography::Encrypt(text, kPassword, kSalt, kIv, b64, error)) << error;
    std::string cipher;
    ASSERT_TRUE(crypto::Base64Decode(b64, cipher));
    // Rounds up to whole blocks: 17 gives 32 / 16 * 16 = 32, 16 stays 16, and 0 stays 0, so an
    // empty text has an empty cipher text.
    EXPECT_EQ(cipher.size(), (n + 15) / 16 * 16) << n;
    ASSERT_TRUE(Cryptography::Decrypt(b64, kPassword, kSalt, kIv, back, error)) << error;
    EXPECT_EQ(back, text) << n;
  }
  // The padding cannot be told from the text's own trailing NULs: those go too.
  std::string b64, back, error;
  // The explicit length 4 keeps the two NULs; without it the string would end after "ab".
  ASSERT_TRUE(Cryptography::Encrypt(std::string("ab\0\0", 4), kPassword, kSalt, kIv, b64, error));
  ASSERT_TRUE(Cryptography::Decrypt(b64, kPassword, kSalt, kIv, back, error));
  EXPECT_EQ(back, "ab");
  // Not Base64, or not whole blocks: refused with a reason.
  for (const char* bad : {"%%%%", "Zm9v"}) {
    // Cleared for each input, so that a reason left by the one before cannot satisfy the check.
    // "Zm9v" is valid Base64 but decodes to three bytes, which is no whole block.
    error.clear();
    EXPECT_FALSE(Cryptography::Decrypt(bad, kPassword, kSalt, kIv, back, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

TEST(StringRecordLayout, ShortAndLongStringsByteForByte) {
  // Seventeen bytes: one record type, then four little-endian 32-bit integers. The first is the
  // root id, which the string's own id must match; the third and fourth are the version, 1.0.
  const std::string header =
      "00"
      "01000000"
      "ffffffff"
      "01000000"
      "00000000";
  // After the header come the string's record type, its object id, the length, the text and the
  // closing byte 0b.
  EXPECT_EQ(Hex(StringRecord::Write("abc")), header +
                                                 "06"
                                                 "01000000"
                                                 "03"
                                                 "616263"
                                                 "0b");
  EXPECT_EQ(Hex(StringRecord::Write("")), header +
                                              "06"
                                              "01000000"
                                              "00"
                                              "0b");
  // 200 bytes: the length takes two bytes, 0xc8 0x01 (low seven bits first, high bit = more).
  const std::string longText(200, 'x');
  EXPECT_EQ(Hex(StringRecord::Write(longText)), header +
                                                    "06"
                                                    "01000000"
                                                    "c801" +
                                                    Hex(longText) + "0b");
  // 127 is the last one-byte length, 128 the first two-byte one; 16384 needs three.
  EXPECT_EQ(Hex(StringRecord::Write(std::string(127, 'a'))).substr(44, 2), "7f");
  // Hex digit 44 is byte 22, where the length starts: 17 header bytes, one type byte and four id
  // bytes. 128 has seven zero low bits, hence 80 with the high bit set, then 01.
  EXPECT_EQ(Hex(StringRecord::Write(std::string(128, 'a'))).substr(44, 4), "8001");
  // 16384 is 2 to the 14th, so two groups of seven zero bits come before the final 01.
  EXPECT_EQ(Hex(StringRecord::Write(std::string(16384, 'a'))).substr(44, 6), "808001");
  for (size_t n : {0u, 127u, 128u, 200u, 16384u}) {
    std::string back, error;
    ASSERT_TRUE(StringRecord::Read(StringRecord::Write(std::string(n, 'q')), back, error)) << error;
    EXPECT_EQ(back, std::string(n, 'q'));
  }
}

TEST(StringRecordLayout, MalformedStreamsAreRefused) {
  // The cases cut and patch this 27-byte record by offset: 0 first record type, 9 major version,
  // 17 string type, 18 object id, 22 length, 23 text, 26 end. A change of layout moves them all.
  const std::string good = StringRecord::Write("abc");
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The length 7f claims 127 bytes where four remain. The one spelled ffffffff0f decodes to 2^32 -
  // 1, above the limit although it fits in five bytes.
  const Case cases[] = {
      {"empty", ""},
      {"other first record", "\x01" + good.substr(1)},
      {"header cut", good.substr(0, 10)},
      {"version 2.0", good.substr(0, 9) + Unhex("02000000") + good.substr(13)},
      {"root not a string", good.substr(0, 17) + "\x05" + good.substr(18)},
      {"object id is not the root", good.substr(0, 18) + Unhex("02000000") + good.substr(22)},
      {"length past the end", good.substr(0, 22) + "\x7f" + good.substr(23)},
      {"length over five bytes", good.substr(0, 22) + Unhex("ffffffffff01")},
      {"length over 2^31 - 1", good.substr(0, 22) + Unhex("ffffffff0f")},
      {"no message end", good.substr(0, good.size() - 1)},
      {"bytes after the end", good + "x"},
  };
  for (const auto& c : cases) {
    // Starts out filled so that the last check proves a refused read empties the output.
    std::string value = "stale", error;
    EXPECT_FALSE(StringRecord::Read(c.bytes, value, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_EQ(value, "") << c.name;
  }
}

}  // namespace
