/*
 * Registers the templates of the project-wide objects: the game manager, the saver, the loading
 * screen and the analytics manager. Three of them are a bare object with one component and share a
 * generic builder, while the loading screen has its own builder for its canvas and cover. Each
 * template pairs a name with a function that creates the object in the engine it is given.
 */
#include "content/TemplateNames.h"
#include "content/Templates.h"
#include "game/Core/AnalyticsManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/Save/SimpleSaver.h"
#include "game/Core/UI/UI_LoadingScreen.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace content {

namespace {

// Drawn over every other canvas while levels change.
constexpr int kLoadingScreenSortingOrder = 1000;

template <class T>
platform::Template SingleComponent(const char* name) {
    // The lambda copies the pointer, not the characters, so the name must live as long as the
    // template; the TemplateNames constants are used for this.
    return platform::Template(name, [name](platform::Engine& engine) -> platform::GameObject& {
        platform::GameObject& root = engine.CreateObject(name);
        root.AddComponent<T>();
        return root;
    });
}

// A screen-space canvas whose group alpha is the opacity; a full-screen cover below it catches every
// touch while it shows. Opaque from the start: the game manager covers the screen at once anyway.
platform::GameObject& BuildLoadingScreen(platform::Engine& engine) {
    platform::GameObject& root = engine.CreateObject(TemplateNames::kLoadingScreen);
    auto& canvas = root.AddComponent<platform::Canvas>();
    canvas.renderMode = platform::Canvas::RenderMode::ScreenSpace;
    canvas.sortingOrder = kLoadingScreenSortingOrder;
    auto& group = root.AddComponent<platform::CanvasGroup>();
    group.alpha = 1.0f;

    platform::GameObject& cover = engine.CreateObject("Cover", &root.transform());
    auto& rect = cover.AddComponent<platform::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the cover over its parent's whole
    // rectangle, whatever the screen's shape.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    // The colour's own alpha is 1, so the group's alpha alone decides how much shows through.
    cover.AddComponent<platform::Image>().color = platform::Color{0.11f, 0.12f, 0.16f, 1.0f};

    auto& screen = root.AddComponent<VALMOR::Core::UI::UI_LoadingScreen>();
    screen.canvas = canvas;
    screen.canvasGroup = group;
    return root;
}

}  // namespace

// ProjectContext::Install looks up these same four names, so a template dropped or renamed here
// must change there too.
void RegisterProjectTemplates(ContentLibrary& library) {
    library.Register(TemplateKind::Project,
                     SingleComponent<VALMOR::Core::GameManager>(TemplateNames::kGameManager));
    library.Register(TemplateKind::Project,
                     SingleComponent<VALMOR::Core::Save::SimpleSaver>(TemplateNames::kSimpleSaver));
    library.Register(TemplateKind::Project,
                     platform::Template(TemplateNames::kLoadingScreen, BuildLoadingScreen));
    library.Register(TemplateKind::Project,
                     SingleComponent<VALMOR::Core::AnalyticsManager>(TemplateNames::kAnalyticsManager));
}

}  // namespace content
