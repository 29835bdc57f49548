/*
 * Puts the referenced type's name into the error text and throws it when a Ref dereference fails.
 */
#include "platform/scene/DeadRefError.h"

#include "platform/di/TypeName.h"

namespace platform {

DeadRefError::DeadRefError(const std::type_info& type)
    : std::logic_error("dereferenced a dead Ref<" + TypeName(type) + ">") {}

void ThrowDeadRef(const std::type_info& type) {
    throw DeadRefError(type);
}

}  // namespace platform
