#pragma once

#include <string>
#include <vector>

#include "platform/di/Scope.h"
#include "platform/scene/Component.h"

namespace platform {

using Journal = std::vector<std::string>;

// Writes "<tag>.inject", "<tag>.awake" and "<tag>.enable" into a shared journal and remembers every
// scope that injected it.
class InjectionProbe : public Component {
public:
    InjectionProbe(Journal& journal, std::string tag) : journal_(&journal), tag_(std::move(tag)) {}

    void Construct(Scope& scope) {
        injectedBy.push_back(&scope);
        Note("inject");
    }

    std::vector<Scope*> injectedBy;

protected:
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }

private:
    void Note(const char* what) { journal_->push_back(tag_ + "." + what); }

    Journal* journal_;
    std::string tag_;
};

}  // namespace platform
