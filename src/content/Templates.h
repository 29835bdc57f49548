#pragma once

#include "game/Core/ConfigAssets/ContentLibrary.h"
#include "game/Core/ConfigAssets/TemplateKind.h"

namespace content {

using VALMOR::Core::ConfigAssets::ContentLibrary;
using VALMOR::Core::ConfigAssets::TemplateKind;

// Every template of the game goes into one library, each with its kind, and so do the pictures the
// content names; the program builds it before it loads the JSON content (the content is checked
// against it, and must not outlive it).
void RegisterTemplates(ContentLibrary& library);

// The parts, for tests that need only some.
void RegisterProjectTemplates(ContentLibrary& library);
void RegisterLevelTemplates(ContentLibrary& library);
void RegisterPieceTemplates(ContentLibrary& library);
// One template for every obstacle kind (see ObstacleKinds), and the bird of the row of birds.
void RegisterObstacleTemplates(ContentLibrary& library);
// The pictures of the locations bar (drawn by UiSprites).
void RegisterLocationPictures(ContentLibrary& library);

}  // namespace content
