#pragma once

#include <string>
#include <typeinfo>

namespace platform {

// The readable (demangled) name of a type, for error messages: "VALMOR::Core::LevelManager".
std::string TypeName(const std::type_info& type);

}  // namespace platform
