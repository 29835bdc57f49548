#include "content/TemplateNames.h"
#include "content/Templates.h"
#include "platform/di/TemplateLibrary.h"
#include "platform/engine/Engine.h"

namespace content {

namespace {

platform::Template NamedObject(const char* name) {
    return platform::Template(name, [name](platform::Engine& engine) -> platform::GameObject& {
        return engine.CreateObject(name);
    });
}

}  // namespace

// The pieces a level is built from, as named objects: the content refers to them by these names.
void RegisterPieceTemplates(platform::TemplateLibrary& library) {
    for (const char* name : {TemplateNames::kColumn, TemplateNames::kPlayer, TemplateNames::kBall,
                             TemplateNames::kStandSimple, TemplateNames::kStandSimpleUpDown,
                             TemplateNames::kStandSimpleForward, TemplateNames::kBackgroundCity}) {
        library.Register(NamedObject(name));
    }
}

}  // namespace content
