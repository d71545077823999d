#pragma once
// Readable names of C++ types, for the singletons' log lines and the names of their settings files.
#include <string>
#include <typeinfo>

namespace Vask::detail {

// The demangled name with its namespaces ("Vask::AudioInitiator").
std::string FullTypeName(const std::type_info& type);
// The class name alone ("AudioInitiator").
std::string ShortTypeName(const std::type_info& type);

}  // namespace Vask::detail
