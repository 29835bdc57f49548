#include "content/Templates.h"

namespace content {

void RegisterTemplates(platform::TemplateLibrary& library) {
    RegisterProjectTemplates(library);
    RegisterLevelTemplates(library);
    RegisterPieceTemplates(library);
    RegisterObstacleTemplates(library);
}

}  // namespace content
