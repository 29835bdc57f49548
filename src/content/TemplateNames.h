#pragma once

namespace content {

// Names of the registered templates, as code and the JSON content refer to them.
struct TemplateNames {
    // Project objects, made by the project scope.
    static constexpr const char* kGameManager = "GameManager";
    static constexpr const char* kSimpleSaver = "SimpleSaver";
    static constexpr const char* kLoadingScreen = "UI_LoadingScreen";
    static constexpr const char* kAnalyticsManager = "AnalyticsManager";

    // Level templates are "Level_01" to "Level_<kLevelTemplateCount>".
    static constexpr int kLevelTemplateCount = 36;

    // Level pieces referred to by the content.
    static constexpr const char* kColumn = "Column";
    static constexpr const char* kPlayer = "Player";
    static constexpr const char* kBall = "Ball";
    static constexpr const char* kCloseCallEffect = "CloseCallEffect";
    static constexpr const char* kStandSimple = "Stand_Simple";
    static constexpr const char* kStandSimpleUpDown = "Stand_SimpleUpDown";
    static constexpr const char* kStandSimpleForward = "Stand_SimpleForward";
    static constexpr const char* kBackgroundCity = "Background_City";

    // Obstacle templates are named in ObstacleKinds(); the row of birds sends these across.
    static constexpr const char* kBird = "Bird";
};

}  // namespace content
