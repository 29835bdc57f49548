#pragma once

#include "platform/scene/Component.h"

namespace platform {

class Scope;

// Declares a scope's bindings from its serialised references (templates, scene objects, assets).
// A ScopeContext runs its installers once, in order, before its scope starts; the project scope's
// owner calls InstallBindings itself.
class Installer : public Component {
public:
    virtual void InstallBindings(Scope& scope) = 0;
};

}  // namespace platform
