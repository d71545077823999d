#include "game/framework/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Vask::detail {

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
  std::string full = FullTypeName(type);
  // Template arguments may hold "::" too: cut only at the last separator before any '<'.
  const size_t angle = full.find('<');
  const size_t sep = full.rfind("::", angle == std::string::npos ? std::string::npos : angle);
  return sep == std::string::npos ? full : full.substr(sep + 2);
}

}  // namespace Vask::detail
