/*
 * Gives a subtree its own scope: Install creates it under a parent, lets the installers fill it
 * and starts it. Scope::InjectTree calls Install when it reaches a context, while InjectScene does
 * so for a whole scene and then injects the roots itself.
 */
#include "platform/di/ScopeContext.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneGraph.h"

namespace platform {

Scope& ScopeContext::Install(Scope& parent) {
    if (scope_) {
        throw std::logic_error(fmt::format("scope context '{}' is installed already", gameObject().name()));
    }
    // Stored before the installers run, so scope() already answers during installation and a
    // second Install throws even if an installer failed.
    scope_ = std::make_unique<Scope>(parent.engine(), gameObject().name(), &parent);
    if (installers_.empty()) {
        // Index loop: an installer may add components to this object.
        const auto& components = gameObject().components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (auto* installer = dynamic_cast<Installer*>(components[i].get()))
                installer->InstallBindings(*scope_);
        }
    } else {
        for (std::size_t i = 0; i < installers_.size(); ++i) {
            if (Installer* installer = installers_[i].get()) {
                installer->InstallBindings(*scope_);
            } else {
                // A destroyed installer is logged and skipped; the ones after it still run.
                Log::Error(
                    fmt::format("scope context '{}': installer {} was destroyed", gameObject().name(), i));
            }
        }
    }
    scope_->Start();
    return *scope_;
}

void ScopeContext::InjectScene(Scope& parent) {
    // Collected before Install, which may create further root objects in this scene.
    std::vector<GameObject*> roots;
    for (const auto& object : engine().objects().objects()) {
        if (!object->transform().parent() && object->sceneId() == gameObject().sceneId() &&
            !object->IsPendingDestroy()) {
            roots.push_back(object.get());
        }
    }
    Scope& scope = Install(parent);
    for (GameObject* root : roots) scope.InjectTree(*root);
}

}  // namespace platform
