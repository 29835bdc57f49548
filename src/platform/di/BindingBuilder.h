#pragma once

#include <memory>
#include <type_traits>

#include "platform/di/Binding.h"
#include "platform/di/Scope.h"
#include "platform/di/Template.h"
#include "platform/scene/GameObject.h"

namespace platform {

// The typed face of one binding, returned by Scope::Bind<T>():
//   scope.Bind<LevelManager>().FromInstance(levelManager).Eager();
//   scope.Bind<GameManager>().FromTemplate(gameManagerTemplate).Eager();
//   scope.Bind<SO_BasicSettings>().FromAsset(basicSettings);
// Each binding takes exactly one source. It refers into its scope: keep it no longer than the scope.
template <class T>
class BindingBuilder {
    static_assert(!std::is_const_v<T> && !std::is_reference_v<T>, "bind the plain type");

public:
    explicit BindingBuilder(Binding& binding) : binding_(&binding) {}

    // An existing object (a component in a scene, or any object that outlives the scope). A destroyed
    // scene object is reported when it is requested.
    BindingBuilder& FromInstance(T& instance) {
        if constexpr (std::is_base_of_v<Object, T>) {
            binding_->SetInstance(&instance, instance.life());
        } else {
            binding_->SetInstance(&instance, nullptr);
        }
        return *this;
    }

    // The T component (root first, then the tree) of the template instantiated through the owning
    // scope on the first request, or when the scope starts if eager. The objects belong to the scope.
    BindingBuilder& FromTemplate(const Template& recipe) {
        static_assert(std::is_base_of_v<Component, T>, "FromTemplate binds a component type");
        binding_->SetFactory([recipe, binding = binding_](Scope& scope) {
            GameObject& root = scope.Instantiate(recipe);
            T* component = root.GetComponentInChildren<T>(true);
            if (!component) binding->FailNoComponent(recipe.name());
            return Binding::Made{component, component->life()};
        });
        return *this;
    }

    // A configuration asset, shared and never copied; it is resolved only as const T.
    BindingBuilder& FromAsset(std::shared_ptr<const T> asset) {
        binding_->SetAsset(std::move(asset));
        return *this;
    }

    // Make or check the object when the scope starts instead of on the first request.
    BindingBuilder& Eager() {
        binding_->SetEager();
        return *this;
    }

private:
    Binding* binding_;
};

}  // namespace platform
