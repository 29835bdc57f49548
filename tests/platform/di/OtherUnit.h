#pragma once

#include "platform/di/TypeKey.h"

namespace platform {

class Scope;

// A translation unit of its own (OtherUnit.cpp), as a binding installer and the component that
// resolves the binding usually are, so that keys taken in two units can be compared.
namespace other_unit {

class OnlyDeclared;  // defined nowhere
class Service;       // defined in OtherUnit.cpp only

TypeKey KeyOfOnlyDeclared();
// Binds a Service of that unit in `scope` and returns it.
Service& BindService(Scope& scope);

}  // namespace other_unit
}  // namespace platform
