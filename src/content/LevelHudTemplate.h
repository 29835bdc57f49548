#pragma once

namespace platform {
class Engine;
class GameObject;
class Template;
}  // namespace platform
namespace VALMOR::Core::ConfigAssets {
class ContentLibrary;
}
namespace VALMOR::UI {
class UI_BallsPanel;
}

namespace content {

// What a level shows while it is played, laid out for a 1080 x 1920 portrait screen and scaled by
// the shape of others: to the width of taller screens, to the height of wider ones. On the main game
// canvas: the level number at the top with the step dots under it, where the locations bar shows
// until the first touch; the coin balance at the top right under the shop button; the end-of-level
// card between the result strip and its button. In the world: the balls counter over the
// character's head. On the first level: the throwing hint.
struct LevelHudTemplate {
    // Names of the pieces, as layout checks and tests find them.
    static constexpr const char* kLevelNumber = "LevelNumber";
    static constexpr const char* kProgressBar = "ProgressBar";
    static constexpr const char* kLocationsBar = "LocationsBar";
    static constexpr const char* kBalance = "Balance";
    static constexpr const char* kStatsCard = "LevelEndStats";
    static constexpr const char* kBallsCounter = "BallsCounter";
    static constexpr const char* kTutorial = "Tutorial";
    static constexpr const char* kStepDot = "UI_StepDot";

    // A child of `canvas` kept on the part of the screen the device leaves free; the HUD goes in it.
    static platform::GameObject& AddSafeArea(platform::Engine& engine, platform::GameObject& canvas);

    // The step dot's template, which the progress bar spawns once per step.
    static const platform::Template& RegisterStepDot(VALMOR::Core::ConfigAssets::ContentLibrary& library);

    // Builds the HUD into `canvas` (the main game canvas's safe area) and `level` (the level's root);
    // returns the balls panel the level scope binds.
    static VALMOR::UI::UI_BallsPanel& Build(platform::Engine& engine, platform::GameObject& level,
                                            platform::GameObject& canvas, const platform::Template& stepDot,
                                            bool withTutorial);
};

}  // namespace content
