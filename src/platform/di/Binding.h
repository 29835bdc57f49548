#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/di/TypeKey.h"
#include "platform/scene/Object.h"

namespace platform {

class Scope;

// One type's single object in a scope, and where it comes from: an existing object, a configuration
// asset kept alive by the binding (read-only), or a factory run through the owning scope on the
// first request (or when the scope starts, if eager). Scope::Bind makes these; BindingBuilder fills
// them.
class Binding {
public:
    // What a factory made; `life` (may be null) tells when the object is gone.
    struct Made {
        void* object = nullptr;
        std::shared_ptr<ObjectLife> life;
    };
    using Factory = std::function<Made(Scope&)>;

    Binding(Scope& owner, TypeKey type);
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    const TypeKey& type() const { return type_; }
    const std::string& typeName() const { return typeName_; }
    bool hasSource() const { return source_ != Source::None; }
    bool eager() const { return eager_; }

    // Exactly one source per binding. `life` (may be null) is the instance's, for scene objects.
    void SetInstance(void* object, std::shared_ptr<ObjectLife> life);
    void SetAsset(std::shared_ptr<const void> asset);
    void SetFactory(Factory factory);
    void SetEager() { eager_ = true; }

    // The bound object; a factory runs on the first call. Throws BindingError without a source and
    // ResolveError for a request made while the object is being made or after it was destroyed.
    const void* Get();
    // As Get, but refused (ResolveError) for an asset: assets are injected as const references.
    void* GetMutable();

    // A factory's template had no component of the bound type.
    [[noreturn]] void FailNoComponent(const std::string& templateName) const;

private:
    enum class Source { None, Instance, Asset, Factory };
    void SetSource(Source source);
    void* Obtain();

    Scope* owner_;
    TypeKey type_;
    std::string typeName_;
    Source source_ = Source::None;
    void* object_ = nullptr;  // instance or made object; null until a factory has run
    std::shared_ptr<ObjectLife> life_;
    std::shared_ptr<const void> asset_;
    Factory factory_;
    bool eager_ = false;
    bool making_ = false;
};

}  // namespace platform
