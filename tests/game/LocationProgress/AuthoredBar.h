/*
 * Builds a whole progress bar inside a test engine and hands back raw pointers to its pieces, so a
 * test can set colours on it and read alpha, sprites and parts directly. The root comes first, the
 * pictures and parts hang under its transform, and each reference field of the bar is filled as
 * soon as its component exists. The struct only points at these objects, so its pointers are of no
 * use once the objects are destroyed.
 */
#pragma once

#include <string>
#include <vector>

#include "game/LocationProgress/LocationProgressDataProvider.h"
#include "game/LocationProgress/LocationProgressPart.h"
#include "game/LocationProgress/LocationsProgressBar.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace VALMOR::LocationProgress::fixtures {

// The bar as a level carries it: a hidden group on the root, the two pictures and one part per level
// of a location on children. Build it inside a construction batch so the fields are set before Awake.
struct AuthoredBar {
    platform::GameObject* root = nullptr;
    platform::CanvasGroup* group = nullptr;
    platform::Image* currentImage = nullptr;
    platform::Image* nextImage = nullptr;
    _6_Packages::LocationsProgressUI::Scripts::LocationsProgressBar* bar = nullptr;
    std::vector<Packages::UI::LocationsProgress::Scripts::LocationProgressPart*> parts;

    static AuthoredBar Build(platform::Engine& engine, const std::string& name) {
        AuthoredBar built;
        built.root = &engine.CreateObject(name);
        built.group = &built.root->AddComponent<platform::CanvasGroup>();
        // Starting from zero lets a test that later reads an alpha of 1 conclude that something
        // has shown the bar.
        built.group->alpha = 0.0f;
        built.bar =
            &built.root->AddComponent<_6_Packages::LocationsProgressUI::Scripts::LocationsProgressBar>();
        built.bar->canvasGroup = *built.group;
        built.currentImage =
            &engine.CreateObject("Current", &built.root->transform()).AddComponent<platform::Image>();
        built.nextImage =
            &engine.CreateObject("Next", &built.root->transform()).AddComponent<platform::Image>();
        built.bar->currentLocationImage = *built.currentImage;
        built.bar->nextLocationImage = *built.nextImage;
        // The count comes from the data provider, so the bar has one part for each step the
        // provider can return.
        for (int i = 0; i < LocationProgressDataProvider::LocationPartsCount; ++i) {
            platform::GameObject& object =
                engine.CreateObject("Part" + std::to_string(i), &built.root->transform());
            object.AddComponent<platform::RectTransform>();
            platform::Image& image = object.AddComponent<platform::Image>();
            auto& part =
                object.AddComponent<Packages::UI::LocationsProgress::Scripts::LocationProgressPart>();
            part.image = image;
            // Both lists are filled in the same pass, so index i names the same part here and in
            // the bar.
            built.parts.push_back(&part);
            built.bar->parts.emplace_back(part);
        }
        return built;
    }
};

}  // namespace VALMOR::LocationProgress::fixtures
