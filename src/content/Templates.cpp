/*
 * Fills a content library by running the registration parts in turn; the location pictures are
 * registered by name alone, under the same constants that key their drawn masks in
 * UiSprites::Build.
 */
#include "content/Templates.h"

#include "content/UiSprites.h"

namespace content {

void RegisterTemplates(ContentLibrary& library) {
    RegisterProjectTemplates(library);
    RegisterLevelTemplates(library);
    RegisterPieceTemplates(library);
    RegisterObstacleTemplates(library);
    RegisterLocationPictures(library);
}

void RegisterLocationPictures(ContentLibrary& library) {
    for (const char* name :
         {UiSprites::kLocationCity, UiSprites::kLocationClouds, UiSprites::kLocationIslands,
          UiSprites::kLocationLollipops, UiSprites::kLocationTribunes, UiSprites::kLocationParking}) {
        library.RegisterLocationPicture(name);
    }
}

}  // namespace content
