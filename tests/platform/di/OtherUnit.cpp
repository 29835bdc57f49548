/*
 * Takes a type key and binds a static service in this unit, for comparison with keys taken in
 * another.
 */
#include "platform/di/OtherUnit.h"

#include "platform/di/BindingBuilder.h"
#include "platform/di/Scope.h"

namespace platform::other_unit {

class Service {};

TypeKey KeyOfOnlyDeclared() {
    return TypeKey::Of<OnlyDeclared>();
}

Service& BindService(Scope& scope) {
    // Static, so the returned reference outlives the call.
    static Service service;
    scope.Bind<Service>().FromInstance(service);
    return service;
}

}  // namespace platform::other_unit
