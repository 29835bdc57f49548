/*
 * Turns the stored pointer type into a readable name, "Foo*" giving "Foo".
 */
#include "platform/di/TypeKey.h"

#include "platform/di/TypeName.h"

namespace platform {

std::string TypeKey::name() const {
    std::string pointer = TypeName(*pointer_);
    if (!pointer.empty() && pointer.back() == '*') pointer.pop_back();
    return pointer;
}

}  // namespace platform
