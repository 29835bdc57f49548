#pragma once

namespace platform {
class TemplateLibrary;
}

namespace content {

// Every template of the game goes into one library, which the program builds before it loads the
// JSON content (the content is checked against it, and must not outlive it).
void RegisterTemplates(platform::TemplateLibrary& library);

// The parts, for tests that need only some.
void RegisterProjectTemplates(platform::TemplateLibrary& library);
void RegisterLevelTemplates(platform::TemplateLibrary& library);
void RegisterPieceTemplates(platform::TemplateLibrary& library);
// One template for every obstacle kind (see ObstacleKinds), and the bird of the row of birds.
void RegisterObstacleTemplates(platform::TemplateLibrary& library);

}  // namespace content
