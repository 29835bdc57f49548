/*
 * Holds one bound object and hands it out on request. A setter fixes the source once; Get and
 * GetMutable then answer assets themselves and leave the rest to Obtain, which runs a factory when
 * needed and checks that the object still lives. Errors name the type and the owning scope.
 */
#include "platform/di/Binding.h"

#include <fmt/format.h>

#include <utility>

#include "platform/di/BindingError.h"
#include "platform/di/ResolveError.h"
#include "platform/di/Scope.h"

namespace platform {

Binding::Binding(Scope& owner, TypeKey type) : owner_(&owner), type_(type), typeName_(type.name()) {}

void Binding::SetSource(Source source) {
    if (source_ != Source::None) {
        throw BindingError(fmt::format("{} in scope '{}' already has a source", typeName_, owner_->name()));
    }
    source_ = source;
}

void Binding::SetInstance(void* object, std::shared_ptr<ObjectLife> life) {
    SetSource(Source::Instance);
    object_ = object;
    life_ = std::move(life);
}

void Binding::SetAsset(std::shared_ptr<const void> asset) {
    // Checked before the source is set, so a refused asset leaves the binding without one.
    if (!asset) {
        throw BindingError(
            fmt::format("{} in scope '{}' is bound to a missing asset", typeName_, owner_->name()));
    }
    SetSource(Source::Asset);
    asset_ = std::move(asset);
}

void Binding::SetFactory(Factory factory) {
    SetSource(Source::Factory);
    factory_ = std::move(factory);
}

void* Binding::Obtain() {
    if (source_ == Source::None) {
        throw BindingError(fmt::format("{} in scope '{}' is bound to nothing", typeName_, owner_->name()));
    }
    // Once object_ is set the factory does not run again, not even after the object was destroyed:
    // the check on life_ then throws.
    if (source_ == Source::Factory && !object_) {
        // If A's factory asks for B and B's factory asks for A, the second request for A arrives
        // with making_ still true and throws instead of recursing without end.
        if (making_) {
            throw ResolveError(
                fmt::format("{} in scope '{}' is requested while it is being made (circular dependency)",
                            typeName_, owner_->name()));
        }
        making_ = true;
        try {
            Made made = factory_(*owner_);
            object_ = made.object;
            life_ = std::move(made.life);
        } catch (...) {
            // Cleared on failure too, so a later request runs the factory again rather than
            // reporting a circular dependency.
            making_ = false;
            throw;
        }
        making_ = false;
    }
    // Checked at every request, since the object may go at any time after it was bound or made.
    // Without a life there is nothing to check.
    if (life_ && !life_->object) {
        throw ResolveError(fmt::format("{} bound in scope '{}' was destroyed", typeName_, owner_->name()));
    }
    return object_;
}

const void* Binding::Get() {
    if (source_ == Source::Asset) return asset_.get();
    return Obtain();
}

void* Binding::GetMutable() {
    if (source_ == Source::Asset) {
        throw ResolveError(fmt::format("{} in scope '{}' is a configuration asset: take it as const {}&",
                                       typeName_, owner_->name(), typeName_));
    }
    return Obtain();
}

void Binding::FailNoComponent(const std::string& templateName) const {
    throw ResolveError(fmt::format("template '{}' bound to {} in scope '{}' has no {} component",
                                   templateName, typeName_, owner_->name(), typeName_));
}

}  // namespace platform
