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

    // The locations' scenery, in the locations' order.
    static constexpr const char* kBackgroundCity = "Background_City";
    static constexpr const char* kBackgroundClouds = "Background_Clouds";
    static constexpr const char* kBackgroundIslands = "Background_Islands";
    static constexpr const char* kBackgroundLollipops = "Background_Lollipops";
    static constexpr const char* kBackgroundTribunes = "Background_Tribunes";
    static constexpr const char* kBackgroundParking = "Background_Parking";

    // Obstacle templates are named in ObstacleKinds(); the row of birds sends these across.
    static constexpr const char* kBird = "Bird";
};

}  // namespace content
