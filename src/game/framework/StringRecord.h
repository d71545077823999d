#pragma once
// One string in the binary remoting layout the encrypted object files use: a serialisation header
// (record 0: root id 1, header id -1, version 1.0), one string record (record 6: object id 1, then
// the UTF-8 bytes after their length as a 7-bit variable-length integer of 1 to 5 bytes) and the
// message end (record 11).
//
//   std::string bytes = Vask::StringRecord::Write(text);
//   std::string text; if (!Vask::StringRecord::Read(bytes, text, error)) ...
#include <string>
#include <string_view>

namespace Vask::StringRecord {

// The whole stream for `value` (its bytes taken as they are).
std::string Write(std::string_view value);
// The string of a stream made as above. The reader takes any root id that the string record
// repeats, and refuses (with the reason) anything else: other records, a length past the end or
// over 5 bytes or 2^31 - 1, a missing message end, bytes after it.
bool Read(std::string_view bytes, std::string& value, std::string& error);

}  // namespace Vask::StringRecord
