/*
 * Turns one string into a small tagged byte stream and back. Write appends the fields one after
 * another; Read takes them off in the same order through a Cursor, which refuses a read past the
 * end and then stays where it is. A failed check goes through Fail, which adds the byte offset
 * reached and returns false. After a failure value is empty; after a success error is left as it
 * was.
 */
#include "game/framework/StringRecord.h"

#include <cstdint>

namespace Vask::StringRecord {
namespace {

constexpr std::uint8_t kHeader = 0x00, kString = 0x06, kMessageEnd = 0x0B;

void PutInt32(std::string& out, std::int32_t v) {
  // Low byte first: 1 goes out as 01 00 00 00, and -1, taken through the unsigned type, as FF FF
  // FF FF.
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}
  bool Byte(std::uint8_t& b) {
    if (pos_ >= bytes_.size()) return false;
    b = static_cast<std::uint8_t>(bytes_[pos_++]);
    return true;
  }
  bool Int32(std::int32_t& v) {
    if (bytes_.size() - pos_ < 4) return false;
    std::uint32_t u = 0;
    // The inner cast keeps a byte of 0x80 or more from being sign-extended over the higher bits
    // where char is signed.
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[pos_ + i])) << (8 * i);
    pos_ += 4;
    v = static_cast<std::int32_t>(u);
    return true;
  }
  bool Take(size_t n, std::string_view& out) {
    // The subtraction cannot wrap, since pos_ stays at or below the size; pos_ + n could for a
    // huge n.
    if (bytes_.size() - pos_ < n) return false;
    out = bytes_.substr(pos_, n);
    pos_ += n;
    return true;
  }
  size_t Position() const { return pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

bool Fail(std::string& error, std::string why, const Cursor& at) {
  error = std::move(why) + " (at byte " + std::to_string(at.Position()) + ")";
  return false;
}

}  // namespace

std::string Write(std::string_view value) {
  std::string out;
  out.reserve(value.size() + 32);
  out.push_back(static_cast<char>(kHeader));
  PutInt32(out, 1);   // root id
  PutInt32(out, -1);  // header id
  PutInt32(out, 1);   // major version
  PutInt32(out, 0);   // minor version
  out.push_back(static_cast<char>(kString));
  PutInt32(out, 1);  // object id: the root
  // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02. An
  // empty string still writes one 00.
  for (std::uint64_t n = value.size();; n >>= 7) {
    if (n < 0x80) {
      out.push_back(static_cast<char>(n));
      break;
    }
    out.push_back(static_cast<char>((n & 0x7F) | 0x80));
  }
  out.append(value);
  out.push_back(static_cast<char>(kMessageEnd));
  return out;
}

bool Read(std::string_view bytes, std::string& value, std::string& error) {
  value.clear();
  Cursor in(bytes);
  std::uint8_t type = 0;
  std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
  if (!in.Byte(type) || type != kHeader) return Fail(error, "no serialisation header", in);
  if (!in.Int32(rootId) || !in.Int32(headerId) || !in.Int32(major) || !in.Int32(minor))
    return Fail(error, "the serialisation header is cut short", in);
  if (major != 1 || minor != 0)
    return Fail(error, "unknown format version " + std::to_string(major) + "." + std::to_string(minor), in);
  if (!in.Byte(type) || type != kString) return Fail(error, "the root is not a string record", in);
  std::int32_t objectId = 0;
  if (!in.Int32(objectId)) return Fail(error, "the string record is cut short", in);
  if (objectId != rootId || rootId <= 0) return Fail(error, "the string record is not the root object", in);
  std::uint32_t length = 0;
  for (int i = 0;; ++i) {
    std::uint8_t b = 0;
    if (!in.Byte(b)) return Fail(error, "the string length is cut short", in);
    // Four bytes have filled 28 bits, so the fifth may add 3 more. The mask also refuses its
    // continuation bit, so the loop ends here at the latest.
    if (i == 4 && (b & 0xF8) != 0) return Fail(error, "the string length is over 2^31 - 1", in);
    length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
    if ((b & 0x80) == 0) break;
  }
  std::string_view text;
  if (!in.Take(length, text))
    return Fail(error, "the string runs past the end (" + std::to_string(length) + " bytes)", in);
  if (!in.Byte(type) || type != kMessageEnd) return Fail(error, "no message end after the string", in);
  if (!in.AtEnd()) return Fail(error, "bytes after the message end", in);
  value.assign(text);
  return true;
}

}  // namespace Vask::StringRecord
