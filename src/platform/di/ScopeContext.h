#pragma once

#include <memory>
#include <vector>

#include "platform/di/Installer.h"
#include "platform/di/Scope.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {

// The scope of a subtree: a level template's root or a scene's context object carries one.
//   - In a template: when a scope's injection reaches this object (Scope::Instantiate), the context
//     makes its own Scope, child of that scope and named after this object, runs its installers,
//     starts it, and this object and everything under it is injected by it instead.
//   - In a scene: the scene builder creates its objects and this context, then calls
//     InjectScene(project) last; the load's construction batch wakes the scene after injection.
// The scope goes with this component (its objects are destroyed first).
class ScopeContext final : public Component {
public:
    // Installers run in the order added. With none added, the Installer components on this object
    // run, in component order.
    void AddInstaller(Installer& installer) { installers_.emplace_back(installer); }

    // The scope of this subtree; nullptr until installed.
    Scope* scope() const { return scope_.get(); }

    // Installs this context's scope as a child of `parent`, then injects every object of this
    // object's scene (roots in creation order) through it. Objects that installing creates (eager
    // templates) are injected at their own instantiation, not again here.
    void InjectScene(Scope& parent);

protected:
    void OnDestroy() override { scope_.reset(); }

private:
    friend class Scope;
    // Creates, fills and starts the scope; throws std::logic_error if this context has one already.
    Scope& Install(Scope& parent);

    std::vector<Ref<Installer>> installers_;
    std::unique_ptr<Scope> scope_;
};

}  // namespace platform
