/*
 * Builds the failure text before the std::runtime_error base is constructed, rethrowing the stored
 * exception to read its message.
 */
#include "platform/routines/RoutineFailure.h"

#include <string>
#include <typeinfo>

#include "platform/di/TypeName.h"
#include "platform/scene/Component.h"

namespace platform {

namespace {

std::string Describe(const Component* owner, const std::exception_ptr& error) {
    // typeid of the dereferenced owner yields its dynamic type, so the derived component is named.
    std::string text = owner ? "a routine of " + TypeName(typeid(*owner)) + " on \"" +
                                   owner->gameObject().name() + "\" failed: "
                             : std::string("a routine of a destroyed component failed: ");
    try {
        // Needs a non-null error; Routines::Step creates a failure only when it holds one.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text += e.what();
    } catch (...) {
        text += "an exception that is not a std::exception";
    }
    return text;
}

}  // namespace

RoutineFailure::RoutineFailure(const Component* owner, const std::exception_ptr& error)
    : std::runtime_error(Describe(owner, error)) {}

}  // namespace platform
