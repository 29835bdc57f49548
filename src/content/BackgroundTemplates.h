#pragma once

#include "content/Templates.h"

namespace content {

class SceneryTile;

// The six locations' scenery, a template each (kind Background), named as TemplateNames names them.
void RegisterBackgroundTemplates(ContentLibrary& library);

// What one tile of each location holds (BackgroundTemplates<Location>.cpp).
void BuildCityTile(SceneryTile& tile);
void BuildCloudsTile(SceneryTile& tile);
void BuildIslandsTile(SceneryTile& tile);
void BuildLollipopsTile(SceneryTile& tile);
void BuildTribunesTile(SceneryTile& tile);
void BuildParkingTile(SceneryTile& tile);

}  // namespace content
